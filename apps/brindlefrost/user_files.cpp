/*
 * Prepares the places a run writes to and picks the language of its texts. SetUpUserFiles resolves
 * the folders once, passes them to Application, the log and the crash trace, and returns the paths
 * its caller needs.
 */
#include "user_files.h"

#include "bf/base/crash_trace.h"
#include "bf/base/log.h"
#include "bf/base/version.h"
#include "bf/core/application.h"
#include "bf/core/catalogue.h"
#include "bf/core/user_folders.h"
#include "settings/old_settings_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bf::app {

UserFiles SetUpUserFiles(const std::string& dataDir, bool verbose) {
  // Set first, so that it already governs what the steps below log, such as the Info line naming
  // the folders.
  log::SetMinimumPrintedLevel(verbose ? LogLevel::Info : LogLevel::Warning);
  const UserFolders folders = FindUserFolders("brindlefrost", dataDir);
  Application::SetPersistentDataPath(folders.data);
  Application::SetConfigPath(folders.config);
  UserFiles files;
  files.logFile = log::OpenFile(folders.state);
  files.cacheFolder = folders.cache;
  InstallCrashTrace(folders.state, "brindlefrost", std::string(kVersion));
  log::Info("brindlefrost {}: save in {}, settings in {}, log in {}, cache in {}", kVersion, folders.data,
            folders.config, folders.state, folders.cache);
  files.settingsFile = game::MoveOldSettingsFile(folders.data, folders.config);
  return files;
}

void SetUpLanguage(const std::string& assetDir, const std::string& setting) {
  const std::string folder = assetDir + "/locale";
  // The environment is read through this callback, which gives null for a variable that is not
  // set.
  SetLanguage(folder, ChooseLanguage(setting, AvailableLanguages(folder),
                                     [](const char* name) { return std::getenv(name); }));
}

std::string FreshDemoFolder(const std::string& cacheFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(cacheFolder) / "demo";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  // Tests ec and not the return value of create_directories, which is also false when the folder
  // already exists.
  if (ec) {
    log::Warning("cannot make the demo's folder {}: {}", folder.string(), ec.message());
    return {};
  }
  return folder.string();
}

}  // namespace bf::app
