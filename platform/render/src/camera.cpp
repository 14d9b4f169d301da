/*
 * Builds view and projection matrices for left-handed cameras that look along their local +z, and
 * converts between world points and screen pixels. The two screen functions first scale the
 * viewport fractions to pixels, then map through clip coordinates that run from -1 to 1 on each
 * axis. Pixel y grows upwards from the bottom here, the opposite of the overlay's rectangles. Both
 * directions agree only when given the same viewport, screen size and matrix pair.
 */
#include "bf/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace bf::gfx {
namespace {

glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::lookAtLH(position, position + forward, up);
}

struct PixelViewport {
  float x, y, width, height;
};

PixelViewport ToPixels(const ViewportRect& v, const glm::ivec2& screen) {
  return {v.x * float(screen.x), v.y * float(screen.y), v.width * float(screen.x),
          v.height * float(screen.y)};
}

}  // namespace

CameraMatrixPair CameraMatrices(const glm::vec3& position, const glm::quat& rotation, float fovYDegrees,
                                float aspect, float nearPlane, float farPlane) {
  // The NO variant maps depth to -1..1, as GL clips it, and ScreenPointToRay relies on that range.
  // The field of view is the vertical one; aspect widens it.
  return {ViewMatrix(position, rotation),
          glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane)};
}

CameraMatrixPair OrthographicCameraMatrices(const glm::vec3& position, const glm::quat& rotation,
                                            float halfHeight, float aspect, float nearPlane, float farPlane) {
  // A half height of 5 with aspect 1.6 gives a half width of 8, so the view spans 16 by 10 world
  // units.
  const float halfWidth = halfHeight * aspect;
  return {ViewMatrix(position, rotation),
          glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane)};
}

float ViewportAspect(const ViewportRect& viewport, const glm::ivec2& screenSize) {
  const PixelViewport p = ToPixels(viewport, screenSize);
  // A viewport without height reports a square aspect instead of dividing by zero.
  return p.height > 0.0f ? p.width / p.height : 1.0f;
}

Ray ScreenPointToRay(const glm::vec2& pixel, const glm::ivec2& screenSize, const ViewportRect& viewport,
                     const glm::mat4& view, const glm::mat4& projection) {
  const PixelViewport p = ToPixels(viewport, screenSize);
  // In an 800 pixel wide viewport at x 0, pixel 600 becomes 2 * 600 / 800 - 1 = 0.5. An empty side
  // falls back to the centre, 0.
  const glm::vec2 ndc(p.width > 0 ? 2.0f * (pixel.x - p.x) / p.width - 1.0f : 0.0f,
                      p.height > 0 ? 2.0f * (pixel.y - p.y) / p.height - 1.0f : 0.0f);
  const glm::mat4 inverse = glm::inverse(projection * view);
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // The division by w undoes the perspective and must come before the subtraction. The ray
  // therefore starts on the near plane, not at the camera.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::ivec2& screenSize,
                             const ViewportRect& viewport, const glm::mat4& view,
                             const glm::mat4& projection) {
  const PixelViewport p = ToPixels(viewport, screenSize);
  const glm::vec4 viewPoint = view * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projection * viewPoint;
  // Under perspective, w is 0 for a point level with the camera; the tiny substitute keeps the
  // division finite.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  // The third component is the depth along the view direction in world units. It is negative
  // behind a perspective camera, where x and y come out mirrored, so check it before using them.
  return {p.x + (ndc.x + 1.0f) * 0.5f * p.width, p.y + (ndc.y + 1.0f) * 0.5f * p.height, viewPoint.z};
}

}  // namespace bf::gfx
