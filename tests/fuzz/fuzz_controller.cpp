// The animation parsers: a clip library and a controller (the input split at a line
// "--- controller"), and the same controller text read as a rig. Values or errors, never a fault.
#include "bf/animation/clip_parser.h"
#include "bf/animation/controller_parser.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view marker = "\n--- controller\n";
  const size_t split = text.find(marker);
  const std::string_view clipsText =
      split == std::string_view::npos ? std::string_view() : text.substr(0, split);
  const std::string_view controllerText =
      split == std::string_view::npos ? text : text.substr(split + marker.size());
  auto clips = bf::anim::ParseClipLibrary(clipsText, "fuzz.clips.yaml");
  const bf::anim::ClipLibrary empty;
  auto controller =
      bf::anim::ParseController(controllerText, "fuzz.controller.yaml", clips ? clips.value() : empty);
  auto rig = bf::anim::ParseRig(controllerText, "fuzz.rig.yaml");
  return 0;
}
