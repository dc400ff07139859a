#include "app.h"
#include "gfx/paint.h"
#include "log.h"
