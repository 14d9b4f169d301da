#pragma once
// Turns the UI toolkit's draw list into the renderer's 2D overlay: images as quads or sprites
// (simple, nine-sliced, filled), texts as glyph runs in the line breaks the layout chose.
#include <memory>
#include <vector>

#include "bf/render/font_library.h"
#include "bf/render/overlay.h"
#include "bf/ui/draw_item.h"

namespace bf {

class SpriteCache;

// Appends `items` (back to front) to `overlay`. Sprites come from `sprites`, fonts from `fonts`;
// both must outlive the frame that draws the overlay.
void AppendUiOverlay(const std::vector<ui::UiDrawItem>& items, gfx::Overlay& overlay, SpriteCache& sprites,
                     gfx::FontLibrary& fonts);

}  // namespace bf
