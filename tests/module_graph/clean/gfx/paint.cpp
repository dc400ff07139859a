#include "gfx/paint.h"
// clang-format off: the checker must also read an indented include
  #  include "../settings/store.h"
// clang-format on
