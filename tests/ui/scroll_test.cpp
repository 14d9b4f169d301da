/*
 * Moves a vertical list inside a viewport by direct scrolling, swipe, wheel and normalized
 * position, and checks where the content ends up, what is drawn and which button gets the press.
 * The content is 1000 units high in a 300 unit view, so its anchoredPosition.y runs from 0 at the
 * top to 700 at the end. ScrollBy and the normalized setter move the content at once, while
 * pointer and wheel events need a frame and screen rectangles need a layout. The canvas scale is
 * 1, so pixels and units are the same.
 */
#include "bf/ui/button_lookup.h"
#include "bf/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace bf::ui::test {
namespace {

// A 400x300 viewport at pixels (500..900, 250..550) with a vertical list pinned to its top.
class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = &MakeImage("view", *canvas, {700, 400}, {400, 300});
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The anchors span the view's width but meet at its top edge, so a width delta of 0 means full
    // width and the height delta is the whole height. With the pivot at the top, a change of
    // height moves only the lower end.
    contentObject = &MakeRect("content", *view, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1000}});
    content = contentObject->GetComponent<RectTransform>();
    scroll->content = content;
  }
  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  GameObject* contentObject = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DraggingIsClampedToTheContentBounds) {
  struct Case {
    const char* name;
    float contentHeight;
    glm::vec2 dragPixels;  // screen direction: negative y is a finger moving up
    float expectedY;       // anchoredPosition.y afterwards (up is positive)
  };
  // The furthest position is the content height less the 300 of the view: 1000 gives 700, and 200
  // gives 0 because the list fits. A finger moving by -200 on the screen gives +200, as anchored y
  // points up.
  const Case cases[] = {
      {"finger up scrolls the list up", 1000, {0, -200}, 200},
      {"stops at the end of the list", 1000, {0, -5000}, 700},
      {"cannot pull the top down", 1000, {0, 80}, 0},
      {"horizontal is locked", 1000, {300, -100}, 100},
      {"a short list does not move", 200, {0, -150}, 0},
  };
  for (const Case& c : cases) {
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {0, c.contentHeight};
    // Laid out before scrolling so that the limits rest on this case's height and not on the
    // previous one's.
    ui->Layout();
    scroll->ScrollBy(c.dragPixels);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, c.expectedY) << c.name;
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.f) << c.name;
    ui->Layout();
    // The view's top edge is at 250; content scrolled up by 200 starts at 50, above the view.
    EXPECT_FLOAT_EQ(content->screenRect().y, 250.f - c.expectedY) << c.name << ": the layout agrees";
  }
}

TEST_F(ScrollTest, ContentShrinkingBelowTheViewIsPulledBack) {
  content->anchoredPosition = {0, 700};
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700.f);
  // The limit falls from 1000 - 300 = 700 to 500 - 300 = 200. The next frame must apply it without
  // a drag or a scroll.
  content->sizeDelta = {0, 500};  // items removed: the end of the list moved up
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200.f);
}

TEST_F(ScrollTest, ASwipeOverAButtonScrollsInsteadOfClicking) {
  GameObject& receiverObject = MakeReceiver();
  Button& item = MakeButton("item", *contentObject, {200, 150});  // centre at (700, 400)
  item.onClick = {Call(receiverObject, "Hit")};
  Frame();
  // The swipe plays out over later frames: 0.1 s is 6 frames at 60 a second, so the ten below let
  // it finish, which busy() confirms.
  ASSERT_TRUE(Swipe(world, 700, 400, 700, 300, 0.1f));
  Frame(10);
  EXPECT_FALSE(ui->events().busy());
  EXPECT_NEAR(content->anchoredPosition.y, 100.f, 1e-3f) << "content follows the finger exactly";
  EXPECT_TRUE(Calls().empty()) << "the drag cancelled the click";

  TapAt(world, 700, 300);  // the item moved up by 100 pixels
  Frame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"hit"}));
}

TEST_F(ScrollTest, ChildrenAreClippedToTheViewportInTheDrawList) {
  // Centred 900 units down the content and 100 high, the row covers 1100..1200 on the screen,
  // below the view's end at 550. Scrolled by 700 it covers 400..500 and is inside.
  GameObject& row = MakeImage("row", *contentObject, {200, 900});
  (void)row;
  ui->Layout();
  const auto& items = ui->drawList();
  // The content object has no image of its own, so the view's image is the one item left.
  ASSERT_EQ(items.size(), 1u) << "the row far below the viewport is not drawn at all";
  EXPECT_EQ(items[0].objectId, view->id());
  content->anchoredPosition = {0, 700};
  ui->Layout();
  ASSERT_EQ(ui->drawList().size(), 2u);
  EXPECT_EQ(ui->drawList()[1].clip, (UiRect{500, 250, 400, 300}));
}

}  // namespace
}  // namespace bf::ui::test

namespace bf::ui::test {
namespace {

TEST_F(ScrollTest, TheWheelAndNormalizedPositionsMoveTheContent) {
  ui->Layout();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f) << "a list pinned to its top starts at the top";
  // A negative notch raises anchoredPosition.y, by kWheelPixels for each notch.
  ui->events().Scroll({700, 400}, {0, -2});  // two notches towards the user: further down the list
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 2 * ScrollRect::kWheelPixels);
  ui->events().Scroll({100, 100}, {0, -2});  // not over the list
  Frame();
  // Unchanged from the check above: a wheel event counts only with the pointer over the list.
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 2 * ScrollRect::kWheelPixels);

  scroll->SetVerticalNormalizedPosition(0.f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700.f) << "0 is the bottom end";
  // The normalized position runs against anchoredPosition.y: y = (1 - n) * 700, so 1 gives 0, 0.5
  // gives 350 and 0 gives 700.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 350.f);
  ui->Layout();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollTest, PressByIdTapsTheVisiblePartOfAHalfHiddenButton) {
  GameObject& receiverObject = MakeReceiver();
  // Centre at (700, 550), the viewport's bottom edge: only its upper half shows.
  Button& item = MakeButton("btn_Row", *contentObject, {200, 300});
  item.onClick = {Call(receiverObject, "Hit")};
  Frame();
  EXPECT_EQ(PressById(world, "btn_Row"), "");
  Frame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"hit"}));
  // Moves the button itself, not the list: its centre goes to 250 + 700 = 950 on the screen.
  // PressById must then return a reason instead of pressing something hidden.
  item.gameObject().GetComponent<RectTransform>()->anchoredPosition = {200, -700};  // wholly below the view
  Frame();
  EXPECT_NE(PressById(world, "btn_Row").find("no visible area"), std::string::npos);
}

}  // namespace
}  // namespace bf::ui::test
