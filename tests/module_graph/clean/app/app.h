#pragma once
#include "store.h"
