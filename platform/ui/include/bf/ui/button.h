#pragma once
// A pressable button: tints its target Image by state and, on click, makes the bound calls of
// onClick in order, then the runtime listeners.
#include "bf/core/component.h"
#include "bf/ui/image.h"
#include "bf/ui/pointer_handler.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace bf::ui {

enum class CallArgument { None, Int, String };
inline std::span<const std::string_view> EnumNames(CallArgument*) {
  static constexpr std::array<std::string_view, 3> kNames = {"None", "Int", "String"};
  return kNames;
}

// One bound call: `method` on the first component of `target` that has it, with the argument
// selected by `argument`.
struct ButtonCall {
  ObjectRef target;
  std::string method;
  CallArgument argument = CallArgument::None;
  int intArgument = 0;
  std::string stringArgument;

  MethodArg Arg() const;
  void VisitField(FieldVisitor& v, std::string_view) {
    v("target", target);
    v("method", method);
    v("argument", argument);
    v("intArgument", intArgument);
    v("stringArgument", stringArgument);
  }
};

enum class Transition { None, ColorTint };
inline std::span<const std::string_view> EnumNames(Transition*) {
  static constexpr std::array<std::string_view, 2> kNames = {"None", "ColorTint"};
  return kNames;
}

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Image> targetGraphic;  // empty: the Image on the button's own object
  glm::vec4 normalColor{1.f};
  glm::vec4 highlightedColor{0.961f, 0.961f, 0.961f, 1.f};
  glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.f};
  glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.f;
  std::vector<ButtonCall> onClick;

  void Fields(FieldVisitor& v) override {
    v("interactable", interactable);
    v("transition", transition);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("onClick", onClick);
  }
  // Checks every bound call: a missing target, an unknown method, an argument the method cannot take
  // or a button ID it does not know is an asset problem of the button's file (at load) or, for a
  // button made in code, an error line when it starts.
  void CheckBindings(BindingReport& report) override;
  void OnStart() override;
  void OnDisable() override;

  // Interactable itself and through every CanvasGroup above it.
  bool IsInteractable() const;
  void SetInteractable(bool on) { interactable = on; }
  // Makes the bound calls and the listeners now, as a click does (also when not interactable).
  void Press();
  // A runtime listener called after the bound calls on each click; lives as long as the button.
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  ButtonState state() const;
  // Applies the state's colour to the target graphic (the UiSystem calls this once a frame).
  void ApplyTransition();
  Image* graphic() const;

  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
  void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
  void OnClick(const PointerEvent&) override;

 private:
  // Calls `report(problem)` for each bound call that cannot work.
  void ForEachProblem(const std::function<void(const std::string&)>& report) const;
  std::vector<std::function<void()>> listeners_;
  bool checkedAtLoad_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace bf::ui
