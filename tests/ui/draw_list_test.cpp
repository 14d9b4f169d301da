/*
 * Builds small trees of UI objects, lays them out and checks the draw list meant for the renderer:
 * order, colour, clip, turn, and the wrapping and size of text. The fixture tests set fields on
 * components, run ui->Layout() or a whole Frame(), then read ui->drawList(), laying out again
 * after a change before the next read. Raycasts check that pointer hits follow the same mask as
 * drawing. The text cases rest on the fallback measurer's fixed widths, so their expected sizes
 * can be worked out by hand.
 */
#include "bf/base/log.h"
#include "bf/ui/rect_mask.h"
#include "bf/ui/text_measurer.h"
#include "ui_fixture.h"

namespace bf::ui::test {
namespace {

class DrawList : public UiTest {};

TEST_F(DrawList, GroupAlphaMultipliesDownTheTree) {
  struct Case {
    const char* name;
    float outer, inner;
    bool innerIgnoresParents;
    float imageAlpha;
    float expected;
  };
  const Case cases[] = {
      {"nested groups multiply", 0.5f, 0.5f, false, 0.8f, 0.2f},
      {"a group ignoring its parents starts afresh", 0.5f, 0.5f, true, 0.8f, 0.4f},
      {"no fading", 1.f, 1.f, false, 1.f, 1.f},
  };
  GameObject& outer = MakeRect("outer", *canvas, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  GameObject& inner = MakeRect("inner", outer, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  auto* outerGroup = outer.AddComponent<CanvasGroup>();
  auto* innerGroup = inner.AddComponent<CanvasGroup>();
  Image* image = MakeImage("img", inner, {700, 400}).GetComponent<Image>();
  for (const Case& c : cases) {
    outerGroup->alpha = c.outer;
    innerGroup->alpha = c.inner;
    // The flag sits on the inner group, so the outer 0.5 drops out: 0.5 x 0.8 = 0.4 instead of 0.5
    // x 0.5 x 0.8 = 0.2.
    innerGroup->ignoreParentGroups = c.innerIgnoresParents;
    image->color = {1.f, 0.5f, 0.25f, c.imageAlpha};
    ui->Layout();
    // Only the image draws; the two group rectangles add no items of their own.
    ASSERT_EQ(ui->drawList().size(), 1u) << c.name;
    const glm::vec4 got = ui->drawList()[0].color;
    EXPECT_NEAR(got.w, c.expected, 1e-5f) << c.name;
    EXPECT_EQ(glm::vec3(got), glm::vec3(1.f, 0.5f, 0.25f)) << c.name << ": only alpha fades";
  }
  outerGroup->alpha = 0.f;
  ui->Layout();
  EXPECT_TRUE(ui->drawList().empty()) << "fully faded graphics are not sent to the renderer";
}

TEST_F(DrawList, ItemsComeBackToFrontAcrossCanvases) {
  // Made before the images below, so creation order alone would put it first; its sorting order of
  // 10 moves it to the end of the list.
  GameObject& top = MakeCanvas("Popup", 10);
  MakeImage("popupBg", top, {700, 400});
  GameObject& a = MakeImage("a", *canvas, {100, 100});
  MakeImage("a.child", a, {10, 10});
  MakeImage("b", *canvas, {300, 100});
  ui->Layout();
  std::vector<std::string> order;
  for (const UiDrawItem& item : ui->drawList()) order.push_back(world.FindObject(item.objectId)->name());
  EXPECT_EQ(order, (std::vector<std::string>{"a", "a.child", "b", "popupBg"}));
  EXPECT_EQ(ui->drawList().back().sortingOrder, 10);
}

TEST_F(DrawList, TextIsWrappedAndFittedWithTheMeasurer) {
  // The fallback measurer: 0.55 em per character, 1.2 em per line.
  GameObject& label = MakeImage("label", *canvas, {700, 400}, {100, 60});
  // With the image off, the text is the label's only item.
  label.GetComponent<Image>()->SetEnabled(false);
  Text* text = label.AddComponent<Text>();
  text->fontSize = 20;  // 11 pixels per character
  text->text = "hello world foo";
  ui->Layout();
  ASSERT_EQ(ui->drawList().size(), 1u);
  // At 11 px a character, "hello world" takes 121 px and breaks at 100, while "world foo" takes 99
  // and stays whole.
  EXPECT_EQ(ui->drawList()[0].lines, (std::vector<std::string>{"hello", "world foo"}));
  EXPECT_FLOAT_EQ(ui->drawList()[0].lineHeightPx, 24.f);

  text->wrap = false;
  ui->Layout();
  EXPECT_EQ(ui->drawList()[0].lines, (std::vector<std::string>{"hello world foo"}));

  // Best fit: the largest size at which 10 characters fit 100 units wide and one line 60 high.
  text->text = "abcdefghij";
  // The height alone would allow 60 / 1.2 = 50, so the width decides: 100 / (0.55 x 10) = 18.18,
  // which comes out as 18.
  text->bestFit = true;
  ui->Layout();
  EXPECT_FLOAT_EQ(ui->drawList()[0].fontSizePx, 18.f);  // 0.55 * 18 * 10 = 99
  Application::SetScreenSize(2800, 1600);
  ui->Layout();
  EXPECT_FLOAT_EQ(ui->drawList()[0].fontSizePx, 36.f)
      << "sizes are in canvas units and scale with the screen";
  EXPECT_FLOAT_EQ(ui->drawList()[0].rect.width, 200.f);
}

TEST(TextMeasurerTest, CountsCodePointsNotBytes) {
  EXPECT_EQ(CountCodePoints("abc"), 3u);
  EXPECT_EQ(CountCodePoints("caf\xC3\xA9"), 4u);   // é is two bytes
  EXPECT_EQ(CountCodePoints("\xEF\x80\x93"), 1u);  // a Font Awesome icon, three bytes
  FallbackTextMeasurer m;
  // Four code points x 0.55 x 10 = 22; counting the five bytes would give 27.5.
  EXPECT_FLOAT_EQ(m.LineWidth("DejaVuSans", 10.f, "caf\xC3\xA9"), 22.f);
}

TEST_F(DrawList, AnUnknownFontIsReportedAndReplaced) {
  Text* text = MakeImage("label", *canvas, {700, 400}).AddComponent<Text>();
  text->font = "Arial";
  log::SetMuted(true);
  log::Capture capture;
  Frame();
  log::SetMuted(false);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown font 'Arial'"));
  // The component's own field is rewritten, not just the font used for drawing.
  EXPECT_EQ(text->font, "DejaVuSans");
}

}  // namespace
}  // namespace bf::ui::test

namespace bf::ui::test {
namespace {

TEST_F(DrawList, ARectMaskClipsItsSubtree) {
  GameObject& frame = MakeRect("frame", *canvas, {{0, 1}, {0, 1}, {0, 1}, {100, -100}, {200, 100}});
  frame.AddComponent<RectMask2D>();
  // Centred at (200, 150) on screen, a width of 400 spans x 0 to 400, past the mask's 100 to 300.
  GameObject& wide = MakeImage("wide", frame, {100, 50}, {400, 50});  // sticks out both sides
  wide.AddComponent<Probe>();
  ui->Layout();
  ASSERT_EQ(ui->drawList().size(), 1u);
  EXPECT_EQ(ui->drawList()[0].rect, (UiRect{0, 125, 400, 50}));
  EXPECT_EQ(ui->drawList()[0].clip, (UiRect{100, 100, 200, 100}));
  EXPECT_EQ(ui->events().Raycast({150, 150}), &wide);
  EXPECT_EQ(ui->events().Raycast({50, 150}), nullptr) << "outside the mask";
  frame.GetComponent<RectMask2D>()->SetEnabled(false);
  ui->Layout();
  EXPECT_EQ(ui->events().Raycast({50, 150}), &wide);
}

}  // namespace
}  // namespace bf::ui::test

namespace bf::ui::test {
namespace {

TEST_F(DrawList, ImagesCarryTheirObjectsTurnTextsDoNot) {
  GameObject& spinner = MakeImage("spinner", *canvas, {700, 400});
  spinner.AddComponent<Text>()->text = "x";
  for (const float degrees : {0.f, 30.f, -120.f, 170.f}) {
    spinner.transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    ui->Layout();
    // Image and Text on one object give two items, the image first.
    ASSERT_EQ(ui->drawList().size(), 2u);
    EXPECT_NEAR(ui->drawList()[0].rotationDegrees, degrees, 1e-3f) << "the image";
    EXPECT_EQ(ui->drawList()[1].rotationDegrees, 0.f) << "the text stays level";
  }
}

}  // namespace
}  // namespace bf::ui::test
