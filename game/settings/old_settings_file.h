#pragma once
// Settings used to live beside the save, in the data folder. A player who comes from such a version
// finds them in the config folder, moved there once with every value kept.
#include <string>

namespace bf::game {

// Moves `dataFolder`/settings.ini to `configFolder`/settings.ini when only the old one exists.
// When both exist the old one is left where it is (the config folder's is the one read). Says what it
// did, or why it could not, in a log line; nothing is deleted that was not first copied. Returns the old
// file's path when it could not be moved (it is then read and written where it is), else empty.
std::string MoveOldSettingsFile(const std::string& dataFolder, const std::string& configFolder);

}  // namespace bf::game
