/*
 * Checks the canvas scale factor on its own, then the pixel rectangles that come from anchors,
 * pivot, position and size. The rectangle tests build objects under the fixture's canvas, call
 * ui->Layout() directly instead of running frames, and read screenRect() back. A change to the
 * screen, the scaler or a transform shows in the rectangles after the next Layout(). Expected
 * rectangles count from the top left with y downwards, whereas anchors and anchored positions have
 * y upwards.
 */
#include "ui_fixture.h"

namespace bf::ui::test {
namespace {

struct ScalerCase {
  glm::vec2 screen;
  ScaleMode mode;
  ScreenMatchMode match;
  float matchWidthOrHeight;
  float expected;
};

TEST(CanvasScalerTest, ScaleFactorFollowsTheScreen) {
  // The scale comes from two ratios, width / 1400 and height / 800. Match 0 takes the first, match
  // 1 the second, and values between blend their logarithms: 2800x800 has ratios 2 and 1, so 0.5
  // gives the square root of 2. Expand takes the smaller ratio and Shrink the larger.
  const ScalerCase cases[] = {
      {{1400, 800}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.f},
      {{2800, 1600}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.f},
      {{1920, 1080},
       ScaleMode::ScaleWithScreenSize,
       ScreenMatchMode::MatchWidthOrHeight,
       0.f,
       1920.f / 1400.f},
      {{1920, 1080},
       ScaleMode::ScaleWithScreenSize,
       ScreenMatchMode::MatchWidthOrHeight,
       1.f,
       1080.f / 800.f},
      // Twice as wide, same height: the log-space blend gives the geometric mean.
      {{2800, 800},
       ScaleMode::ScaleWithScreenSize,
       ScreenMatchMode::MatchWidthOrHeight,
       0.5f,
       std::sqrt(2.f)},
      {{2800, 800}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.f, 1.f},
      {{2800, 800}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.f, 2.f},
      {{2800, 800}, ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.5f},
  };
  for (const ScalerCase& c : cases) {
    CanvasScaler s;
    s.uiScaleMode = c.mode;
    s.screenMatchMode = c.match;
    s.matchWidthOrHeight = c.matchWidthOrHeight;
    // Set for each case, but it should show only in the ConstantPixelSize row; the rows that scale
    // with the screen must ignore it.
    s.scaleFactor = 1.5f;
    EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.matchWidthOrHeight;
  }
}

// One layout with its expected rectangle on two canvas heights. An anchor at the middle or the
// bottom gives a different y on the taller canvas, one at the top does not.
struct RectCase {
  const char* name;
  Layout layout;
  UiRect atReference;  // 1400x800, scale 1
  UiRect atTall;       // 1400x1600 matching the width: scale 1, canvas 1400x1600
};

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsPivotPositionAndSizeGiveTopLeftPixelRects) {
  // A size is the span between the anchors plus the size delta: stretched, 1400 - 40 = 1360 by 800
  // - 40 = 760. The pivot point lies at the anchored position from the anchor. For "bottom-right"
  // the right edge is at 1400 - 10 = 1390 and the bottom at 800 - 30 = 770, so the box starts at
  // (1290, 720).
  const RectCase cases[] = {
      {"centred",
       {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}},
       {600, 350, 200, 100},
       {600, 750, 200, 100}},
      // y of anchoredPosition points up: -20 moves the box 20 units down from the top edge.
      {"top-left", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}}, {10, 20, 100, 50}, {10, 20, 100, 50}},
      {"stretched with margins",
       {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}},
       {20, 20, 1360, 760},
       {20, 20, 1360, 1560}},
      {"bottom-right",
       {{1, 0}, {1, 0}, {1, 0}, {-10, 30}, {100, 50}},
       {1290, 720, 100, 50},
       {1290, 1520, 100, 50}},
      {"pivot at bottom-left, moved up",
       {{.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 100}, {50, 50}},
       {700, 250, 50, 50},
       {700, 650, 50, 50}},
  };
  // The same objects are laid out again on each screen below, so a rectangle left over from the
  // previous screen would show up as a mismatch.
  std::vector<RectTransform*> rts;
  for (const RectCase& c : cases)
    rts.push_back(MakeRect(c.name, *canvas, c.layout).GetComponent<RectTransform>());

  // The member pointer chooses which column of the rectangle table holds for this screen.
  struct Screen {
    glm::vec2 size;
    float match;
    float scale;
    UiRect RectCase::*expected;
  };
  // 2800x1600 doubles both ratios, so the canvas keeps its 1400x800 units and the first column
  // holds, times 2. 1400x1600 matched to the width keeps scale 1 and makes the canvas itself
  // taller.
  const Screen screens[] = {{{1400, 800}, 0.5f, 1.f, &RectCase::atReference},
                            {{2800, 1600}, 0.5f, 2.f, &RectCase::atReference},
                            {{1400, 1600}, 0.f, 1.f, &RectCase::atTall}};
  for (const Screen& s : screens) {
    Application::SetScreenSize(static_cast<int>(s.size.x), static_cast<int>(s.size.y));
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = s.match;
    ui->Layout();
    for (size_t i = 0; i < std::size(cases); ++i) {
      const UiRect e = cases[i].*s.expected;
      const UiRect want{e.x * s.scale, e.y * s.scale, e.width * s.scale, e.height * s.scale};
      const UiRect& got = rts[i]->screenRect();
      EXPECT_NEAR(got.x, want.x, 1e-3f) << cases[i].name << " at " << s.size.x << "x" << s.size.y;
      EXPECT_NEAR(got.y, want.y, 1e-3f) << cases[i].name << " at " << s.size.x << "x" << s.size.y;
      EXPECT_NEAR(got.width, want.width, 1e-3f) << cases[i].name << " at " << s.size.x << "x" << s.size.y;
      EXPECT_NEAR(got.height, want.height, 1e-3f) << cases[i].name << " at " << s.size.x << "x" << s.size.y;
    }
  }
}

TEST_F(RectLayout, ChildrenAnchorToTheirParentAndFollowItsScale) {
  GameObject& panel = MakeRect("panel", *canvas, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}});
  // Left half of the panel, inset 5 units on each side.
  GameObject& half = MakeRect("half", panel, {{0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {-10, -10}});
  // A 20x20 box 10 units in from the panel's top-right corner.
  GameObject& corner = MakeRect("corner", panel, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}});
  ui->Layout();
  // The panel covers 600..800 by 350..450. Its left half is 100x100 at (600, 350), and a delta of
  // -10 about a centred pivot takes 5 off each side. The corner box ends 10 units inside the
  // panel's top right, at (790, 360), and is 20 wide, so it starts at x = 770.
  EXPECT_EQ(half.GetComponent<RectTransform>()->screenRect(), (UiRect{605, 355, 90, 90}));
  EXPECT_EQ(corner.GetComponent<RectTransform>()->screenRect(), (UiRect{770, 360, 20, 20}));

  panel.transform().SetLocalScale({2, 2, 1});  // grows about the panel's pivot, children with it
  ui->Layout();
  // Distances from the panel's pivot at (700, 400) double: the corner box started 70 right and 40
  // above it, and now starts 140 right and 80 above, at (840, 320).
  EXPECT_EQ(panel.GetComponent<RectTransform>()->screenRect(), (UiRect{500, 300, 400, 200}));
  EXPECT_EQ(half.GetComponent<RectTransform>()->screenRect(), (UiRect{510, 310, 180, 180}));
  EXPECT_EQ(corner.GetComponent<RectTransform>()->screenRect(), (UiRect{840, 320, 40, 40}));
}

TEST_F(RectLayout, OnlyObjectsUnderAVisibleCanvasAreLaidOut) {
  GameObject& box = MakeRect("box", *canvas, {});
  // Created without a parent, so there is no canvas above it to lay it out.
  GameObject& stray = world.CreateObject("stray");
  auto* strayRect = stray.AddComponent<RectTransform>();
  ui->Layout();
  EXPECT_TRUE(box.GetComponent<RectTransform>()->laidOut());
  EXPECT_FALSE(strayRect->laidOut());
  // The box was laid out a moment ago; switching its canvas off must clear that state at the next
  // Layout() and not leave the old rectangle readable.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  ui->Layout();
  EXPECT_FALSE(box.GetComponent<RectTransform>()->laidOut()) << "a hidden layer forgets its rectangles";
  EXPECT_FALSE(ui->ScreenRectOf(box).has_value());
}

}  // namespace
}  // namespace bf::ui::test
