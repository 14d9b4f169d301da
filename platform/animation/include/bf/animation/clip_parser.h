#pragma once
// Reads clip assets (YAML; format in docs/animation.md). A file holds one clip, or a `clips:` list.
#include <filesystem>
#include <string_view>

#include "bf/animation/clip_library.h"
#include "bf/animation/parse_error.h"

namespace bf::anim {

// Parses `text`; `fileName` only labels the errors.
ParseResult<ClipLibrary> ParseClipLibrary(std::string_view text, std::string_view fileName);
// Reads and parses the file at `path`; an unreadable file is an error with line 0.
ParseResult<ClipLibrary> LoadClipLibrary(const std::filesystem::path& path);

}  // namespace bf::anim
