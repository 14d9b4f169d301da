#pragma once
// Meshes and textures the scene asks for by name, created once per device and kept until the
// cache goes. A file that cannot be loaded is reported once (naming the file) and then skipped.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "bf/graphics/mesh_renderer.h"
#include "bf/render/mesh.h"
#include "bf/render/render_device.h"
#include "bf/render/texture.h"

namespace bf {

class ResourceCache {
 public:
  // `assetRoot` is the folder relative asset paths start from. The device must outlive the cache.
  ResourceCache(gfx::RenderDevice& device, std::filesystem::path assetRoot);

  // The unit-sized primitive.
  const gfx::Mesh& Primitive(PrimitiveShape shape);
  // An OBJ in the assets' meshes folder, named "rock.obj" or "meshes/rock.obj"; nullptr when it
  // cannot be loaded.
  const gfx::Mesh* MeshAsset(const std::string& path);
  // A PNG by path relative to the asset root; nullptr when it cannot be loaded.
  const gfx::Texture* TextureAsset(const std::string& relativePath);

  gfx::RenderDevice& device() const { return *device_; }
  const std::filesystem::path& assetRoot() const { return root_; }

 private:
  gfx::RenderDevice* device_;
  std::filesystem::path root_;
  std::map<PrimitiveShape, gfx::Mesh> primitives_;
  std::map<std::string, gfx::Mesh, std::less<>> meshes_;
  std::map<std::string, gfx::Texture, std::less<>> textures_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace bf
