#include "style/look.h"
