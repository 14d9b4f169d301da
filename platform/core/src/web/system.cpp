// The browser's links and memory.
#include "bf/core/application.h"

#include <string>

extern "C" {
// library_core.js
void bf_open_link(const char* url);
int bf_device_memory_mb();
}

namespace bf {

void Application::OpenWithSystemHandler(const std::string& url) {
  bf_open_link(url.c_str());
}

int Application::systemMemorySizeMB() {
  return bf_device_memory_mb();
}

}  // namespace bf
