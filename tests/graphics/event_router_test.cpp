// The window's SDL events as the engine sees them: keys, pads, sticks, pointers, resize and quit.
#include <gtest/gtest.h>

#include <vector>

#include "bf/core/application.h"
#include "bf/input/input.h"
#include "bf/ui/button.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "graphics_fixture.h"
#include "sdl_event_router.h"

namespace bf::test {
namespace {

// Like the other builders here, it zeroes the whole SDL_Event and fills in only the fields the
// tests need, so a test that depends on another field must set it itself. The repeat flag marks
// the key-downs SDL sends while a key is held.
SDL_Event Key(SDL_Keycode sym, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event PadButton(int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// Carries one axis only, so placing a stick takes two events. The value is narrowed to Sint16 and
// has to stay within -32768..32767.
SDL_Event Axis(int axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

// Coordinates are in window units, not drawable pixels. The field "which" stays 0, so the event
// counts as a real mouse rather than a copy of a touch.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// GoogleTest builds a new fixture for each test, so held keys and stick positions inside the
// router do not carry over from one test to the next.
class EventRouterTest : public GraphicsTest {
 protected:
  SdlEventRouter router;
  // Passed to every Handle call. Tests about the pointer or the screen size fill in the members
  // they rely on; the others leave it as constructed.
  SdlEventRouter::Hooks hooks;
};

TEST_F(EventRouterTest, KeysAndPadButtonsReachInputByName) {
  router.Handle(Key(SDLK_SPACE, true), hooks);
  router.Handle(Key(SDLK_a, true), hooks);
  router.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, true), hooks);
  router.Handle(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), hooks);
  // Key state is read per frame: the events handled above show up in the queries once BeginFrame
  // has run.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  EXPECT_TRUE(Input::GetKey("A"));
  EXPECT_TRUE(Input::GetKey("Pad B"));
  EXPECT_TRUE(Input::GetKey("Pad DPadLeft"));
  router.Handle(Key(SDLK_SPACE, false), hooks);
  router.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, false), hooks);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp("Space"));
  EXPECT_TRUE(Input::BackReleased()) << "the pad's B is a back key";
}

// SDL reports focus, minimising and resizing under the one type SDL_WINDOWEVENT; the subtype in
// window.event tells them apart.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST_F(EventRouterTest, FocusLossAndMinimisingReachTheApplicationAndItsListeners) {
  std::vector<bool> heard;
  const int listener = Application::AddFocusListener([&](bool focused) { heard.push_back(focused); });
  ASSERT_TRUE(Application::focused());
  router.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), hooks);
  EXPECT_FALSE(Application::focused());
  router.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), hooks);  // still away: no second change
  router.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), hooks);
  EXPECT_TRUE(Application::focused());
  router.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), hooks);
  EXPECT_FALSE(Application::focused());
  // Four events give three notifications, because minimising while already unfocused changes
  // nothing. Two of the three are losses, one from FOCUS_LOST and one from the later MINIMIZED,
  // which is the count checked next.
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Application::focusLosses(), 2);
  Application::RemoveFocusListener(listener);
  router.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), hooks);
  EXPECT_EQ(heard.size(), 3u) << "a removed listener hears nothing";
}

TEST_F(EventRouterTest, PadButtonNamesAreTheEngines) {
  const std::pair<int, const char*> names[] = {{SDL_CONTROLLER_BUTTON_A, "Pad A"},
                                               {SDL_CONTROLLER_BUTTON_B, "Pad B"},
                                               {SDL_CONTROLLER_BUTTON_X, "Pad X"},
                                               {SDL_CONTROLLER_BUTTON_Y, "Pad Y"},
                                               {SDL_CONTROLLER_BUTTON_BACK, "Pad Back"},
                                               {SDL_CONTROLLER_BUTTON_START, "Pad Start"},
                                               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Pad LeftShoulder"},
                                               {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Pad RightShoulder"},
                                               {SDL_CONTROLLER_BUTTON_DPAD_UP, "Pad DPadUp"}};
  for (auto [button, name] : names) EXPECT_STREQ(SdlEventRouter::PadButtonName(button), name);
  // A button without an engine name yields null, so callers must check the result before using it
  // as a string.
  EXPECT_EQ(SdlEventRouter::PadButtonName(SDL_CONTROLLER_BUTTON_GUIDE), nullptr);
}

TEST_F(EventRouterTest, KeyRepeatsAndF11DoNotPressKeys) {
  // F11 comes back to the caller as an action instead of being recorded as a key, which is why
  // GetKey("F11") stays false below.
  EXPECT_EQ(router.Handle(Key(SDLK_F11, true), hooks), SdlEventRouter::Action::ToggleFullscreen);
  // No first press precedes this repeat, so "W" could only read as held if the repeat itself were
  // taken for a press.
  router.Handle(Key(SDLK_w, true, true), hooks);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey("F11"));
  EXPECT_FALSE(Input::GetKey("W"));
}

TEST_F(EventRouterTest, LeftStickHasADeadZoneAndPointsUp) {
  struct Case {
    int x, y;
    glm::vec2 expected;
  };
  // SDL's vertical axis grows downwards and the engine's upwards, so the sign flips: -32767
  // becomes +1. 3000 / 32767 is about 0.09, under the 0.18 dead zone, and reads as zero. Beyond
  // the zone the rest is rescaled to start from 0, so a full push still reaches 1.
  const Case cases[] = {{3000, -3000, {0, 0}},        // inside the dead zone
                        {0, -32767, {0, 1}},          // pushed away: up
                        {32767, 0, {1, 0}},           //
                        {0, 16384, {0, -0.39025f}}};  // half down: (0.5 - 0.18) / 0.82
  for (const Case& c : cases) {
    // Both axes are sent for each case, since the stick keeps its last values: without the Y
    // event, the third case would still carry the second's full push up.
    router.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x), hooks);
    router.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y), hooks);
    const glm::vec2 v = Input::MoveAxis();
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.x << "," << c.y;
  }
}

TEST_F(EventRouterTest, MouseClicksReachTheUiInDrawablePixels) {
  GameObject& canvas = world->CreateObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  canvas.AddComponent<ui::CanvasScaler>()->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
  canvas.AddComponent<ui::RectTransform>();
  GameObject& button = world->CreateObject("Play", &canvas.transform());
  auto* rt = button.AddComponent<ui::RectTransform>();
  // Anchored and pivoted at the parent's top left corner with y pointing up, so a y of -100 lies
  // 100 pixels below the top edge.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->anchoredPosition = {200, -100};  // pixels 200..260, 100..140 of the 320x180 drawable
  rt->sizeDelta = {60, 40};
  button.AddComponent<ui::Image>();
  int clicks = 0;
  button.AddComponent<ui::Button>()->AddListener([&clicks] { ++clicks; });
  Frame();

  // A high-density screen: the window is half the drawable's size.
  hooks.windowSize = {160, 90};
  hooks.drawableSize = {320, 180};
  hooks.events = &ui::UiSystem::Find(*world)->events();
  struct Case {
    int x, y;
    int clicks;
  };
  // Window points are doubled to reach the drawable: (115, 60) becomes (230, 120), inside the
  // button, and (129, 69) becomes (258, 138), just inside its lower right corner. (131, 60)
  // becomes (262, 120), two pixels past the right edge. Unscaled, the first and third would miss.
  const Case cases[] = {{115, 60, 1}, {60, 60, 0}, {129, 69, 1}, {131, 60, 0}};
  for (const Case& c : cases) {
    const int before = clicks;
    router.Handle(Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y), hooks);
    router.Handle(Mouse(SDL_MOUSEBUTTONUP, c.x, c.y), hooks);
    // The press and release wait in the event queue until this frame dispatches them, so the
    // listener's count is read only afterwards.
    Frame();
    EXPECT_EQ(clicks - before, c.clicks) << c.x << "," << c.y;
  }
}

// At a low frame rate a quick tap goes down and up between two frames: it is still one press, seen
// down for a frame and released at the next, key or pad button alike. (Pointer events are queued
// and dispatched in order, so a click quicker than a frame already lands: see the mouse test above.)
TEST_F(EventRouterTest, ATapQuickerThanAFrameIsOnePress) {
  const struct {
    const char* name;
    SDL_Event down, up;
  } cases[] = {
      {"Return", Key(SDLK_RETURN, true), Key(SDLK_RETURN, false)},
      {"Escape", Key(SDLK_ESCAPE, true), Key(SDLK_ESCAPE, false)},
      {"Pad A", PadButton(SDL_CONTROLLER_BUTTON_A, true), PadButton(SDL_CONTROLLER_BUTTON_A, false)},
  };
  // The first BeginFrame starts a clean frame, then down and up arrive together. The second shows
  // the press and holds the release back, the third shows the release, and the fourth shows
  // neither.
  for (const auto& c : cases) {
    Input::BeginFrame();
    router.Handle(c.down, hooks);
    router.Handle(c.up, hooks);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(c.name)) << c.name;
    EXPECT_FALSE(Input::GetKeyUp(c.name)) << c.name;
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(c.name)) << c.name << " is released at the next frame";
    EXPECT_FALSE(Input::GetKey(c.name)) << c.name;
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(c.name) || Input::GetKeyDown(c.name)) << c.name << ": one press only";
  }
  // A quick tap then a press that stays down is held, not released by the tap.
  router.Handle(Key(SDLK_SPACE, true), hooks);
  router.Handle(Key(SDLK_SPACE, false), hooks);
  router.Handle(Key(SDLK_SPACE, true), hooks);
  Input::BeginFrame();
  // The second frame is where a release held back from the tap would appear; the later press must
  // have cancelled it.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKey("Space"));
}

TEST_F(EventRouterTest, TouchesAreSeparatePointersAndSyntheticMouseCopiesAreIgnored) {
  ui::EventSystem events(*world);
  // The hooks keep a plain pointer to this local object, so the router must not be given pointer
  // events once the test body ends.
  hooks.events = &events;
  hooks.drawableSize = {320, 180};
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 77;
  // Finger positions are fractions of the window: (0.5, 0.25) of 320x180 is (160, 45), the same
  // spot as the mouse copy below.
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.25f;
  router.Handle(touch, hooks);
  SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 160, 45);
  // SDL puts this id on mouse events it makes up from touches. Taking them as well would turn one
  // tap into two pointers.
  copy.button.which = SDL_TOUCH_MOUSEID;
  router.Handle(copy, hooks);
  EXPECT_TRUE(events.busy()) << "the finger was queued";
  events.Dispatch(0.f);
  EXPECT_FALSE(events.busy()) << "and only the finger";
}

TEST_F(EventRouterTest, ResizeSetsTheScreenSizeAndClosingQuits) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The event's own size fields stay zero, so the 1024x600 checked below can only come from the
  // hooks.
  hooks.drawableSize = {1024, 600};
  EXPECT_EQ(router.Handle(resize, hooks), SdlEventRouter::Action::Resized);
  EXPECT_EQ(Application::screenWidth(), 1024);
  EXPECT_EQ(Application::screenHeight(), 600);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  router.Handle(quit, hooks);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 0);
}

}  // namespace
}  // namespace bf::test
