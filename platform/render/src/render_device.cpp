/*
 * Puts one device interface over a GL backend, windowed or offscreen, and a null device that draws
 * nothing. Creation picks the mode; afterwards the presence of a backend decides whether calls are
 * forwarded or answered from locally kept values. The null device still validates meshes, tracks
 * its size and counts frame statistics, so callers can run unchanged without a GPU. Uploads check
 * their input first, and bad data yields an empty object instead of reaching GL.
 */
#include "bf/render/render_device.h"

#include "bf/base/log.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <glm/common.hpp>
#include <string>
#include <system_error>

#include "bf/render/draw_list.h"
#include "frame_plan.h"
#include "gl_backend.h"

namespace bf::gfx {
namespace {

// SDL (through Wayland and EGL) warns when XDG_RUNTIME_DIR is unset; give it a private folder in the
// temporary folder, removed again when the program ends.
struct MadeRuntimeDir {
  std::string path;
  ~MadeRuntimeDir() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};
void EnsureRuntimeDir() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  // Static, so its destructor runs at normal program exit, after the folder has served the whole
  // run.
  static MadeRuntimeDir made;
  std::error_code ec;
  std::string folder = (std::filesystem::temp_directory_path(ec) / "bf-runtime-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the string itself and creates the folder for this user alone.
  // The path is recorded only after success, so cleanup never touches a folder that was not made
  // here.
  if (ec || !mkdtemp(folder.data())) return;
  made.path = folder;
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
  log::Info("[render] XDG_RUNTIME_DIR is unset: {} stands in for this run", folder);
}

bool EnvironmentAsksForOffscreen() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::strcmp(driver, "offscreen") == 0;
}

}  // namespace

const char* ToString(RenderMode mode) {
  switch (mode) {
    case RenderMode::Auto:
      return "auto";
    case RenderMode::Window:
      return "window";
    case RenderMode::Offscreen:
      return "offscreen";
    case RenderMode::Null:
      return "null";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

Expected<std::unique_ptr<RenderDevice>> RenderDevice::Create(const RenderDeviceConfig& config) {
  auto device = std::make_unique<RenderDevice>(Key{});
  device->config_ = config;
  // At least 1x1, so a zero or negative configured size cannot give the null device an empty view.
  device->nullSize_ = glm::max(glm::ivec2(config.width, config.height), glm::ivec2(1));
  device->fullscreen_ = config.fullscreen;
  // Returns before the runtime folder and the backend are touched, so null mode needs no display.
  if (config.mode == RenderMode::Null) {
    device->mode_ = RenderMode::Null;
    return device;
  }
  // Must come before the first backend attempt, because the windowing libraries read the variable
  // while starting up.
  EnsureRuntimeDir();
  std::string reasons;
  // Stores the backend and mode together on success; on failure it leaves the device alone and
  // adds one line to `reasons`.
  const auto attempt = [&](RenderMode mode) {
    auto backend = GlBackend::Create(config, mode == RenderMode::Offscreen);
    if (backend) {
      device->backend_ = std::move(backend).value();
      device->mode_ = mode;
      return true;
    }
    reasons += fmt::format("{}: {}\n", ToString(mode), backend.error());
    return false;
  };
  // An explicitly requested mode never falls back to another: its failure is the caller's error.
  if (config.mode == RenderMode::Window || config.mode == RenderMode::Offscreen) {
    if (attempt(config.mode)) return device;
    return Unexpected(
        fmt::format("render device: {} mode is unavailable: {}", ToString(config.mode), reasons));
  }
  // Auto: a display when there is one, then pixels without one, then nothing.
  const bool windowed = !EnvironmentAsksForOffscreen() && attempt(RenderMode::Window);
  // Offscreen is tried only if no window was opened. When both fail the device is still returned,
  // in null mode, so Auto does not report an error.
  if (!windowed && !attempt(RenderMode::Offscreen)) device->mode_ = RenderMode::Null;
  log::Info("[render] device mode: {} ({})", ToString(device->mode_), device->description());
  // Explains a fallback. Nothing is logged when offscreen was asked for through the environment
  // and worked, as no attempt failed.
  if (device->mode_ != RenderMode::Window && !reasons.empty()) {
    if (reasons.back() == '\n') reasons.pop_back();
    log::Info("[render] {}", reasons);
  }
  return device;
}

RenderDevice::RenderDevice(Key) {}
RenderDevice::~RenderDevice() = default;

bool RenderDevice::isGles() const {
  return backend_ && backend_->context().isGles();
}

glm::ivec2 RenderDevice::size() const {
  return backend_ ? backend_->size() : nullSize_;
}

float RenderDevice::aspect() const {
  const glm::ivec2 s = size();
  return s.y > 0 ? float(s.x) / float(s.y) : 1.0f;
}

std::string RenderDevice::description() const {
  return backend_ ? backend_->context().description() : "null";
}

void* RenderDevice::nativeWindow() const {
  // Window mode is set only once a backend is stored, so the pointer needs no test here.
  return mode_ == RenderMode::Window ? backend_->context().window() : nullptr;
}

void RenderDevice::SetFullscreen(bool fullscreen) {
  if (mode_ != RenderMode::Window) return;
  backend_->context().SetFullscreen(fullscreen);
  fullscreen_ = fullscreen;
}

void RenderDevice::Resize(glm::ivec2 size) {
  // A windowed device ignores this call; its size comes from the backend.
  if (mode_ == RenderMode::Window) return;
  size = glm::max(size, glm::ivec2(1));
  if (backend_) {
    backend_->Resize(size);
  } else {
    nullSize_ = size;
  }
}

void RenderDevice::SetRenderScale(float scale) {
  // NaN and infinity become 1, since clamp cannot repair a NaN; finite values are limited, so 3
  // becomes 2 and 0.1 becomes 0.25. The result is kept even without a backend because viewSize()
  // needs it.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 2.f) : 1.f;
  if (backend_) backend_->SetRenderScale(renderScale_);
}

glm::ivec2 RenderDevice::viewSize() const {
  if (backend_) return backend_->sceneSize();
  if (renderScale_ == 1.f) return nullSize_;
  // For example 101x51 at 0.25 gives 25.25 by 12.75, rounded to 25x13. The lower bound matters for
  // tiny sizes: 1x1 at 0.25 would round to zero.
  return glm::max(glm::ivec2(glm::round(glm::vec2(nullSize_) * renderScale_)), glm::ivec2(1));
}

void RenderDevice::SetMultisampling(int samples) {
  if (backend_) backend_->SetMultisampling(samples);
}

int RenderDevice::multisampling() const {
  return backend_ ? backend_->multisampling() : 0;
}

void RenderDevice::Finish() {
  if (backend_) backend_->Finish();
}

Mesh RenderDevice::CreateMesh(const MeshData& data) {
  // An empty problem text means the data is valid; a valid mesh without indices is refused as
  // well, with its own message.
  if (const std::string problem = data.Validate(); !problem.empty() || data.indices.empty()) {
    log::Warning("[render] mesh not uploaded: {}", problem.empty() ? "it has no triangles" : problem);
    return {};
  }
  if (backend_) return backend_->CreateMesh(data);
  // Without GL names or a context there is nothing to release, but the counts and bounds are still
  // real.
  return Mesh({}, uint32_t(data.positions.size()), uint32_t(data.indices.size()), data.bounds(), {});
}

Texture RenderDevice::CreateTexture(const Image& image, const TextureOptions& options) {
  // The byte count must match the stated size exactly, so an upload cannot read past the pixels:
  // 2x2 needs 16 bytes.
  if (image.empty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) return {};
  if (backend_) return backend_->CreateTexture(image, options);
  return Texture(0, image.width, image.height, {});
}

void RenderDevice::UpdateTexture(Texture& texture, const Image& image, const TextureOptions& options) {
  if (image.empty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) return;
  // Reusing the GL texture requires an existing name and identical dimensions. Otherwise, and
  // always on the null device, the texture is replaced by a new one, which is the path where
  // `options` applies.
  if (backend_ && texture.glName() && texture.width() == image.width && texture.height() == image.height) {
    backend_->UpdateTexture(texture, image);
    return;
  }
  texture = CreateTexture(image, options);
}

Expected<Texture> RenderDevice::LoadTexture(const std::filesystem::path& path,
                                            const TextureOptions& options) {
  auto image = LoadImage(path);
  if (!image) return Unexpected(image.error());
  return CreateTexture(image.value(), options);
}

void RenderDevice::Render(const DrawList& frame) {
  if (backend_) {
    stats_ = backend_->Render(frame);
  } else {
    // Nothing is drawn, but the statistics are those a GPU device would report.
    stats_ = detail::CountFrame(detail::PlanFrame(frame, nullSize_), frame);
  }
}

Expected<Image> RenderDevice::ReadPixels() const {
  if (!backend_) return Unexpected("the null render device has no pixels to read");
  return backend_->ReadPixels();
}

Expected<void> RenderDevice::Screenshot(const std::filesystem::path& path) const {
  // Tested here as well as in ReadPixels() so that the message carries the path.
  if (!backend_) {
    return Unexpected(fmt::format("{}: no screenshot: the null render device draws nothing", path.string()));
  }
  auto pixels = ReadPixels();
  if (!pixels) return Unexpected(fmt::format("{}: {}", path.string(), pixels.error()));
  return WritePng(pixels.value(), path);
}

}  // namespace bf::gfx
