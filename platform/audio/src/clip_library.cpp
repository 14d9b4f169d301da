#include "bf/audio/clip_library.h"

#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/world.h"

#include <fmt/format.h>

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

namespace {
// The clip's path relative to the assets folder: the name itself, or for a bare name audio/<name>.ogg,
// else audio/<name>.wav.
std::string RelativeClipPath(const std::string& name, const AssetDatabase* assets) {
  const bool bare = name.find('/') == std::string::npos && name.find('.') == std::string::npos;
  if (!bare) return name;
  const std::string ogg = "audio/" + name + ".ogg";
  if (assets && !assets->Exists(ogg) && assets->Exists("audio/" + name + ".wav"))
    return "audio/" + name + ".wav";
  return ogg;
}
}  // namespace

std::string ClipNameProblem(const std::string& name, const AssetDatabase& assets) {
  if (name.empty()) return {};
  const std::string relative = RelativeClipPath(name, &assets);
  if (!AssetDatabase::IsInside(relative))
    return fmt::format("the sound '{}' is outside the assets folder", name);
  if (!assets.Exists(relative)) return fmt::format("no sound file '{}' for the sound '{}'", relative, name);
  return {};
}

std::shared_ptr<const AudioClip> FindClip(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.clip;
  World* world = World::CurrentOrNull();
  AssetDatabase* assets = world ? world->assets() : nullptr;
  const std::string relative = RelativeClipPath(name, assets);
  // Sound names come from data: only files of the game's assets are read, as for meshes and textures.
  if (assets && !AssetDatabase::IsInside(relative)) {
    log::Error("the sound '{}' is outside the assets folder: it stays silent", name);
    cache[name] = Entry{nullptr};
    return nullptr;
  }
  const std::string file = assets ? assets->FullPath(relative) : relative;
  AudioClip::Loaded loaded = AudioClip::Load(file);
  if (!loaded.clip) log::Error("{}", loaded.error);
  cache[name] = Entry{loaded.clip};
  return loaded.clip;
}

void ForgetClips() {
  // Drops only the cache's own references: a clip still held elsewhere lives on.
  Cache().clear();
}

}  // namespace bf::audio
