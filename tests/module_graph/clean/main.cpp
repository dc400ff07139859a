#include <vector>

#include "app/app.h"
#include "app/version.h"
#include "host_api.h"
// #include "gfx/paint.h"
