#include "look.h"
#include "paths.h"
