/*
 * Builds buttons on a test canvas, presses them by tap, by direct call or by id, and compares the
 * calls that arrive with those expected. The receiver object and the listeners write to the one
 * list behind Calls(), which is cleared between cases where a test runs several. A frame is run
 * after building, so the buttons start and can be found, and another after a tap, so the press is
 * delivered. The later tests cover how an id picks a button, which buttons are listed as visible,
 * and how the tint follows the pointer.
 */
#include "bf/base/log.h"
#include "bf/ui/button_lookup.h"
#include "ui_fixture.h"

#include <algorithm>

namespace bf::ui::test {
namespace {

using Strings = std::vector<std::string>;

// A game-side component that names its button for scripts.
class OnClickEvents : public Component, public ButtonNameProvider {
 public:
  std::string buttonName;
  std::vector<std::string> ButtonNames() const override { return {buttonName}; }
};

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    receiver = &MakeReceiver();
  }
  GameObject* receiver = nullptr;
};

TEST_F(ButtonTest, ClickMakesTheBoundCallsInOrderWithTheirArguments) {
  Button& b = MakeButton("btn_Play", *canvas, {700, 400});
  b.onClick = {Call(*receiver, "Hit"), IntCall(*receiver, "Level", 3),
               StringCall(*receiver, "Named", "shop")};
  // Added in code and not part of onClick. It is expected to run after the bound calls, whose own
  // order is that of the list.
  b.AddListener([] { Calls().push_back("listener"); });
  Frame();
  TapAt(world, 700, 400);
  Frame();
  EXPECT_EQ(Calls(), (Strings{"hit", "level3", "named:shop", "listener"}));
}

TEST_F(ButtonTest, TheFirstComponentWithTheMethodTakesTheCall) {
  struct Other : Component {};
  receiver->AddComponent<Other>();  // unregistered: has no methods, must be passed over
  Button& b = MakeButton("b", *canvas, {700, 400});
  b.onClick = {IntCall(*receiver, "Level", 7)};
  // Press() makes the calls on the spot; no frame is needed before or after it, unlike with a tap.
  b.Press();
  EXPECT_EQ(Calls(), (Strings{"level7"}));
}

TEST_F(ButtonTest, UnknownMethodsAndMissingTargetsAreReportedWhenTheButtonStarts) {
  Button& b = MakeButton("btn_Bad", *canvas, {700, 400});
  // Three faults: a method the receiver lacks, an entry without a target, which can be named just
  // by its index, and a string for Level, which is bound with an integer elsewhere. They are to be
  // reported by the first frame, with no press at all.
  b.onClick = {Call(*receiver, "NoSuchMethod"), ButtonCall{}, StringCall(*receiver, "Level", "three")};
  log::SetMuted(true);
  log::Capture capture;
  Frame();
  log::SetMuted(false);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Canvas/btn_Bad")) << "names the object by path";
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown method 'NoSuchMethod' on 'Receiver'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "onClick[1]"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "string \"three\""));
}

struct LockCase {
  const char* name;
  bool buttonInteractable;
  bool groupInteractable;
  bool outerGroupIgnored;  // the locking group sits above a group that ignores its parents
};

// Lets the test framework print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const LockCase& c) {
  return os << c.name;
}

class Locked : public UiTestT<::testing::TestWithParam<LockCase>> {};

TEST_P(Locked, NonInteractableButtonsIgnorePressesAndAreNotFound) {
  const LockCase& c = GetParam();
  GameObject& receiverObject = MakeReceiver();
  GameObject& panel = MakeRect("panel", *canvas, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  panel.AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
  GameObject* parent = &panel;
  if (c.outerGroupIgnored) {
    parent = &MakeRect("inner", panel, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    parent->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  }
  Button& b = MakeButton("btn_Go", *parent, {700, 400});
  b.interactable = c.buttonInteractable;
  b.onClick = {Call(receiverObject, "Hit")};
  // The button's own flag must hold in any case; a locked group counts unless the inner group
  // shuts it out. For "group off but ignored below" that is true && (false || true), so the button
  // works.
  const bool expectInteractable = c.buttonInteractable && (c.groupInteractable || c.outerGroupIgnored);
  Frame();
  EXPECT_EQ(b.IsInteractable(), expectInteractable);
  EXPECT_EQ(b.state() == ButtonState::Disabled, !expectInteractable);
  // PressById returns an error text, empty on success, so empty has to coincide with interactable.
  EXPECT_EQ(PressById(world, "btn_Go").empty(), expectInteractable);
  TapAt(world, 700, 400);
  Frame(2);
  // Two hits, one from PressById and one from the tap at the same spot. A locked button must take
  // neither.
  EXPECT_EQ(Calls(), expectInteractable ? (Strings{"hit", "hit"}) : Strings{});
  // The disabled colour reaches the draw list through the tint.
  const auto& items = ui->drawList();
  // The button is the last thing drawn here, so its colour is that of the last item.
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().color, expectInteractable ? b.normalColor : b.disabledColor);
}
INSTANTIATE_TEST_SUITE_P(Cases, Locked,
                         ::testing::Values(LockCase{"interactable", true, true, false},
                                           LockCase{"button off", false, true, false},
                                           LockCase{"group off", true, false, false},
                                           LockCase{"group off but ignored below", true, false, true}),
                         [](const auto& info) {
                           // Generated test names may hold just letters, digits and underscores,
                           // so "button off" becomes "button_off".
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

TEST_F(ButtonTest, PressByIdMatchesNamesMethodsArgumentsAndProviders) {
  Button& play = MakeButton("btn_Play", *canvas, {100, 100});
  play.onClick = {Call(*receiver, "Hit")};
  for (int level = 1; level <= 3; ++level) {
    Button& b = MakeButton("Level" + std::to_string(level), *canvas, {200.f * level, 300});
    b.onClick = {IntCall(*receiver, "Level", level)};
  }
  Button& shop = MakeButton("btn_Shop", *canvas, {100, 500});
  shop.onClick = {StringCall(*receiver, "Named", "OpenShop")};
  Button& settings = MakeButton("btn_7", *canvas, {100, 700});
  settings.gameObject().AddComponent<OnClickEvents>()->buttonName = "Settings";
  settings.onClick = {Call(*receiver, "Hit")};

  struct Case {
    const char* id;
    Strings calls;
  };
  // The ids go by object name, by method with argument, by string argument, by bare method name
  // and by provider name. A bare method name is enough for Named, as one button calls it, but not
  // for Level, which three do.
  const Case cases[] = {{"btn_Play", {"hit"}},         {"Level:2", {"level2"}},
                        {"Level3", {"level3"}},        {"OpenShop", {"named:OpenShop"}},
                        {"Named", {"named:OpenShop"}}, {"Settings", {"hit"}}};
  Frame();
  for (const Case& c : cases) {
    Calls().clear();
    EXPECT_EQ(PressById(world, c.id), "") << c.id;
    Frame();
    EXPECT_EQ(Calls(), c.calls) << c.id;
  }

  // With several matches nothing is chosen: the answer lists the path of each candidate, so the
  // caller can pick one.
  const std::string ambiguous = PressById(world, "Level");
  EXPECT_NE(ambiguous.find("ambiguous"), std::string::npos) << ambiguous;
  for (const char* path : {"Canvas/Level1", "Canvas/Level2", "Canvas/Level3"})
    EXPECT_NE(ambiguous.find(path), std::string::npos) << ambiguous;
  EXPECT_NE(PressById(world, "Hit").find("btn_7"), std::string::npos) << "two buttons call Hit";
  EXPECT_NE(PressById(world, "Level:9").find("no active"), std::string::npos);

  play.gameObject().SetActive(false);
  EXPECT_FALSE(PressById(world, "btn_Play").empty()) << "inactive buttons are not found";
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(FindButtonsAnsweringTo(world, "OpenShop").empty()) << "nor those on a hidden layer";
}

TEST_F(ButtonTest, AnObjectPathPicksOneOfSeveralButtonsOfTheSameName) {
  GameObject& card = MakeRect("Card", *canvas, {});
  // Makes Canvas/Later, which calls level 1, and Canvas/Card/Later, which calls level 2. They
  // stand 400 pixels apart, so a tap meant for one does not land on the other.
  for (GameObject* parent : {canvas, &card}) {
    Button& later = MakeButton("Later", *parent, {parent == canvas ? 200.f : 600.f, 300});
    later.onClick = {IntCall(*receiver, "Level", parent == canvas ? 1 : 2)};
  }
  Frame();
  EXPECT_NE(PressById(world, "Later").find("ambiguous"), std::string::npos);
  struct Case {
    const char* id;
    Strings calls;  // empty: no button answers
  };
  const Case cases[] = {{"Canvas/Card/Later", {"level2"}},
                        {"Card/Later", {"level2"}},
                        {"Canvas/Later", {"level1"}},
                        {"ard/Later", {}},  // the end of a path is whole names only
                        {"Card/Late", {}}};
  for (const Case& c : cases) {
    Calls().clear();
    const std::string error = PressById(world, c.id);
    // An error text and a call exclude each other: an id either presses its button or explains why
    // not.
    EXPECT_EQ(error.empty(), !c.calls.empty()) << c.id << ": " << error;
    Frame();
    EXPECT_EQ(Calls(), c.calls) << c.id;
  }
}

TEST_F(ButtonTest, VisibleButtonsListWhatPressConsidersWithRectsAndLabels) {
  Button& play = MakeButton("btn_Play", *canvas, {100, 100});
  GameObject& caption = MakeRect("Caption", play.gameObject(), {});
  caption.AddComponent<Text>()->text = "PLAY";
  GameObject& icon = MakeRect("Icon", play.gameObject(), {});
  auto* glyph = icon.AddComponent<Text>();
  glyph->text = "\xef\x80\x93";
  glyph->font = "FontAwesome";  // an icon is not a word of the label
  MakeButton("btn_Bare", *canvas, {400, 200});
  Button& locked = MakeButton("btn_Locked", *canvas, {700, 200});
  locked.interactable = false;
  MakeButton("btn_Off", *canvas, {900, 200}).gameObject().SetActive(false);
  Frame();
  const std::vector<VisibleButton> shown = VisibleButtons(world);
  // Four buttons exist, but the locked one and the inactive one cannot be pressed and so are left
  // out.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].path, "Canvas/btn_Play");
  EXPECT_EQ(shown[0].label, "PLAY");
  // The button is 100 pixels square and placed by its centre at (100, 100), so its corner is at
  // (50, 50).
  EXPECT_EQ(shown[0].rect, (UiRect{50, 50, 100, 100})) << "pixels, top-left origin";
  EXPECT_EQ(shown[1].path, "Canvas/btn_Bare");
  EXPECT_EQ(shown[1].label, "");
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(VisibleButtons(world).empty()) << "a hidden layer shows no buttons";
}

TEST_F(ButtonTest, PressByIdTapsLikeAFingerSoACoverTakesThePress) {
  Button& b = MakeButton("btn_Under", *canvas, {700, 400});
  b.onClick = {Call(*receiver, "Hit")};
  // Made after the button on the same canvas, so it lies above it, and its 400 pixels around the
  // same centre hide the button completely.
  GameObject& cover = MakeImage("popup", *canvas, {700, 400}, {400, 400});
  cover.AddComponent<Probe>();
  Frame();
  // An empty result means that the button was found and a tap sent to its place, not that the
  // button was clicked. What lies on top receives the tap in the next frame.
  EXPECT_EQ(PressById(world, "btn_Under"), "");
  Frame();
  EXPECT_EQ(Calls(), (Strings{"down:popup", "up:popup", "click:popup"}));
}

TEST_F(ButtonTest, TintFollowsHoverAndPress) {
  Button& b = MakeButton("b", *canvas, {700, 400});
  Image& img = *b.gameObject().GetComponent<Image>();
  EventSystem& events = ui->events();
  Frame();
  EXPECT_EQ(img.tint(), b.normalColor);
  events.PointerMove(kMousePointer, {700, 400});
  // The tint is brought up to date during a frame, so each pointer event is followed by one before
  // the colour is read.
  Frame();
  EXPECT_EQ(img.tint(), b.highlightedColor);
  events.PointerDown(kMousePointer, {700, 400});
  Frame();
  EXPECT_EQ(img.tint(), b.pressedColor);
  // Leaves the button while the pointer is still held down, which must end the pressed colour
  // without waiting for the release.
  events.PointerMove(kMousePointer, {100, 100});
  Frame();
  EXPECT_EQ(img.tint(), b.normalColor) << "pressed but outside shows normal";
  events.PointerUp(kMousePointer, {100, 100});
  Frame();
  EXPECT_TRUE(Calls().empty()) << "released outside: no click";
}

}  // namespace
}  // namespace bf::ui::test
