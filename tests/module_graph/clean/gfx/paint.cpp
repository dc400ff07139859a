#include "gfx/paint.h"
  #  include "../settings/store.h"
