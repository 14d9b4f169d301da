/*
 * Copies the progress fields to and from PlayerPrefs by walking the header's one field list, so
 * reading and writing agree on the keys and on which fields are stored.
 */
#include "progress/user_prefs.h"

#include "bf/prefs/player_prefs.h"

#include <type_traits>

namespace bf::game {

void UserPrefs::Load() {
  VisitFields([](std::string_view key, auto& field, const auto&, Kept kept) {
    // The list also carries the build switch and the memory-only fields; neither may take a value
    // from the store.
    if (kept != Kept::Saved && kept != Kept::SavedAsLaunched) return;
    using T = std::decay_t<decltype(field)>;
    // Chosen at compile time, because the visitor is also instantiated for the array fields, which
    // have no getter here.
    if constexpr (std::is_same_v<T, bool>)
      field = PlayerPrefs::GetBool(std::string(key), field);
    else if constexpr (std::is_same_v<T, int>)
      field = PlayerPrefs::GetInt(std::string(key), field);
  });
}

bool UserPrefs::Save() {
  VisitFields([](std::string_view key, auto& field, const auto&, Kept kept) {
    using T = std::decay_t<decltype(field)>;
    if (kept == Kept::SavedAsLaunched) {
      PlayerPrefs::SetBool(std::string(key), true);
    } else if (kept == Kept::Saved) {
      if constexpr (std::is_same_v<T, bool>)
        PlayerPrefs::SetBool(std::string(key), field);
      else if constexpr (std::is_same_v<T, int>)
        PlayerPrefs::SetInt(std::string(key), field);
    }
  });
  return PlayerPrefs::Flush();
}

}  // namespace bf::game
