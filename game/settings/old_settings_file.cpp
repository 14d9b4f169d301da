/*
 * Moves settings.ini from the data folder to the config folder. An empty result means the config
 * folder is the place to read from; otherwise the result is the old file's path, for use where it
 * lies.
 */
#include "settings/old_settings_file.h"

#include "bf/base/log.h"

#include <filesystem>
#include <system_error>

namespace bf::game {

std::string MoveOldSettingsFile(const std::string& dataFolder, const std::string& configFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Recognises one folder under two spellings. On an error, such as a config folder that does not
  // exist yet, it yields false and the move goes on.
  if (fs::equivalent(dataFolder, configFolder, ec)) return {};
  const fs::path from = fs::path(dataFolder) / "settings.ini";
  const fs::path to = fs::path(configFolder) / "settings.ini";
  if (!fs::is_regular_file(from, ec)) return {};
  if (fs::exists(to, ec)) {
    log::Info("settings: {} is read; the older {} is left as it is", to.string(), from.string());
    return {};
  }
  fs::create_directories(configFolder, ec);
  if (ec) {
    log::Warning("settings: cannot create {} ({}); the settings stay in {}", configFolder, ec.message(),
                 from.string());
    return from.string();
  }
  fs::rename(from, to, ec);
  if (ec) {
    // Another file system: a copy, and the old file goes only once the copy is whole.
    ec.clear();
    fs::copy_file(from, to, ec);
    if (ec) {
      // A partial copy left here would be taken for the real settings at the next start.
      fs::remove(to, ec);
      log::Warning("settings: cannot move {} to {}; it is read where it is", from.string(), to.string());
      return from.string();
    }
    fs::remove(from, ec);
  }
  log::Info("settings: moved {} to {}", from.string(), to.string());
  return {};
}

}  // namespace bf::game
