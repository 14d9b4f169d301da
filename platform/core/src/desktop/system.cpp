// The desktop's links and memory: xdg-open and the kernel's page count.
#include "bf/core/application.h"
#include "bf/core/log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace bf {

void Application::OpenWithSystemHandler(const std::string& url) {
  // Children that have finished are reaped here; xdg-open hands over to the browser and exits.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); rc != 0)
    log::Warning("open link: cannot start {}: {}", program, std::strerror(rc));
}

int Application::systemMemorySizeMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<int>(static_cast<long long>(pages) * size / (1024LL * 1024));
}

}  // namespace bf
