/*
 * Turns the UI's draw items into calls on a gfx::Overlay, in list order. AppendUiOverlay puts each
 * item inside its own clip rectangle and passes it to AddImage or AddText. Images are looked up in
 * the sprite cache, and their fill and slicing settings are translated into the renderer's own
 * types. Text arrives already broken into lines and is only aligned and spaced here.
 */
#include "bf/graphics/ui_overlay.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "bf/graphics/freetype_text_measurer.h"
#include "bf/graphics/sprite_cache.h"
#include "bf/render/text_layout.h"

namespace bf {
namespace {

gfx::Rect ToRect(const ui::UiRect& r) {
  return {r.x, r.y, r.width, r.height};
}

// The meaning of `origin` depends on the method: 1 is the right for horizontal fills and the top
// for vertical ones, and other values give the left or the bottom. Radial fills use 0 to 3 for
// bottom, right, top and left; the clamp turns 7 into left.
gfx::FillOrigin ToFillOrigin(ui::FillMethod method, int origin) {
  switch (method) {
    case ui::FillMethod::Horizontal:
      return origin == 1 ? gfx::FillOrigin::Right : gfx::FillOrigin::Left;
    case ui::FillMethod::Vertical:
      return origin == 1 ? gfx::FillOrigin::Top : gfx::FillOrigin::Bottom;
    case ui::FillMethod::Radial360:
      break;
  }
  static constexpr gfx::FillOrigin kRadial[4] = {gfx::FillOrigin::Bottom, gfx::FillOrigin::Right,
                                                 gfx::FillOrigin::Top, gfx::FillOrigin::Left};
  return kRadial[std::clamp(origin, 0, 3)];
}

gfx::FillMethod ToFillMethod(ui::FillMethod method) {
  switch (method) {
    case ui::FillMethod::Horizontal:
      return gfx::FillMethod::Horizontal;
    case ui::FillMethod::Vertical:
      return gfx::FillMethod::Vertical;
    case ui::FillMethod::Radial360:
      return gfx::FillMethod::Radial360;
  }
  // Reached only by a value that the switch does not name.
  return gfx::FillMethod::Horizontal;
}

// The largest rect of the sprite's aspect centred in `rect`.
gfx::Rect FitAspect(const gfx::Rect& rect, glm::ivec2 size) {
  // Guards the divisions below; SizeOf reports 0 x 0 for a missing sprite.
  if (size.x <= 0 || size.y <= 0 || rect.width <= 0.f || rect.height <= 0.f) return rect;
  const float aspect = float(size.x) / float(size.y);
  gfx::Rect out = rect;
  // A square sprite in a 200 x 100 rect has 2 > 1, so the width becomes 100 and x moves right by
  // 50.
  if (rect.width / rect.height > aspect) {
    out.width = rect.height * aspect;
    out.x += (rect.width - out.width) * 0.5f;
  } else {
    out.height = rect.width / aspect;
    out.y += (rect.height - out.height) * 0.5f;
  }
  return out;
}

void AddImage(const ui::UiDrawItem& item, gfx::Overlay& overlay, SpriteCache& sprites) {
  static const gfx::Sprite kPlain{};  // no texture: a solid colour, still sliced or filled by shape
  // An empty name and a sprite that failed to load both give null here, and both are drawn as a
  // plain shape in the item's colour.
  const gfx::Sprite* sprite = item.sprite.empty() ? nullptr : sprites.Find(item.sprite);
  gfx::SpriteStyle style;
  switch (item.imageType) {
    case ui::ImageType::Simple:
      style.mode = gfx::SpriteDrawMode::Simple;
      break;
    case ui::ImageType::Sliced:
      // Without borders a sliced image is stretched whole, as a simple one.
      style.mode = sprite && sprite->border != glm::vec4(0.f) ? gfx::SpriteDrawMode::Sliced
                                                              : gfx::SpriteDrawMode::Simple;
      // The floor of 0.01 prevents a division by zero. A canvas scale of 2 with a multiplier of 4
      // draws the borders at half size.
      style.borderScale = item.canvasScale / std::max(item.pixelsPerUnitMultiplier, 0.01f);
      break;
    case ui::ImageType::Filled:
      style.mode = gfx::SpriteDrawMode::Filled;
      style.fillMethod = ToFillMethod(item.fillMethod);
      style.fillOrigin = ToFillOrigin(item.fillMethod, item.fillOrigin);
      style.fillAmount = item.fillAmount;
      style.fillClockwise = item.fillClockwise;
      break;
  }
  gfx::Rect rect = ToRect(item.rect);
  // Tests the mode chosen above, not the item's type, so a sliced image without borders can still
  // keep its aspect.
  if (sprite && item.preserveAspect && style.mode != gfx::SpriteDrawMode::Sliced)
    rect = FitAspect(rect, sprites.SizeOf(item.sprite));
  overlay.DrawSprite(rect, sprite ? *sprite : kPlain, style, item.color,
                     {item.rotationDegrees, {0.5f, 0.5f}});
}

// Left anchors take the default branch. Together with Vertical this splits one anchor in two:
// MiddleRight becomes Right and Middle.
gfx::HorizontalAlign Horizontal(ui::TextAnchor a) {
  switch (a) {
    case ui::TextAnchor::UpperCenter:
    case ui::TextAnchor::MiddleCenter:
    case ui::TextAnchor::LowerCenter:
      return gfx::HorizontalAlign::Centre;
    case ui::TextAnchor::UpperRight:
    case ui::TextAnchor::MiddleRight:
    case ui::TextAnchor::LowerRight:
      return gfx::HorizontalAlign::Right;
    default:
      return gfx::HorizontalAlign::Left;
  }
}

// Upper anchors take the default branch.
gfx::VerticalAlign Vertical(ui::TextAnchor a) {
  switch (a) {
    case ui::TextAnchor::MiddleLeft:
    case ui::TextAnchor::MiddleCenter:
    case ui::TextAnchor::MiddleRight:
      return gfx::VerticalAlign::Middle;
    case ui::TextAnchor::LowerLeft:
    case ui::TextAnchor::LowerCenter:
    case ui::TextAnchor::LowerRight:
      return gfx::VerticalAlign::Bottom;
    default:
      return gfx::VerticalAlign::Top;
  }
}

void AddText(const ui::UiDrawItem& item, gfx::Overlay& overlay, gfx::FontLibrary& fonts) {
  if (item.lines.empty()) return;
  gfx::Font* font = fonts.Get(UiFontPath(item.font), UiFontPixels(item.fontSizePx));
  if (!font) return;
  std::string joined;
  // The layout call takes a single string. Empty lines keep their place: "a", "" and "b" become
  // "a\n\nb".
  for (size_t i = 0; i < item.lines.size(); ++i) {
    if (i) joined += '\n';
    joined += item.lines[i];
  }
  gfx::TextSettings settings;
  settings.horizontal = Horizontal(item.alignment);
  settings.vertical = Vertical(item.alignment);
  settings.wrap = false;  // the UI layout already chose the line breaks
  // The setting is a multiple of the font's own line height, so 30 px wanted from a font of 24
  // gives 1.25. A font that reports no height falls back to 1 rather than dividing by zero.
  settings.lineSpacing = font->lineHeight() > 0.f ? item.lineHeightPx / font->lineHeight() : 1.f;
  const gfx::TextLayout layout =
      gfx::LayoutText(*font, joined, {item.rect.width, item.rect.height}, settings);
  // The layout was given just the rect's size, so its position is added here.
  overlay.DrawText(layout, {item.rect.x, item.rect.y}, item.color);
}

}  // namespace

void AppendUiOverlay(const std::vector<ui::UiDrawItem>& items, gfx::Overlay& overlay, SpriteCache& sprites,
                     gfx::FontLibrary& fonts) {
  for (const ui::UiDrawItem& item : items) {
    // Skipped before the push, so every PushClip keeps its matching PopClip.
    if (item.clip.empty()) continue;
    overlay.PushClip(ToRect(item.clip));
    if (item.kind == ui::UiDrawKind::Image) {
      AddImage(item, overlay, sprites);
    } else {
      AddText(item, overlay, fonts);
    }
    overlay.PopClip();
  }
}

}  // namespace bf
