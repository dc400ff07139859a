#include "windows/task.h"
#include "windows/guard.h"
