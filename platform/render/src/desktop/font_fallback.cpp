/*
 * Asks fontconfig for the installed fonts that best match a plain sans-serif request, regular or
 * bold, and returns their file paths, best match first. When fontconfig fails at a step, the list
 * comes back empty.
 */
#include "bf/render/font_fallback.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace bf::gfx {

std::vector<std::filesystem::path> FallbackFontFiles(bool bold) {
  std::vector<std::filesystem::path> files;
  std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
  if (!config) return files;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "sans-serif:weight=bold" : "sans-serif")),
      &FcPatternDestroy);
  if (!pattern) return files;
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(
      FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result), &FcFontSetDestroy);
  if (!sorted) return files;
  for (int i = 0; i < sorted->nfont; ++i) {
    // The string belongs to a pattern in the sorted set, so it is copied into a path before the
    // set is freed.
    FcChar8* file = nullptr;
    if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
      files.emplace_back(reinterpret_cast<const char*>(file));
  }
  return files;
}

}  // namespace bf::gfx
