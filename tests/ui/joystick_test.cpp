/*
 * Drives a Joystick with simulated pointers, keys and a gamepad stick, and checks the value it
 * reports, its handle's offset and its base's position. Each test gets a new stick from the
 * fixture, sends events to the UI's EventSystem or to Input, and runs a frame before reading the
 * result, because the stick takes input in during a frame. A value set by script is the exception
 * and can be read at once. Screen y grows downwards while the stick's value and the anchors grow
 * upwards, so expected vertical signs are flipped against pixel offsets.
 */
#include "bf/ui/joystick.h"
#include "bf/ui/event_system.h"
#include "ui_fixture.h"

#include <cmath>
#include <vector>

namespace bf::ui::test {
namespace {

// A 200x200 stick centred at pixel (700, 400) with a 50x50 handle.
class JoystickTest : public UiTest {
 protected:
  // The base SetUp comes first because it creates the canvas that the stick is parented to.
  void SetUp() override {
    UiTest::SetUp();
    GameObject& bg = MakeImage("Joystick", *canvas, {700, 400}, {200, 200});
    stick = bg.AddComponent<Joystick>();
    handle = MakeRect("Handle", bg, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 50}})
                 .GetComponent<RectTransform>();
    handle->gameObject().AddComponent<Image>();
    stick->handle = handle;
    // One frame lays the stick out, so that it has a screen rectangle before a test sends pointers
    // at it.
    Frame();
  }
  Joystick* stick = nullptr;
  RectTransform* handle = nullptr;
};

TEST_F(JoystickTest, APointerDragSetsTheValueUpPositive) {
  struct Case {
    glm::vec2 pointer;
    glm::vec2 expected;
  };
  // A value is the offset from (700, 400) over the 100 px radius, with y flipped: (650, 450) is 50
  // left and 50 down, so (-0.5, -0.5). At (800, 300) the offset (1, 1) is 1.414 long and is cut
  // back to length 1, hence 0.70711 on each axis.
  const Case cases[] = {
      {{800, 400}, {1, 0}},     // right edge
      {{700, 350}, {0, 0.5f}},  // half way up (screen y shrinks)
      {{650, 450}, {-0.5f, -0.5f}},
      {{1100, 400}, {1, 0}},  // beyond the edge: clamped to length 1
      {{800, 300}, {0.70711f, 0.70711f}},
  };
  stick->deadZone = 0.f;  // the deflection alone
  EventSystem& events = ui->events();
  // Pressing at the exact centre leaves the base where it is, so the table's offsets can be
  // counted from (700, 400).
  events.PointerDown(0, {700, 400});
  Frame();
  EXPECT_TRUE(stick->dragging());
  for (const Case& c : cases) {
    events.PointerMove(0, c.pointer);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f) << c.pointer.x << "," << c.pointer.y;
    // The handle shows the clamped value, not the raw pointer: at (1100, 400) it stops 100 units
    // out. Units equal pixels here because the canvas scale is 1.
    EXPECT_NEAR(handle->anchoredPosition.x, c.expected.x * 100.f, 1e-2f);
    EXPECT_NEAR(handle->anchoredPosition.y, c.expected.y * 100.f, 1e-2f);
  }
  Input::SetKey("A", true);  // keys do not fight a finger
  Frame(10);
  // The last pointer case left the value at 0.70711. Ten frames of "A" would have taken it to -1,
  // so a value still above 0.5 shows that the finger won.
  EXPECT_GT(stick->Horizontal(), 0.5f);
  Input::SetKey("A", false);
  events.PointerUp(0, {800, 300});
  Frame();
  EXPECT_FALSE(stick->dragging());
  EXPECT_EQ(stick->Direction(), glm::vec2(0.f));
  EXPECT_EQ(handle->anchoredPosition, glm::vec2(0.f));
}

TEST_F(JoystickTest, ADragThatStartsElsewhereDoesNotMoveIt) {
  EventSystem& events = ui->events();
  events.PointerDown(0, {100, 100});
  // The press was outside the stick's square of 600..800 by 300..500, so moving onto its edge
  // afterwards must not start a drag.
  events.PointerMove(0, {800, 400});
  Frame();
  EXPECT_FALSE(stick->dragging());
  EXPECT_EQ(stick->Direction(), glm::vec2(0.f));
}

TEST_F(JoystickTest, KeysDriveItWhenNoPointerHoldsIt) {
  struct Case {
    std::vector<std::string> keys;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {{"D"}, {1, 0}}, {{"Left"}, {-1, 0}},
      {{"W"}, {0, 1}}, {{"S", "D"}, {0.70711f, -0.70711f}},  // diagonals are not longer than straights
      {{}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (const auto& k : c.keys) Input::SetKey(k, true);
    Frame(10);  // past the keys' ramp
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f) << ::testing::PrintToString(c.keys);
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f) << ::testing::PrintToString(c.keys);
    // Keys stay down until they are released here; one left over would be added to the next case's
    // direction.
    for (const auto& k : c.keys) Input::SetKey(k, false);
  }
  Input::SetPadStick({0, -0.4f});
  Frame();
  EXPECT_NEAR(stick->Vertical(), -0.4f, 1e-4f) << "the gamepad stick keeps its magnitude, at once";
}

TEST_F(JoystickTest, KeysRampUpQuicklyAndStopAtOnce) {
  Input::SetKey("D", true);
  std::vector<float> seen;
  for (int i = 0; i < 10; ++i) {
    Frame();
    seen.push_back(stick->Horizontal());
  }
  EXPECT_GT(seen.front(), 0.f);
  EXPECT_LT(seen.front(), 0.5f) << "one frame is not full deflection";
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  // Frames the ramp takes at 60 a second, rounded up. The small subtraction stops a product such
  // as 6.00001 from counting as 7 frames. The result must lie between 1 and 10, as it indexes the
  // ten values recorded above.
  const int framesToFull = static_cast<int>(std::ceil(Joystick::kKeyRampSeconds * 60.f - 1e-4f));
  EXPECT_FLOAT_EQ(seen[static_cast<size_t>(framesToFull) - 1], 1.f) << "full within the ramp's time";
  Input::SetKey("D", false);
  // Both key changes fall between two frames, so the stick never sees a frame without a key. It
  // flips from 1 to -1 without going through the ramp again.
  Input::SetKey("A", true);
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), -1.f) << "turning round keeps the deflection";
  Input::SetKey("A", false);
  Frame();
  EXPECT_EQ(stick->Direction(), glm::vec2(0.f));
}

TEST_F(JoystickTest, APushInsideTheDeadZoneIsRestAndOutsideItIsRescaledFromZero) {
  struct Case {
    float pointerX;
    float expected;
  };
  const float dz = Input::kStickDeadZone;
  // Outside the dead zone the value is (d - dz) / (1 - dz), with d the deflection from 0 to 1. If
  // dz were 0.2, the middle case would put the pointer at 740: d = 0.4 and 0.2 / 0.8 = 0.25. The
  // stick's own deadZone is left at its default, which has to agree with Input::kStickDeadZone.
  const Case cases[] = {
      {700 + 100 * dz * 0.9f, 0.f}, {700 + 100 * (dz + (1 - dz) * 0.25f), 0.25f}, {800, 1.f}};
  EventSystem& events = ui->events();
  events.PointerDown(0, {700, 400});
  for (const Case& c : cases) {
    events.PointerMove(0, {c.pointerX, 400});
    Frame();
    EXPECT_NEAR(stick->Horizontal(), c.expected, 1e-3f) << c.pointerX;
  }
}

TEST_F(JoystickTest, ATouchOffCentreMovesTheBaseUnderTheThumbAndBackOnRelease) {
  auto* base = stick->gameObject().GetComponent<RectTransform>();
  const glm::vec2 home = base->anchoredPosition;
  EventSystem& events = ui->events();
  events.PointerDown(0, {760, 360});  // up and right of the centre, still on the stick
  Frame();
  EXPECT_EQ(stick->Direction(), glm::vec2(0.f)) << "the thumb's first place is rest";
  EXPECT_GT(base->anchoredPosition.x, home.x);
  EXPECT_GT(base->anchoredPosition.y, home.y) << "up on the screen is up for the anchors";
  // From the old centre this point would be 160 right and 40 up, giving a vertical part. A
  // vertical value of 0 shows that the offset is counted from the first touch.
  events.PointerMove(0, {860, 360});  // a full radius right of where the thumb came down
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 1.f, 1e-3f);
  EXPECT_NEAR(stick->Vertical(), 0.f, 1e-3f);
  events.PointerUp(0, {860, 360});
  Frame();
  EXPECT_EQ(base->anchoredPosition, home);
  EXPECT_EQ(stick->Direction(), glm::vec2(0.f));
}

TEST_F(JoystickTest, AScriptValueIsHeldUntilChanged) {
  stick->SetValue(0.3f, -0.2f);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f) << "readable at once";
  Input::SetKey("D", true);
  Frame(3);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
  EXPECT_FLOAT_EQ(stick->Vertical(), -0.2f);
  // Setting zero ends the hold. "D" has been down all along, so the ten frames that follow take
  // the value up the key ramp to 1.
  stick->SetValue(0, 0);
  Frame(10);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.f) << "back to the keys";
}

}  // namespace
}  // namespace bf::ui::test
