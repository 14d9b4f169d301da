/*
 * Turns asset paths into shared parsed objects. Each loader resolves its path, looks it up in a
 * cache kept per asset type, and parses the file only on a miss. A controller needs its clip
 * library first, since its states are checked against those clips. The caches hold owning
 * pointers, so an asset stays in memory until the caches are cleared and its last user lets go.
 */
#include "bf/animation/scene/animation_assets.h"

#include "bf/animation/clip_parser.h"
#include "bf/animation/controller_parser.h"
#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/world.h"

#include <map>

namespace bf {
namespace {

// Cache keys use the resolved path, so one relative name under two assets folders gives two
// entries.
std::string Resolve(const std::string& path) {
  World* world = World::CurrentOrNull();
  return world && world->assets() ? world->assets()->FullPath(path) : path;
}

template <class T>
std::map<std::string, std::shared_ptr<const T>>& Cache() {
  // One map per T, so a clip library and a rig read from the same path cannot collide.
  static std::map<std::string, std::shared_ptr<const T>> cache;
  return cache;
}

void Report(const std::vector<Diagnostic>& errors) {
  World* world = World::CurrentOrNull();
  for (const Diagnostic& e : errors) {
    if (world && world->assets()) {
      world->assets()->AddError({e.file, e.line, 0, "", e.field, e.message});  // which logs it too
    } else {
      log::Error("{}", e.ToString());
    }
  }
}

// The cached asset under `key`, or the result of `load` stored there (failures too, so a broken
// file is reported once rather than every frame).
template <class T, class Load>
std::shared_ptr<const T> Cached(const std::string& key, Load load) {
  auto& cache = Cache<T>();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto result = load();
  std::shared_ptr<const T> value;
  if (result.has_value()) {
    value = std::make_shared<const T>(std::move(result).value());
  } else {
    Report(result.error());
  }
  cache.emplace(key, value);
  return value;
}

}  // namespace

std::shared_ptr<const anim::ClipLibrary> LoadSharedClips(const std::string& path) {
  const std::string full = Resolve(path);
  return Cached<anim::ClipLibrary>(full, [&] { return anim::LoadClipLibrary(full); });
}

std::shared_ptr<const anim::Controller> LoadSharedController(const std::string& controllerPath,
                                                             const std::string& clipPath) {
  auto clips = LoadSharedClips(clipPath);
  // The clip load has already reported its errors; no controller entry is stored here.
  if (!clips) return nullptr;
  const std::string full = Resolve(controllerPath);
  // The same controller checked against another clip library is another asset.
  return Cached<anim::Controller>(full + "\n" + Resolve(clipPath),
                                  [&] { return anim::LoadController(full, *clips); });
}

std::shared_ptr<const anim::Rig> LoadSharedRig(const std::string& path) {
  const std::string full = Resolve(path);
  return Cached<anim::Rig>(full, [&] { return anim::LoadRig(full); });
}

// Objects still held elsewhere survive; only later loads read the files again.
void ClearAnimationAssetCache() {
  Cache<anim::ClipLibrary>().clear();
  Cache<anim::Controller>().clear();
  Cache<anim::Rig>().clear();
}

}  // namespace bf
