/*
 * Loads one font file at one pixel size through FreeType and hands out glyph metrics, kerning and
 * coverage pixels. Open builds the face and takes a shared atlas or creates its own. GetGlyph
 * measures a character and caches it; GetDrawnGlyph builds on that and copies the bitmap into the
 * atlas the first time it is asked for, so measuring text takes no atlas space. Fonts on one atlas
 * share its packing position and its single full warning.
 */
#include "bf/render/font.h"

#include "bf/base/log.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace bf::gfx {
namespace {

// One FreeType library for all fonts alive at a time.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
  // Held weakly, so the library closes with the last font that uses it and the next font opened
  // starts a new one.
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (auto lib = shared.lock()) return lib;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) return nullptr;
  std::shared_ptr<FT_LibraryRec_> lib(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  shared = lib;
  return lib;
}

}  // namespace

// Doubles from 256 until sixteen padded glyphs fit side by side, up to 4096: 32 px needs 16 * 34 =
// 544 and gives 1024.
int Font::AtlasSide(int pixelSize) {
  // Room for a few hundred glyphs: Latin text plus a handful of icons at that size.
  int side = 256;
  while (side < 16 * (pixelSize + 2) && side < 4096) side *= 2;
  return side;
}

struct Font::Impl {
  std::shared_ptr<FT_LibraryRec_> library;
  FT_Face face = nullptr;
  // The face must go before its library: this body runs before the members are destroyed, so the
  // library reference is still held here.
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

Expected<std::unique_ptr<Font>> Font::Open(const std::filesystem::path& path, int pixelSize,
                                           std::shared_ptr<GlyphAtlas> shared) {
  if (pixelSize <= 0 || pixelSize > 512)
    return Unexpected(fmt::format("{}: pixel size {} is out of range 1..512", path.string(), pixelSize));
  auto impl = std::make_unique<Impl>();
  impl->library = SharedLibrary();
  if (!impl->library) return Unexpected("FreeType failed to initialise");
  if (FT_New_Face(impl->library.get(), path.c_str(), 0, &impl->face) != 0) {
    return Unexpected(fmt::format("{}: cannot open font file", path.string()));
  }
  if (FT_Set_Pixel_Sizes(impl->face, 0, FT_UInt(pixelSize)) != 0) {
    return Unexpected(fmt::format("{}: cannot use pixel size {}", path.string(), pixelSize));
  }
  auto font = std::make_unique<Font>(Key{});
  // FreeType gives these in 1/64 pixel, so a height of 1216 means 19 pixels. The descender is
  // negative below the baseline and is stored with its sign turned.
  const FT_Size_Metrics& m = impl->face->size->metrics;
  font->lineHeight_ = float(m.height) / 64.0f;
  font->ascender_ = float(m.ascender) / 64.0f;
  font->descender_ = -float(m.descender) / 64.0f;
  font->impl_ = std::move(impl);
  font->path_ = path;
  font->pixelSize_ = pixelSize;
  font->atlas_ = shared ? std::move(shared) : std::make_shared<GlyphAtlas>(AtlasSide(pixelSize));
  return font;
}

Font::Font(Key) {}
Font::~Font() = default;

bool Font::HasGlyph(char32_t codePoint) const {
  return FT_Get_Char_Index(impl_->face, codePoint) != 0;
}

float Font::Kerning(char32_t left, char32_t right) const {
  FT_Face face = impl_->face;
  if (!FT_HAS_KERNING(face)) return 0.0f;
  FT_Vector delta{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                 &delta);
  return float(delta.x) / 64.0f;
}

// Returns nullptr when the font lacks the character or cannot render it; that result is not
// cached, so the lookup runs again on the next call.
const Glyph* Font::GetGlyph(char32_t codePoint) {
  if (const auto it = glyphs_.find(codePoint); it != glyphs_.end()) return &it->second;
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  // Rendered for the bitmap's exact box; the bitmap itself is kept only when the glyph is drawn.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  Glyph g;
  g.advance = float(slot->advance.x) / 64.0f;
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  g.width = int(slot->bitmap.width);
  g.height = int(slot->bitmap.rows);
  return &glyphs_.emplace(codePoint, g).first->second;
}

const Glyph* Font::GetDrawnGlyph(char32_t codePoint) {
  const Glyph* found = GetGlyph(codePoint);
  if (found == nullptr || found->atlasTried) return found;
  Glyph& g = glyphs_.at(codePoint);
  // Set before the attempt, so an empty glyph such as a space, or one that does not fit, is tried
  // only once.
  g.atlasTried = true;
  if (g.width <= 0 || g.height <= 0) return &g;
  FT_Face face = impl_->face;
  // The face's slot holds only the glyph loaded last, so the bitmap is rendered again here.
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_RENDER) != 0) return &g;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  GlyphAtlas& atlas = *atlas_;
  // Shelf packing with a pixel of padding so linear filtering never bleeds between glyphs.
  if (atlas.shelfX + g.width + 1 > atlas.width) {
    atlas.shelfX = 1;
    atlas.shelfY += atlas.shelfHeight + 1;
    atlas.shelfHeight = 0;
  }
  if (atlas.shelfY + g.height + 1 <= atlas.height && g.width + 2 <= atlas.width) {
    g.atlasX = atlas.shelfX;
    g.atlasY = atlas.shelfY;
    g.inAtlas = true;
    // The rows in use grow by half again at a time, so packing a screenful of text copies little.
    const size_t needed = size_t(g.atlasY + g.height + 1) * size_t(atlas.width);
    if (atlas.coverage.size() < needed) {
      atlas.coverage.reserve(std::max(needed, atlas.coverage.capacity() * 3 / 2));
      atlas.coverage.resize(needed, 0);
    }
    for (int y = 0; y < g.height; ++y) {
      // Mono bitmaps pack eight pixels to a byte, leftmost in the top bit: x = 10 is in byte 1,
      // shifted right by 5. Pitch is the byte step between rows and can exceed the width.
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      uint8_t* out = &atlas.coverage[size_t(g.atlasY + y) * size_t(atlas.width) + size_t(g.atlasX)];
      for (int x = 0; x < g.width; ++x)
        out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
    }
    atlas.shelfX += g.width + 1;
    atlas.shelfHeight = std::max(atlas.shelfHeight, g.height);
    ++atlas.version;
  } else if (!atlas.warnedFull) {
    atlas.warnedFull = true;
    log::Warning("[render] glyph atlas of {} is full at {} px; further new glyphs are not drawn",
                 path_.string(), pixelSize_);
  }
  return &g;
}

}  // namespace bf::gfx
