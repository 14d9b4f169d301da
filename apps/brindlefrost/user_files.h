#pragma once
// Where a run of the game writes: the save, the settings, the log and crash traces and the caches,
// each in the folder a Linux desktop expects, or all in one with --data-dir.
#include <string>

namespace bf::app {

struct UserFiles {
  std::string
      settingsFile;     // the settings file to read when --settings names none (empty: the config folder's)
  std::string logFile;  // this run's log, or empty when none could be opened
  std::string cacheFolder;
};

// Finds the folders, tells Application, opens the log file, installs the crash trace and brings a
// settings file from where older versions kept it. `verbose` prints information lines on the terminal.
UserFiles SetUpUserFiles(const std::string& dataDir, bool verbose);

// Shows the texts in the player's language: `setting` (the settings file's language) unless it is
// "system" or has no catalogue, else the system's ($LANGUAGE, $LC_ALL, $LC_MESSAGES, $LANG), when the
// assets have a catalogue for it (assetDir/locale/<language>.po), else English.
void SetUpLanguage(const std::string& assetDir, const std::string& setting);

// A folder of the cache for the demo's progress, emptied of an earlier demo's; empty when it cannot be made.
std::string FreshDemoFolder(const std::string& cacheFolder);

}  // namespace bf::app
