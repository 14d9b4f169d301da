#include "bf/prefs/player_prefs.h"

#include "bf/core/application.h"
#include "bf/core/data_folder_lock.h"

namespace bf {

PreferencesStore& PlayerPrefs::Store() {
  if (!store_) {
    const std::string& dir = Application::persistentDataPath();
    store_ = std::make_unique<PreferencesStore>((dir.empty() ? std::string(".") : dir) + "/PlayerPrefs.txt",
                                                DataFolderLock::writeRefusal());
  }
  return *store_;
}

void PlayerPrefs::Unload() {
  store_.reset();
}

}  // namespace bf
