/*
 * Builds meshes and textures on first request and afterwards answers from its own maps. A file
 * lookup tries the map, then the set of paths that failed before, and only then the disk. Meshes
 * and textures share that failure set, so a bad path is logged once and answers nullptr from then
 * on.
 */
#include "bf/graphics/resource_cache.h"

#include "bf/base/log.h"
#include "bf/render/mesh_generators.h"
#include "bf/render/mesh_loader.h"

namespace bf {
namespace {

gfx::MeshData MakePrimitive(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
      return gfx::MakeBox();
    case PrimitiveShape::Sphere:
      return gfx::MakeSphere(0.5f);
    case PrimitiveShape::Capsule:
      return gfx::MakeCapsule(0.5f, 2.f);
    case PrimitiveShape::Cylinder:
      return gfx::MakeCylinder(0.5f, 2.f);
    case PrimitiveShape::Cone:
      return gfx::MakeCone(0.5f, 1.f);
    case PrimitiveShape::Plane:
      return gfx::MakePlane(glm::vec2(10.f));
  }
  // Reached only by a value outside the listed shapes, such as a cast integer, which gets a box.
  return gfx::MakeBox();
}

}  // namespace

ResourceCache::ResourceCache(gfx::RenderDevice& device, std::filesystem::path assetRoot)
    : device_(&device), root_(std::move(assetRoot)) {}

const gfx::Mesh& ResourceCache::Primitive(PrimitiveShape shape) {
  auto it = primitives_.find(shape);
  if (it == primitives_.end())
    it = primitives_.emplace(shape, device_->CreateMesh(MakePrimitive(shape))).first;
  return it->second;
}

const gfx::Mesh* ResourceCache::MeshAsset(const std::string& path) {
  // Meshes live in the assets' meshes folder; scene data may name them with or without it.
  const std::string relativePath = path.starts_with("meshes/") ? path : "meshes/" + path;
  // The key is the prefixed path, so "rock.obj" and "meshes/rock.obj" share one entry and one
  // upload.
  if (auto it = meshes_.find(relativePath); it != meshes_.end()) return &it->second;
  if (failed_.contains(relativePath)) return nullptr;
  auto data = gfx::LoadMesh(root_ / relativePath);
  if (!data) {
    log::Error("mesh '{}': {}", relativePath, data.error());
    failed_.insert(relativePath);
    return nullptr;
  }
  return &meshes_.emplace(relativePath, device_->CreateMesh(data.value())).first->second;
}

const gfx::Texture* ResourceCache::TextureAsset(const std::string& relativePath) {
  if (auto it = textures_.find(relativePath); it != textures_.end()) return &it->second;
  if (failed_.contains(relativePath)) return nullptr;
  auto texture = device_->LoadTexture(root_ / relativePath);
  if (!texture) {
    log::Error("texture '{}': {}", relativePath, texture.error());
    failed_.insert(relativePath);
    return nullptr;
  }
  // The pointer refers to the texture stored in the map, so it is good only while that entry
  // exists.
  return &textures_.emplace(relativePath, std::move(texture).value()).first->second;
}

}  // namespace bf
