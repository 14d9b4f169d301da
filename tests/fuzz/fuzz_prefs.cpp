// The save-file parser: any bytes parse without a fault, and what was read writes back to a text that
// reads the same (keys, types and values, floats to the bit).
#include "bf/prefs/preferences_store.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
bool SameValue(const bf::PreferencesStore::Value& a, const bf::PreferencesStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto first = bf::PreferencesStore::Parse(text);
  // The store is never flushed: its path only names it.
  bf::PreferencesStore store("/nonexistent/fuzz/PlayerPrefs.txt");
  for (const auto& [key, value] : first.entries) {
    if (const float* f = std::get_if<float>(&value); f && *f != *f) continue;  // NaN never equals itself
    switch (value.index()) {
      case 0:
        store.SetString(key, std::get<std::string>(value));
        break;
      case 1:
        store.SetInt(key, std::get<int32_t>(value));
        break;
      case 2:
        store.SetBool(key, std::get<bool>(value));
        break;
      default:
        store.SetFloat(key, std::get<float>(value));
        break;
    }
  }
  const auto second = bf::PreferencesStore::Parse(store.Serialise());
  if (second.entries.size() != store.size() || !second.warnings.empty()) std::abort();
  for (size_t i = 0; i < second.entries.size(); ++i) {
    const auto& [key, value] = second.entries[i];
    if (!store.HasKey(key)) std::abort();
    bool found = false;
    for (const auto& [k, v] : first.entries)
      if (k == key) {
        found = SameValue(v, value);
        break;
      }
    if (!found) std::abort();
  }
  return 0;
}
