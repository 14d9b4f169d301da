/*
 * Builds the session's preferences store on first use and keeps it until it is unloaded.
 */
#include "bf/prefs/player_prefs.h"

#include "bf/core/application.h"
#include "bf/core/data_folder_lock.h"

namespace bf {

PreferencesStore& PlayerPrefs::Store() {
  std::unique_ptr<PreferencesStore>& store = Session::Get<LoadedStore>().store;
  if (!store) {
    const std::string& dir = Application::persistentDataPath();
    // An empty data path gives "./PlayerPrefs.txt", in the working directory.
    store = std::make_unique<PreferencesStore>((dir.empty() ? std::string(".") : dir) + "/PlayerPrefs.txt",
                                               DataFolderLock::writeRefusal());
  }
  return *store;
}

// Destroys the store without flushing, so unsaved changes are lost and references from Store()
// dangle.
void PlayerPrefs::Unload() {
  Session::Get<LoadedStore>().store.reset();
}

}  // namespace bf
