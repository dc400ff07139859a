#include "gfx/paint.h"
// The checker must also read an indented include.
// clang-format off
  #  include "../settings/store.h"
// clang-format on
