#pragma once
// The log moved to bf/base so that every facility can write to it; this name is kept for code that
// still includes it from here.
#include "bf/base/log.h"
