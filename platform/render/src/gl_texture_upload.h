#pragma once
// Creating and refreshing GL textures from CPU images.
#include <memory>

#include "bf/render/font.h"
#include "bf/render/image.h"
#include "bf/render/texture.h"

namespace bf::gfx::detail {

// Uploads `image`. With flipRows the top row lands at v = 1 (the engine's bottom-left UV origin);
// without, row 0 is v = 0 (for atlases whose UVs are computed from rows).
Texture UploadTexture(const Image& image, const TextureOptions& options, bool flipRows,
                      std::weak_ptr<void> context);
// Replaces the whole contents of `texture` (same size) with `image`, row 0 at v = 0, or with
// flipRows the top row at v = 1. Mipmaps are not rebuilt: textures refreshed often have none.
void RefreshTexture(const Texture& texture, const Image& image, bool flipRows = false);

// A glyph atlas as a one-channel texture that samples as white with the coverage in alpha, row 0 at v = 0.
Texture UploadAtlas(const GlyphAtlas& atlas, std::weak_ptr<void> context);
// Sends the atlas's rows in use to its texture (made by UploadAtlas).
void RefreshAtlas(const Texture& texture, const GlyphAtlas& atlas);

}  // namespace bf::gfx::detail
