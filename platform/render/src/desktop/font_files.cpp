#include "bf/render/font_files.h"

#include "bf/base/log.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace bf::gfx {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The matched file, or empty when fontconfig has none of that family.
std::filesystem::path Match(std::string_view family, bool bold) {
  static const bool initialised = [] {
    if (!FcInit()) return false;
    // fontconfig keeps its configuration and caches until told: given back at exit, so leak checks
    // see only the program's own memory.
    std::atexit(FcFini);
    return true;
  }();
  if (!initialised) return {};
  const std::string name(family);
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // The TrueType files the game was drawn with, before an OpenType copy of the same font.
  FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return {};
  FcChar8* matchedFamily = nullptr;
  FcChar8* file = nullptr;
  // fontconfig always offers something: a stand-in of another family does not count.
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
      name != reinterpret_cast<const char*>(matchedFamily))
    return {};
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(file);
}

}  // namespace

std::filesystem::path FindFontFile(std::string_view family, bool bold,
                                   const std::filesystem::path& fallback) {
  static std::map<std::pair<std::string, bool>, std::filesystem::path> found;
  const auto key = std::make_pair(std::string(family), bold);
  if (auto it = found.find(key); it != found.end()) return it->second;
  std::filesystem::path path = Match(family, bold);
  if (path.empty()) {
    log::Warning("[render] fontconfig finds no font '{}'{}; using {}", family, bold ? " (bold)" : "",
                 fallback.string());
    path = fallback;
  } else {
    log::Info("[render] font '{}'{}: {}", family, bold ? " (bold)" : "", path.string());
  }
  return found[key] = path;
}

}  // namespace bf::gfx
