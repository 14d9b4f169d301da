#pragma once
// Draws a primitive shape or an OBJ mesh asset at its transform with one material. Primitives are
// unit-sized and scaled by the transform: Box 1 m cube, Sphere 1 m across, Capsule and Cylinder 1 m
// across and 2 m tall, Cone 1 m across and 1 m tall, Plane 10 x 10 m facing +Y.
#include <array>
#include <glm/glm.hpp>
#include <span>
#include <string_view>

#include "bf/core/component.h"

namespace bf {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane };
inline std::span<const std::string_view> EnumNames(PrimitiveShape*) {
  static constexpr std::array<std::string_view, 6> kNames = {"Box",      "Sphere", "Capsule",
                                                             "Cylinder", "Cone",   "Plane"};
  return kNames;
}
enum class SurfaceShading { Smooth, Flat };
inline std::span<const std::string_view> EnumNames(SurfaceShading*) {
  static constexpr std::array<std::string_view, 2> kNames = {"Smooth", "Flat"};
  return kNames;
}

class MeshRenderer : public Component {
 public:
  PrimitiveShape primitive = PrimitiveShape::Box;
  AssetPath mesh;        // an OBJ under the assets folder ("meshes/rock.obj"); when set, replaces primitive
  glm::vec4 color{1.f};  // alpha below 1 draws the surface blended
  AssetPath texture;     // optional PNG under the assets folder
  SurfaceShading shading = SurfaceShading::Smooth;
  bool unlit = false;
  bool doubleSided = false;
  bool receiveFog = true;
  bool castShadows = true;
  bool receiveShadows = true;
  float alphaCutoff = 0.f;  // > 0: texture alpha below it is cut out (leaves, grass cards)
  bool drawOnTop = false;   // shows through the rest of the world (guides over the hero)
  // Set while playing, not stored: 0..1, how far its camera's see-through holes open in it (scenery
  // standing between the camera and the hero). See Camera::cutaways.
  float cutaway = 0.f;

  void Fields(FieldVisitor& v) override {
    v("primitive", primitive);
    v("mesh", mesh);
    v("color", color);
    v("texture", texture);
    v("shading", shading);
    v("unlit", unlit);
    v("doubleSided", doubleSided);
    v("receiveFog", receiveFog);
    v("castShadows", castShadows);
    v("receiveShadows", receiveShadows);
    v("alphaCutoff", alphaCutoff);
    v("drawOnTop", drawOnTop);
  }

  void SetColor(const glm::vec4& c) { color = c; }
  // Layer bits of its object, tested against each camera's culling mask.
  uint32_t layerBits() const;
};

}  // namespace bf
