#pragma once
// Where the game keeps what it writes, the way a Linux desktop expects (the XDG base directories):
// the save in $XDG_DATA_HOME, the settings in $XDG_CONFIG_HOME, the log and crash traces in
// $XDG_STATE_HOME, caches in $XDG_CACHE_HOME, each in a folder named after the game. A variable
// that is unset, empty or not an absolute path falls back to its default under $HOME.
#include <functional>
#include <string>

namespace bf {

struct UserFolders {
  std::string data;    // the save, the analytics log
  std::string config;  // settings.ini
  std::string state;   // the log files, crash traces
  std::string cache;   // what can be thrown away and made again
};

// Reads a variable of the environment: nullptr when unset.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The folders named `app` under the XDG base directories; with `oneFolder` set (--data-dir), every
// one of them is that folder.
UserFolders FindUserFolders(const std::string& app, const std::string& oneFolder,
                            const EnvironmentReader& environment);
// The same, from the process's own environment.
UserFolders FindUserFolders(const std::string& app, const std::string& oneFolder);

}  // namespace bf
