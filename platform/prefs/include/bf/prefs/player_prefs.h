#pragma once
// The game's preferences store: "PlayerPrefs.txt" in the persistent-data folder, loaded on first use.
#include "bf/core/session.h"
#include "bf/prefs/preferences_store.h"

#include <memory>

namespace bf {

class PlayerPrefs {
 public:
  static int32_t GetInt(const std::string& key, int32_t d) { return Store().GetInt(key, d); }
  static bool GetBool(const std::string& key, bool d) { return Store().GetBool(key, d); }
  static float GetFloat(const std::string& key, float d) { return Store().GetFloat(key, d); }
  static std::string GetString(const std::string& key, const std::string& d) {
    return Store().GetString(key, d);
  }
  static void SetInt(const std::string& key, int32_t v) { Store().SetInt(key, v); }
  static void SetBool(const std::string& key, bool v) { Store().SetBool(key, v); }
  static void SetFloat(const std::string& key, float v) { Store().SetFloat(key, v); }
  static void SetString(const std::string& key, const std::string& v) { Store().SetString(key, v); }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static bool Flush() { return Store().Flush(); }

  // The store, read from the data folder on first use.
  static PreferencesStore& Store();
  // The store if it has been read, else null (for watchers that must not read it early).
  static const PreferencesStore* Loaded() { return Session::Get<LoadedStore>().store.get(); }
  // Forgets the loaded table (a change of data folder); the next use reads the file again. A fresh
  // session forgets it too.
  static void Unload();

 private:
  struct LoadedStore {
    std::unique_ptr<PreferencesStore> store;
  };
};

}  // namespace bf
