#pragma once
// One font file at one pixel size: FreeType glyph metrics plus a glyph atlas filled on demand.
// Needs no GL (text is measured headless); the device uploads the atlas when text is drawn.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "bf/base/expected.h"
#include "bf/render/image.h"
#include "bf/render/texture.h"

namespace bf::gfx {

struct Glyph {
  float advance = 0.0f;  // pixels to the next pen position
  int bearingX = 0;      // pixels from the pen to the bitmap's left edge
  int bearingY = 0;      // pixels from the baseline up to the bitmap's top edge
  int width = 0;         // bitmap size in pixels (0 for blanks)
  int height = 0;
  int atlasX = 0;  // bitmap position in the atlas, top-left, in pixels
  int atlasY = 0;
  bool inAtlas = false;  // false for blanks and when the atlas was full
};

class Font {
 public:
  // Opens `path` (TrueType/OpenType) at `pixelSize` pixels per em.
  static Expected<std::unique_ptr<Font>> Open(const std::filesystem::path& path, int pixelSize);
  // Only Open can make the key, so fonts always come from Open.
  class Key {
    friend class Font;
    Key() = default;
  };
  explicit Font(Key);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::filesystem::path& path() const { return path_; }
  int pixelSize() const { return pixelSize_; }
  float lineHeight() const { return lineHeight_; }  // baseline to baseline, pixels
  float ascender() const { return ascender_; }      // baseline to the top of tall glyphs, pixels
  float descender() const { return descender_; }    // baseline to the bottom, pixels (positive)

  // Metrics of a code point, rasterised into the atlas on first use; nullptr when the font has
  // no glyph for it. The pointer stays valid while the font lives.
  const Glyph* GetGlyph(char32_t codePoint);
  bool HasGlyph(char32_t codePoint) const;
  // Kerning adjustment between two code points in pixels (usually negative or 0).
  float Kerning(char32_t left, char32_t right) const;

  // The atlas: white RGB, coverage in alpha; row 0 is v = 0. Grows its version when glyphs are added.
  const Image& atlas() const { return atlas_; }
  uint64_t atlasVersion() const { return atlasVersion_; }

  // For the device: the uploaded copy of the atlas and the version it holds.
  struct GpuAtlas {
    Texture texture;
    uint64_t version = 0;
    const void* owner = nullptr;  // the device whose context holds `texture`
  };
  GpuAtlas& gpuAtlas() const { return gpuAtlas_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
  int pixelSize_ = 0;
  float lineHeight_ = 0.0f, ascender_ = 0.0f, descender_ = 0.0f;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Image atlas_;
  uint64_t atlasVersion_ = 1;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;  // shelf packer cursor
  bool warnedFull_ = false;
  mutable GpuAtlas gpuAtlas_;
};

}  // namespace bf::gfx
