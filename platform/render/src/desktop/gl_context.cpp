#include "../gl_context.h"

#include "../gl_context_link.h"
#include "gl_api.h"

#include "bf/base/log.h"
#include "bf/render/image.h"

#include <fmt/format.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace bf::gfx::detail {
namespace {

struct ContextKind {
  int profile;
  int major, minor;
  bool gles;
  const char* name;
};

constexpr ContextKind kKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false, "OpenGL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true, "OpenGL ES 3.0"},
};

// Mesa unloads its DRI driver when the last display closes. What the driver keeps in its globals
// then looks leaked to LeakSanitizer, and every new device pays for loading it again, so the loaded
// driver is pinned for the life of the process.
void PinLoadedGlDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/")) {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

void SetWindowIcon(SDL_Window* window, const std::string& file) {
  const Expected<Image> icon = LoadImage(file);
  if (!icon) {
    log::Warning("[render] window icon: {}", icon.error());
    return;
  }
  // SDL reads the pixels as they lie in memory: R, G, B, A bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.value().rgba.data()),
                                                            icon.value().width, icon.value().height, 32,
                                                            icon.value().width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::Warning("[render] window icon {}: {}", file, SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

Expected<std::unique_ptr<GlContext>> GlContext::Create(const RenderDeviceConfig& config, bool offscreen) {
  auto ctx = std::make_unique<GlContext>();
  ctx->offscreen_ = offscreen;
  // The hint wins over the environment, so an explicit choice is honoured either way.
  if (offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to the environment's choice, if any
  }
  // Read by SDL's X11 and Wayland drivers as the video subsystem starts; a value the player set wins.
  if (!config.appId.empty()) {
    setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Unexpected(
        fmt::format("SDL video ({}) did not start: {}", offscreen ? "offscreen" : "display", SDL_GetError()));
  }
  ctx->videoInitialised_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!offscreen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    return Unexpected(fmt::format("no display: SDL chose the '{}' video driver", driver));
  }

  std::string attempts;
  const ContextKind order[2] = {kKinds[config.preferGles ? 1 : 0], kKinds[config.preferGles ? 0 : 1]};
  for (const ContextKind& kind : order) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn into our own framebuffer object; the window needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreen) {
      flags |= SDL_WINDOW_HIDDEN;
    } else {
      if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
      if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    ctx->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    config.width, config.height, flags);
    if (!ctx->window_) {
      attempts += fmt::format("{}: window: {}; ", kind.name, SDL_GetError());
      continue;
    }
    if (!offscreen && !config.iconFile.empty()) SetWindowIcon(ctx->window_, config.iconFile);
    ctx->context_ = SDL_GL_CreateContext(ctx->window_);
    if (!ctx->context_ || SDL_GL_MakeCurrent(ctx->window_, ctx->context_) != 0) {
      attempts += fmt::format("{}: context: {}; ", kind.name, SDL_GetError());
      if (ctx->context_) SDL_GL_DeleteContext(ctx->context_);
      ctx->context_ = nullptr;
      SDL_DestroyWindow(ctx->window_);
      ctx->window_ = nullptr;
      continue;
    }
    ctx->gles_ = kind.gles;
    PinLoadedGlDrivers();
    SDL_GL_SetSwapInterval(config.vsync && !offscreen ? 1 : 0);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ctx->description_ = fmt::format("{} ({}, {}, SDL driver {})", kind.name, version ? version : "?",
                                    renderer ? renderer : "?", driver ? driver : "?");
    return ctx;
  }
  return Unexpected(fmt::format("no GL context: {}", attempts));
}

}  // namespace bf::gfx::detail
