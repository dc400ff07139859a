#include "a.h"
#include "base/util.h"
#include "../app/config.h"
