#include "bf/audio/clip_library.h"

#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/world.h"

#include <map>

namespace bf::audio {
namespace {
struct Entry {
  std::shared_ptr<const AudioClip> clip;  // null: reported already
};
std::map<std::string, Entry>& Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const AudioClip> FindClip(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.clip;
  World* world = World::CurrentOrNull();
  AssetDatabase* assets = world ? world->assets() : nullptr;
  std::string relative = name;
  const bool bare = name.find('/') == std::string::npos && name.find('.') == std::string::npos;
  if (bare) {
    relative = "audio/" + name + ".ogg";
    if (assets && !assets->Exists(relative) && assets->Exists("audio/" + name + ".wav"))
      relative = "audio/" + name + ".wav";
  }
  const std::string file = assets ? assets->FullPath(relative) : relative;
  AudioClip::Loaded loaded = AudioClip::Load(file);
  if (!loaded.clip) log::Error("{}", loaded.error);
  cache[name] = Entry{loaded.clip};
  return loaded.clip;
}

void ForgetClips() {
  Cache().clear();
}

}  // namespace bf::audio
