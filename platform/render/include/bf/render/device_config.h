#pragma once
// How a RenderDevice is created.
#include <string>

namespace bf::gfx {

enum class RenderMode {
  Auto,       // Window if a display works, else Offscreen, else Null (the choice goes to stderr)
  Window,     // an SDL2 window with an OpenGL 3.3 core (or GLES 3.0) context
  Offscreen,  // no display: SDL's offscreen driver (EGL), frames go to a framebuffer object
  Null,       // no GL at all: accepts the same calls and draws nothing
};

const char* ToString(RenderMode mode);

struct RenderDeviceConfig {
  int width = 1280;  // pixels of the window or offscreen framebuffer
  int height = 720;
  std::string title = "Brindlefrost";
  RenderMode mode = RenderMode::Auto;
  bool vsync = true;
  bool resizable = true;
  bool fullscreen = false;  // Window mode only: desktop-sized borderless fullscreen
  bool preferGles = false;  // try GLES 3.0 before desktop GL 3.3 (to check the shaders on both)
  // The window's class (X11 WM_CLASS) and app id (Wayland): the desktop file's id, so that the desktop
  // matches the running window to its launcher and icon.
  std::string appId;
  std::string iconFile;  // a PNG the window shows as its icon; empty: the desktop's default
};

}  // namespace bf::gfx
