// The settings file's reader: any bytes read without a fault, every problem names its line, and what
// was read writes back to a text that reads the same settings with no problem.
#include "settings/game_settings.h"
#include "settings/quality_names.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace bf::game {
// The graphics' quality levels are not linked in: their names, as the game ships them.
bool IsQualityLevelName(std::string_view name) {
  for (std::string_view level : {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"})
    if (name == level) return true;
  return false;
}
}  // namespace bf::game

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using bf::game::GameSettings;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const bf::game::Settings first = GameSettings::Parse(text, problems);
  for (const std::string& p : problems)
    if (p.rfind("line ", 0) != 0 && p.find(" for ") == std::string::npos) std::abort();  // names no line
  std::vector<std::string> again;
  const bf::game::Settings second = GameSettings::Parse(GameSettings::Serialise(first), again);
  if (!again.empty() || !(second == first)) std::abort();
  return 0;
}
