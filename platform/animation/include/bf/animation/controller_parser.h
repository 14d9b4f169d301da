#pragma once
// Reads controller and rig assets (YAML; formats in docs/animation.md).
#include <filesystem>
#include <string_view>

#include "bf/animation/clip_library.h"
#include "bf/animation/controller.h"
#include "bf/animation/parse_error.h"
#include "bf/animation/rig.h"

namespace bf::anim {

// Parses `text`, checking every state's clip against `clips`; `fileName` only labels the errors.
ParseResult<Controller> ParseController(std::string_view text, std::string_view fileName,
                                        const ClipLibrary& clips);
ParseResult<Controller> LoadController(const std::filesystem::path& path, const ClipLibrary& clips);

// A rig asset: a map `rig: {Head: Body/Head, ...}`, the same as a controller's `rig:` field.
ParseResult<Rig> ParseRig(std::string_view text, std::string_view fileName);
ParseResult<Rig> LoadRig(const std::filesystem::path& path);

}  // namespace bf::anim
