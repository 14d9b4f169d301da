#include "bf/core/user_folders.h"

#include <cstdlib>

namespace bf {
namespace {
std::string Under(const EnvironmentReader& environment, const char* variable, const char* homeDefault,
                  const std::string& app) {
  // The base directory specification ignores relative paths: they would depend on where the game starts.
  if (const char* base = environment(variable); base && base[0] == '/') return std::string(base) + "/" + app;
  if (const char* home = environment("HOME"); home && *home)
    return std::string(home) + "/" + homeDefault + "/" + app;
  // No home at all (a bare service account): a folder beside where the game was started.
  return "." + app;
}
}  // namespace

UserFolders FindUserFolders(const std::string& app, const std::string& oneFolder,
                            const EnvironmentReader& environment) {
  if (!oneFolder.empty()) return {oneFolder, oneFolder, oneFolder, oneFolder};
  return {Under(environment, "XDG_DATA_HOME", ".local/share", app),
          Under(environment, "XDG_CONFIG_HOME", ".config", app),
          Under(environment, "XDG_STATE_HOME", ".local/state", app),
          Under(environment, "XDG_CACHE_HOME", ".cache", app)};
}

UserFolders FindUserFolders(const std::string& app, const std::string& oneFolder) {
  return FindUserFolders(app, oneFolder, [](const char* name) { return std::getenv(name); });
}

}  // namespace bf
