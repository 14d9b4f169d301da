/*
 * Answers device queries from Application, except that an override of zero or more replaces the
 * real memory size.
 */
#include "bf/graphics/system_info.h"

#include "bf/core/application.h"

namespace bf {

int SystemInfo::systemMemorySize() {
  return override_ >= 0 ? override_ : Application::systemMemorySizeMB();
}

int SystemInfo::screenWidth() {
  return Application::screenWidth();
}

int SystemInfo::screenHeight() {
  return Application::screenHeight();
}

}  // namespace bf
