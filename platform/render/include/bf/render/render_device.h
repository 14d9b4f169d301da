#pragma once
// The rendering device: owns the window (or offscreen framebuffer) and GL context, creates GPU
// resources and renders DrawLists. Main thread only. It does not pump SDL events: the input layer
// does, and the device picks up window size changes at the start of each Render.
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>

#include "bf/base/expected.h"
#include "bf/render/device_config.h"
#include "bf/render/frame_stats.h"
#include "bf/render/image.h"
#include "bf/render/mesh.h"
#include "bf/render/texture.h"

namespace bf::gfx {

class DrawList;
class GlBackend;

class RenderDevice {
 public:
  // Creates a device. With RenderMode::Auto this always succeeds (Null is the last resort) and
  // prints the chosen mode on stderr; an explicit mode fails with a reason when it is unavailable.
  static Expected<std::unique_ptr<RenderDevice>> Create(const RenderDeviceConfig& config);
  // Only Create can make the key.
  class Key {
    friend class RenderDevice;
    Key() = default;
  };
  explicit RenderDevice(Key);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  RenderMode mode() const { return mode_; }
  // True for Window and Offscreen, false for Null.
  bool hasGpu() const { return backend_ != nullptr; }
  // True when the context is GLES 3.0 rather than desktop GL 3.3 core.
  bool isGles() const;
  // The framebuffer size in pixels (the window's drawable size in Window mode).
  glm::ivec2 size() const;
  float aspect() const;
  // "OpenGL 3.3 core (llvmpipe ...)" or similar, "null" without GL.
  std::string description() const;

  // Window mode: the SDL_Window* (for the input layer), else nullptr.
  void* nativeWindow() const;
  // Window mode: switches desktop fullscreen on or off; ignored otherwise.
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  // Offscreen and Null: changes the framebuffer size (a window is resized by its user).
  void Resize(glm::ivec2 size);

  // Multisampled anti-aliasing: samples per pixel (0 or 1: none; capped at the driver's limit).
  // Ignored under Null. multisampling() is what the device got.
  void SetMultisampling(int samples);
  int multisampling() const;
  // The 3D view's resolution as a share of the frame's on each side, 0.25 to 2 (1: the frame's
  // own): the cameras draw into a framebuffer of that size, stretched over the frame with
  // filtering, and the overlay is drawn over it at the frame's full resolution. A weak machine
  // runs faster below 1; above 1 it smooths edges.
  void SetRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // The pixels the cameras draw this frame: size() times the render scale, at least 1 x 1.
  glm::ivec2 viewSize() const;
  // Waits until the GPU has finished the frames rendered so far (for timing them).
  void Finish();
  // Uploads a mesh. Under Null the mesh records counts and bounds only.
  Mesh CreateMesh(const MeshData& data);
  // Uploads RGBA pixels (top row first).
  Texture CreateTexture(const Image& image, const TextureOptions& options = {});
  // Replaces the pixels of `texture` with `image` (top row first): in place when the sizes match,
  // else with a new texture of the image's size. For pictures that change every frame (video).
  void UpdateTexture(Texture& texture, const Image& image, const TextureOptions& options = {});
  // Loads a PNG into a texture; the error names the file.
  Expected<Texture> LoadTexture(const std::filesystem::path& path, const TextureOptions& options = {});

  // Renders the frame: cameras, then the overlay; in Window mode it is shown (swap) as well.
  void Render(const DrawList& frame);
  // What the last Render cost.
  const FrameStats& stats() const { return stats_; }

  // The last rendered frame, top row first. Fails under Null.
  Expected<Image> ReadPixels() const;
  // Writes the last rendered frame as a PNG. Fails under Null.
  Expected<void> Screenshot(const std::filesystem::path& path) const;

 private:
  RenderMode mode_ = RenderMode::Null;
  RenderDeviceConfig config_;
  glm::ivec2 nullSize_{0};
  bool fullscreen_ = false;
  float renderScale_ = 1.f;
  FrameStats stats_;
  std::unique_ptr<GlBackend> backend_;
};

}  // namespace bf::gfx
