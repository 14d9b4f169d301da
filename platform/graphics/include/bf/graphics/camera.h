#pragma once
// A scene camera: what the GraphicsSystem turns into a render camera each frame. The main camera
// is the first enabled, active camera on an object tagged "MainCamera".
#include <array>
#include <glm/glm.hpp>
#include <span>
#include <string_view>

#include "bf/core/component.h"
#include "bf/render/camera.h"

namespace bf {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
inline std::span<const std::string_view> EnumNames(CameraClearFlags*) {
  static constexpr std::array<std::string_view, 4> kNames = {"Skybox", "SolidColor", "Depth", "Nothing"};
  return kNames;
}

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.f;      // vertical, degrees (perspective)
  float orthographicSize = 5.f;  // metres from the centre to the top edge (orthographic)
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.f;   // metres
  float depth = 0.f;             // cameras draw in ascending depth; ties in creation order
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.f};  // SolidColor clears to this
  glm::vec4 rect{0.f, 0.f, 1.f, 1.f};  // viewport x, y, width, height in fractions, origin bottom-left
  int cullingMask = -1;                // bit n set: draws objects on layer n (-1: every layer)
  // Set while playing, not stored: points kept in view through scenery that opens for it (xyz, w the
  // radius in metres at the point; 0: none). Surfaces whose MeshRenderer has a cutaway open a soft
  // round window in front of each point.
  std::array<glm::vec4, 2> cutaways{};
  float nearCutaway = 0.f;  // metres round the camera in which those surfaces thin out (0: none)

  void Fields(FieldVisitor& v) override {
    v("orthographic", orthographic);
    v("fieldOfView", fieldOfView);
    v("orthographicSize", orthographicSize);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("depth", depth);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("rect", rect);
    v("cullingMask", cullingMask);
  }

  // The main camera of the current world, or nullptr when there is none.
  static Camera* main();

  void SetOrthographicSize(float size) { orthographicSize = size; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }

  // World ray through `screenPoint`: pixels with the origin at the BOTTOM-LEFT of the screen (flip
  // a top-left pointer position with screenHeight - y).
  gfx::Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  // Screen position of a world point: x, y in bottom-left pixels, z metres in front of the camera
  // (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  // View and projection for a screen of `screenSize` pixels (aspect from the viewport rect).
  gfx::CameraMatrixPair Matrices(glm::ivec2 screenSize) const;
  // The render camera for a screen of `screenSize` pixels; `order` is its place in the frame.
  gfx::CameraView View(glm::ivec2 screenSize, int order) const;
  gfx::ViewportRect viewport() const { return {rect.x, rect.y, rect.z, rect.w}; }
  uint32_t cullingBits() const { return static_cast<uint32_t>(cullingMask); }
};

}  // namespace bf
