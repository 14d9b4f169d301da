/*
 * Checks which object receives a pointer and which events follow from it. Most tests start with
 * two images stacked at the same place, so any rule that removes the upper one shows as the lower
 * one being hit. Probes on the objects write down, up and click lines to the shared Calls() list.
 * Layout must run after a change and before Raycast or pointer input, because hits are decided on
 * the laid-out rectangles.
 */
#include "bf/ui/button_lookup.h"
#include "bf/ui/event_system.h"
#include "bf/ui/scroll_rect.h"
#include "ui_fixture.h"

#include <functional>

namespace bf::ui::test {
namespace {

// Two equal images at the same place; `later` is the later sibling.
template <class Base>
class Overlapping : public UiTestT<Base> {
 public:
  // The base class depends on a template parameter, so inherited members need this-> and the
  // member template calls need the template keyword to compile.
  void SetUp() override {
    UiTestT<Base>::SetUp();
    earlier = &this->MakeImage("earlier", *this->canvas, {300, 300});
    later = &this->MakeImage("later", *this->canvas, {300, 300});
    earlier->template AddComponent<Probe>();
    later->template AddComponent<Probe>();
  }
  GameObject* earlier = nullptr;
  GameObject* later = nullptr;
};

// Declared ahead because the two types need each other: the fixture takes HitCase as its
// parameter, and HitCase holds a function that takes the fixture.
struct HitCase;
using HitTable = Overlapping<::testing::TestWithParam<HitCase>>;
using HitTest = Overlapping<::testing::Test>;

struct HitCase {
  const char* name;
  // Applied to the finished scene before it is laid out, so one table can cover changes to
  // objects, components and canvases.
  std::function<void(HitTable&)> change;
  const char* expected;  // name of the object that takes the press, or "" for none
};
std::ostream& operator<<(std::ostream& os, const HitCase& c) {
  return os << c.name;
}

const HitCase kHitCases[] = {
    {"the later sibling is drawn on top", [](HitTable&) {}, "later"},
    {"an inactive element is skipped", [](HitTable& t) { t.later->SetActive(false); }, "earlier"},
    {"a non-raycast image is skipped",
     [](HitTable& t) { t.later->GetComponent<Image>()->raycastTarget = false; }, "earlier"},
    {"a disabled image is skipped", [](HitTable& t) { t.later->GetComponent<Image>()->SetEnabled(false); },
     "earlier"},
    {"a group that does not block lets the press through",
     [](HitTable& t) { t.later->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "earlier"},
    {"a lower sorting order lies below though created later",
     [](HitTable& t) {
       GameObject& back = t.MakeCanvas("Back", -1);
       t.later->transform().SetParent(&back.transform(), false);
     },
     "earlier"},
    {"a hidden canvas takes nothing",
     [](HitTable& t) { t.canvas->GetComponent<Canvas>()->SetEnabled(false); }, ""},
    {"a transparent image still blocks",
     [](HitTable& t) { t.later->GetComponent<Image>()->color = glm::vec4(1, 1, 1, 0); }, "later"},
};

// The same expectation is checked twice, by asking Raycast directly and by a real tap, so the two
// cannot drift apart. Being visible is not the test for a hit: an image with zero alpha still
// takes the press.
TEST_P(HitTable, TopmostEligibleGraphicTakesThePress) {
  const HitCase& c = GetParam();
  c.change(*this);
  ui->Layout();
  GameObject* hit = ui->events().Raycast({300, 300});
  // No hit is turned into an empty string, which is how the table writes "nobody".
  EXPECT_EQ(hit ? hit->name() : std::string(), c.expected);
  TapAt(world, 300, 300);
  Frame();
  const std::string e = c.expected;
  if (!e.empty())
    EXPECT_EQ(Calls(), (std::vector<std::string>{"down:" + e, "up:" + e, "click:" + e}));
  else
    EXPECT_TRUE(Calls().empty());
}
INSTANTIATE_TEST_SUITE_P(Cases, HitTable, ::testing::ValuesIn(kHitCases));

TEST_F(HitTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
  GameObject& other = MakeImage("other", *canvas, {600, 300});
  other.AddComponent<Probe>();
  ui->Layout();
  EventSystem& events = ui->events();
  events.PointerDown(0, {300, 300});
  events.PointerMove(0, {600, 300});
  events.PointerUp(0, {600, 300});
  Frame();
  // The release goes to the object that was pressed, not to the one under the pointer, and no
  // click follows because the two differ. `other` hears nothing.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"down:later", "up:later"}));

  Calls().clear();
  // Two fingers at once each click their own target.
  events.PointerDown(0, {300, 300});
  // The second finger goes down and up while the first is still held, so the pressed object has to
  // be remembered per pointer id.
  events.PointerDown(1, {600, 300});
  events.PointerUp(1, {600, 300});
  events.PointerUp(0, {300, 300});
  Frame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"down:later", "down:other", "up:other", "click:other",
                                               "up:later", "click:later"}));
}

TEST_F(HitTest, PressesOnAGraphicReachTheNearestHandlerAbove) {
  GameObject& icon = MakeImage("icon", *later, {300, 300}, {20, 20});  // no handler of its own
  (void)icon;
  TapAt(world, 300, 300);
  Frame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"down:later", "up:later", "click:later"}));
}

TEST_F(HitTest, AScrollRectViewportClipsHitsOnItsChildren) {
  // A 200x200 viewport at (400..600, 400..600) holding content that reaches far below it.
  GameObject& view = MakeImage("view", *canvas, {500, 500}, {200, 200});
  auto* scroll = view.AddComponent<ScrollRect>();
  // Anchored along the viewport's top edge and 1000 high, the content covers y 400 to 1400 on
  // screen, of which only the first 200 are visible.
  GameObject& content = MakeRect("content", view, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1000}});
  scroll->content = content.GetComponent<RectTransform>();
  GameObject& inside = MakeImage("inside", content, {100, 50});
  GameObject& below = MakeImage("below", content, {100, 450});  // at y 850 on screen: outside the view
  inside.AddComponent<Probe>();
  below.AddComponent<Probe>();
  ui->Layout();
  // Makes sure the element really is at this point, so that the missing hit below can only come
  // from the clipping.
  ASSERT_EQ(below.GetComponent<RectTransform>()->screenRect().center(), glm::vec2(500, 850));
  EXPECT_EQ(ui->events().Raycast({500, 850}), nullptr) << "the part outside the viewport is masked";
  // The counterpart inside the view: y is 400 + 50 = 450, and the child is hit before the
  // viewport's own image behind it.
  EXPECT_EQ(ui->events().Raycast({500, 450}), &inside);
}

}  // namespace
}  // namespace bf::ui::test
