#pragma once
#include "../right/b.h"
