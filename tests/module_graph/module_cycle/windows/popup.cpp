#include "windows/popup.h"
#include "windows/list.h"
