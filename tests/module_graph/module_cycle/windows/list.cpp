#include "windows/list.h"
#include "windows/popup.h"
#include "windows/task.h"
