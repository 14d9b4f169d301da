#include "flow/quality.h"

#include "bf/graphics/quality_settings.h"
#include "bf/graphics/system_info.h"
#include "settings/game_settings.h"

namespace bf::game {

namespace {
// Below this much memory (MB) the device runs at the "Fastest" level.
constexpr int kLowMemoryMB = 1500;
}  // namespace

void Quality::OnCreate() {
  names = QualitySettings::names();
  if (GameSettings::Get().quality != "Auto") return;  // the player chose a level in the settings
  if (SystemInfo::systemMemorySize() >= kLowMemoryMB) return;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == "Fastest") QualitySettings::SetQualityLevel(static_cast<int>(i), true);
}

}  // namespace bf::game
