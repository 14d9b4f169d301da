#pragma once
// One font file at one pixel size: FreeType glyph metrics, and glyph bitmaps packed into an atlas only
// for text that is drawn. Needs no GL (text is measured headless, and measuring makes no atlas); the
// device uploads the atlas when text is drawn.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bf/base/expected.h"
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
  bool inAtlas = false;     // packed: false for blanks, glyphs never drawn, and when the atlas was full
  bool atlasTried = false;  // packing was attempted (it is not retried)
};

// The device's uploaded copy of an atlas and the version it holds.
struct GpuAtlas {
  Texture texture;
  uint64_t version = 0;
  const void* owner = nullptr;  // the device whose context holds `texture`
};

// Glyph bitmaps of one font file at every size it is drawn at, packed on shelves with one byte of
// coverage a pixel (0 none, 255 full). Its size is fixed, so texture coordinates never change, but only the
// rows packed so far are held in memory: a font that is only measured costs none.
struct GlyphAtlas {
  explicit GlyphAtlas(int side) : width(side), height(side) {}
  int width;
  int height;
  std::vector<uint8_t> coverage;  // the first rows() rows, `width` bytes each; the rest are empty
  uint64_t version = 1;           // grows when glyphs are added
  int shelfX = 1, shelfY = 1, shelfHeight = 0;  // shelf packer cursor
  bool warnedFull = false;
  GpuAtlas gpu;

  int rows() const { return width > 0 ? static_cast<int>(coverage.size() / size_t(width)) : 0; }
  uint8_t At(int x, int y) const { return y < rows() ? coverage[size_t(y) * size_t(width) + size_t(x)] : 0; }
};

class Font {
 public:
  // Opens `path` (TrueType/OpenType) at `pixelSize` pixels per em, with an atlas of its own, or packing
  // into `shared` (the atlas of the same file at other sizes).
  static Expected<std::unique_ptr<Font>> Open(const std::filesystem::path& path, int pixelSize,
                                              std::shared_ptr<GlyphAtlas> shared = nullptr);
  // The side of the atlas a font of this size gets by itself, and of one shared by sizes up to 120 px.
  static int AtlasSide(int pixelSize);
  static constexpr int kSharedAtlasSide = 2048;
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

  // Metrics of a code point; nullptr when the font has no glyph for it. The pointer stays valid while the
  // font lives.
  const Glyph* GetGlyph(char32_t codePoint);
  // The same, with its bitmap packed into the atlas (on first use) for drawing.
  const Glyph* GetDrawnGlyph(char32_t codePoint);
  bool HasGlyph(char32_t codePoint) const;
  // Kerning adjustment between two code points in pixels (usually negative or 0).
  float Kerning(char32_t left, char32_t right) const;

  // The atlas (coverage only; drawn as white with that alpha); row 0 is v = 0.
  const GlyphAtlas& atlas() const { return *atlas_; }
  uint64_t atlasVersion() const { return atlas_->version; }
  // For the device: the uploaded copy of the atlas.
  GpuAtlas& gpuAtlas() const { return atlas_->gpu; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
  int pixelSize_ = 0;
  float lineHeight_ = 0.0f, ascender_ = 0.0f, descender_ = 0.0f;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::shared_ptr<GlyphAtlas> atlas_;
};

}  // namespace bf::gfx
