#pragma once
// Cameras for the draw list and the matrix helpers the scene layer calls.
// World and view space are left-handed: +X right, +Y up, +Z forward; a camera looks along its +Z.
// Projections map view depth to GL's -1..1 clip range (glm's LH_NO functions).
#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace bf::gfx {

enum class ClearMode {
  Sky,        // depth cleared, sky gradient drawn behind everything
  Colour,     // depth and colour cleared to clearColour
  DepthOnly,  // keep the colour of earlier cameras, clear depth (overlay weapons, picture-in-picture)
  None,       // draw over whatever is there
};

// A rectangle in fractions 0..1 of the framebuffer, origin at the BOTTOM-LEFT.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

struct CameraView {
  glm::mat4 view{1.0f};        // world -> view
  glm::mat4 projection{1.0f};  // view -> clip
  ViewportRect viewport;
  ClearMode clear = ClearMode::Sky;
  glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
  int depth = 0;                       // cameras render in ascending depth (ties keep submission order)
  uint32_t cullingMask = 0xffffffffu;  // draws whose layer bits miss this mask are skipped
  // What must stay in view through scenery: xyz a point, w the radius in metres round it (0: none).
  // Surfaces with a cutaway open a soft-edged hole along a cone from the camera to that radius at
  // the point, so on screen a round window over the point, in front of it only.
  std::array<glm::vec4, 2> cutaways{};
  // Metres round the camera in which such surfaces thin out to nothing (0: none), so scenery right
  // by the lens never fills a corner of the picture.
  float nearCutaway = 0.0f;
};

struct CameraMatrixPair {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
};

// View and perspective projection of a camera at `position` with `rotation`; fovY in degrees,
// aspect = width / height, near/far in metres.
CameraMatrixPair CameraMatrices(const glm::vec3& position, const glm::quat& rotation, float fovYDegrees,
                                float aspect, float nearPlane, float farPlane);
// Same with an orthographic projection: `halfHeight` metres from the centre to the top edge.
CameraMatrixPair OrthographicCameraMatrices(const glm::vec3& position, const glm::quat& rotation,
                                            float halfHeight, float aspect, float nearPlane, float farPlane);

// Aspect ratio (width / height) of a viewport rect on a framebuffer of `screenSize` pixels.
float ViewportAspect(const ViewportRect& viewport, const glm::ivec2& screenSize);

struct Ray {
  glm::vec3 origin{0.0f};                 // on the near plane
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The world ray through a screen point. `pixel` is in framebuffer pixels with the origin at the
// BOTTOM-LEFT corner (y up, like the viewport rect); flip SDL's top-left mouse y with
// (height - y). Works for perspective and orthographic projections.
Ray ScreenPointToRay(const glm::vec2& pixel, const glm::ivec2& screenSize, const ViewportRect& viewport,
                     const glm::mat4& view, const glm::mat4& projection);
// Inverse of ScreenPointToRay: x, y in bottom-left pixels, z = distance in metres along the camera's
// forward axis (negative when behind the camera).
glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::ivec2& screenSize,
                             const ViewportRect& viewport, const glm::mat4& view,
                             const glm::mat4& projection);

}  // namespace bf::gfx
