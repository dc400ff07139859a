#pragma once
#include "windows/list.h"
