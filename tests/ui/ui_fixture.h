/*
 * Gives each test a world with the UI installed and a canvas, plus helpers that build rectangles,
 * images, buttons and bound calls in code. SetUp clears state shared between tests before it
 * registers the component classes, installs the UI and makes the canvas, so a derived fixture has
 * to call it before using the helpers. Receiver and Probe append to the list behind Calls(), which
 * tests compare to see what arrived and in which order. Frame() steps input and world together at
 * 60 frames a second.
 */
#pragma once
// A world with the UI installed on a 1400x800 screen and helpers that build UI objects in code.
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/class_registry.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "bf/ui/button.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_group.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/register.h"
#include "bf/ui/text.h"
#include "bf/ui/text_measurer.h"
#include "bf/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bf::ui::test {

// One list shared by the whole test program, handed out by reference so that components can append
// to it. SetUp clears it, or entries from an earlier test would show up in the next.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// The target of bound calls.
class Receiver : public Component {
 public:
  void Hit() { Calls().push_back("hit"); }
  void Level(int n) { Calls().push_back("level" + std::to_string(n)); }
  void Named(std::string s) { Calls().push_back("named:" + s); }
};

// Records the pointer events that reach its object.
class Probe : public Component, public PointerHandler {
 public:
  // Each entry carries the object's name, so a test with several probes can tell them apart.
  void OnPointerDown(const PointerEvent&) override { Calls().push_back("down:" + gameObject().name()); }
  void OnPointerUp(const PointerEvent&) override { Calls().push_back("up:" + gameObject().name()); }
  void OnClick(const PointerEvent&) override { Calls().push_back("click:" + gameObject().name()); }
};

// The defaults give a 100x100 box centred in its parent. Tests fill this by position in braces, so
// changing the order of the fields would silently change the meaning of their tables.
struct Layout {
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.f}, size{100.f};
};

// The base can be another gtest class, such as a parameterized one, and still get the same set-up
// and helpers.
template <class Base = ::testing::Test>
class UiTestT : public Base {
 public:
  void SetUp() override {
    ResetEngineStatics();
    Application::SetScreenSize(1400, 800);  // not part of the engine reset
    SetTextMeasurer(nullptr);
    Input::Reset();
    Calls().clear();
    RegisterUiComponents();
    // Bound calls find their methods by these strings, both from code and from templates, so they
    // must match the names used there exactly.
    ClassRegistry::Get()
        .Register<Receiver>("Receiver")
        .Method("Hit", &Receiver::Hit)
        .Method("Level", &Receiver::Level)
        .Method("Named", &Receiver::Named);
    ui = &InstallUi(world);
    canvas = &MakeCanvas("Canvas", 0);
  }
  // Input is static and outlives the fixture; a key left down by a test must not reach the next
  // one.
  void TearDown() override { Input::Reset(); }

  GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject& c = world.CreateObject(name);
    c.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    // On the 1400x800 screen both ratios are 1, so one canvas unit is one pixel whatever the match
    // value.
    c.AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    c.AddComponent<RectTransform>();
    return c;
  }
  GameObject& MakeRect(const std::string& name, GameObject& parent, const Layout& l) {
    GameObject& o = world.CreateObject(name, &parent.transform());
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = l.anchorMin;
    rt->anchorMax = l.anchorMax;
    rt->pivot = l.pivot;
    rt->anchoredPosition = l.position;
    rt->sizeDelta = l.size;
    return o;
  }
  // A raycast image of `size` canvas units centred at `center` (pixels on the 1400x800 screen).
  GameObject& MakeImage(const std::string& name, GameObject& parent, glm::vec2 center,
                        glm::vec2 size = {100, 100}) {
    // Anchored at the parent's top left with y negated, since anchored y points up: (700, 400)
    // becomes (700, -400). The pivot stays at the middle, so the position is the box's centre.
    // Under a parent other than the canvas, the centre counts from that parent's top left corner.
    Layout l;
    l.anchorMin = l.anchorMax = {0.f, 1.f};
    l.position = {center.x, -center.y};
    l.size = size;
    GameObject& o = MakeRect(name, parent, l);
    o.AddComponent<Image>();
    return o;
  }
  Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 center) {
    return *MakeImage(name, parent, center).template AddComponent<Button>();
  }
  GameObject& MakeReceiver() {
    GameObject& o = world.CreateObject("Receiver");
    o.AddComponent<Receiver>();
    return o;
  }
  static ButtonCall Call(const GameObject& target, std::string method) {
    return {target.ref(), std::move(method)};
  }
  // The argument kind tells which of the two values applies; the integer and the string each have
  // a slot, and the unused one is left empty or zero.
  static ButtonCall IntCall(const GameObject& target, std::string method, int n) {
    return {target.ref(), std::move(method), CallArgument::Int, n, {}};
  }
  static ButtonCall StringCall(const GameObject& target, std::string method, std::string s) {
    return {target.ref(), std::move(method), CallArgument::String, 0, std::move(s)};
  }
  // Calling world.Frame() directly would leave out the input step. Tests that count frames rely on
  // the 1/60 s step.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      world.Frame(1.f / 60);
    }
  }

  // Declared before the world, which is built from it; members are destroyed in reverse order, so
  // the world goes first. The ui and canvas pointers do not own what they point at.
  std::shared_ptr<AssetDatabase> assets = std::make_shared<AssetDatabase>(BF_UI_FIXTURES);
  World world{assets};
  UiSystem* ui = nullptr;
  GameObject* canvas = nullptr;
};
using UiTest = UiTestT<>;

}  // namespace bf::ui::test
