/*
 * Turns a Camera component into the matrices and settings the renderer takes, and maps points
 * between screen and world. Matrices is the common base: View uses it for a screen size passed in,
 * while the two point conversions use it with the application's current screen size. No matrix is
 * kept between calls, so a moved camera or a resized window counts at once.
 */
#include "bf/graphics/camera.h"

#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"

namespace bf {
namespace {

glm::ivec2 ScreenSize() {
  return {Application::screenWidth(), Application::screenHeight()};
}

gfx::ClearMode ToClearMode(CameraClearFlags flags) {
  switch (flags) {
    case CameraClearFlags::Skybox:
      return gfx::ClearMode::Sky;
    case CameraClearFlags::SolidColor:
      return gfx::ClearMode::Colour;
    case CameraClearFlags::Depth:
      return gfx::ClearMode::DepthOnly;
    case CameraClearFlags::Nothing:
      return gfx::ClearMode::None;
  }
  return gfx::ClearMode::Sky;
}

}  // namespace

// Objects tagged MainCamera are tried in the order the world lists them, and the first enabled
// Camera on them wins. Without a current world or an enabled match the result is null, so callers
// must check.
Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  for (GameObject* object : world->FindAllWithTag("MainCamera"))
    for (Camera* camera : object->GetComponents<Camera>())
      if (camera->enabled()) return camera;
  return nullptr;
}

gfx::CameraMatrixPair Camera::Matrices(glm::ivec2 screenSize) const {
  const float aspect = gfx::ViewportAspect(viewport(), screenSize);
  const Transform& t = transform();
  if (orthographic)
    return gfx::OrthographicCameraMatrices(t.position(), t.rotation(), orthographicSize, aspect,
                                           nearClipPlane, farClipPlane);
  return gfx::CameraMatrices(t.position(), t.rotation(), fieldOfView, aspect, nearClipPlane, farClipPlane);
}

gfx::CameraView Camera::View(glm::ivec2 screenSize, int order) const {
  const gfx::CameraMatrixPair m = Matrices(screenSize);
  gfx::CameraView view;
  view.view = m.view;
  view.projection = m.projection;
  view.viewport = viewport();
  view.clear = ToClearMode(clearFlags);
  view.clearColour = backgroundColor;
  // The camera's place after sorting, not its own `depth` field: GraphicsSystem passes 0, 1, 2 and
  // so on.
  view.depth = order;
  view.cullingMask = cullingBits();
  view.cutaways = cutaways;
  view.nearCutaway = nearCutaway;
  return view;
}

gfx::Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  const gfx::CameraMatrixPair m = Matrices(ScreenSize());
  return gfx::ScreenPointToRay(screenPoint, ScreenSize(), viewport(), m.view, m.projection);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const gfx::CameraMatrixPair m = Matrices(ScreenSize());
  return gfx::WorldToScreenPoint(world, ScreenSize(), viewport(), m.view, m.projection);
}

}  // namespace bf
