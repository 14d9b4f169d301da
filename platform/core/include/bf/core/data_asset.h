#pragma once
// A field that names a data asset file (a YAML map of fields read into a T) and holds the loaded
// value. Files are read once and shared by every field that names them.
#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/fields.h"
#include "bf/core/world.h"

#include <map>
#include <memory>
#include <string>

namespace bf {

template <class T>
struct DataAsset {
  AssetPath path;
  std::shared_ptr<T> asset;

  T* get() const { return asset.get(); }
  T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }

  // Loads `relativePath` (cached per path); nullptr with an error line when it cannot be read.
  static std::shared_ptr<T> Load(const std::string& relativePath) {
    static std::map<std::string, std::weak_ptr<T>> cache;
    if (auto hit = cache[relativePath].lock()) return hit;
    World* world = World::CurrentOrNull();
    if (!world || !world->assets()) return nullptr;
    auto value = std::make_shared<T>();
    if (!world->assets()->LoadFields(relativePath, [&](FieldVisitor& v) { value->Fields(v); })) {
      log::Error("data asset '{}' could not be read completely", relativePath);
    }
    cache[relativePath] = value;
    return value;
  }

  void VisitField(FieldVisitor& v, std::string_view name) {
    v(name, path);
    if (v.reading()) asset = path.empty() ? nullptr : Load(path.path);
  }
};

}  // namespace bf
