#include "bf/ui/button.h"

#include "bf/core/game_object.h"
#include "bf/core/log.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/canvas_group.h"

namespace bf::ui {

MethodArg ButtonCall::Arg() const {
  switch (argument) {
    case CallArgument::Int:
      return intArgument;
    case CallArgument::String:
      return stringArgument;
    case CallArgument::None:
      break;
  }
  return {};
}

namespace {
Component* FirstWithMethod(GameObject& target, std::string_view method) {
  for (const auto& c : target.components())
    if (c->HasMethod(method)) return c.get();
  return nullptr;
}
}  // namespace

void Button::OnStart() {
  const std::string path = ObjectPath(gameObject());
  for (size_t i = 0; i < onClick.size(); ++i) {
    const ButtonCall& call = onClick[i];
    GameObject* target = call.target.Get();
    if (!target) {
      log::Error("Button '{}': onClick[{}] ('{}') has no target object", path, i, call.method);
      continue;
    }
    Component* c = FirstWithMethod(*target, call.method);
    if (!c) {
      log::Error("Button '{}': onClick[{}] calls unknown method '{}' on '{}'", path, i, call.method,
                 ObjectPath(*target));
      continue;
    }
    MethodArg converted;
    const MethodInfo* m = c->classInfo()->FindMethod(call.method);
    if (!ConvertArg(call.Arg(), m->kind, converted))
      log::Error("Button '{}': onClick[{}] passes {} to '{}', which cannot take it", path, i,
                 DescribeArg(call.Arg()), call.method);
  }
}

void Button::OnDisable() {
  pressed_ = false;
  hovered_ = false;
}

bool Button::IsInteractable() const {
  return interactable && EffectiveGroupState(gameObject()).interactable;
}

void Button::Press() {
  // Copies: a call may change or remove this button.
  const std::vector<ButtonCall> calls = onClick;
  const auto listeners = listeners_;
  const std::string path = ObjectPath(gameObject());
  for (const ButtonCall& call : calls) {
    GameObject* target = call.target.Get();
    if (!target) {
      log::Error("Button '{}': the target of '{}' is gone", path, call.method);
      continue;
    }
    if (Component* c = FirstWithMethod(*target, call.method)) {
      c->CallMethod(call.method, call.Arg());
    } else {
      log::Error("Button '{}': no component on '{}' has method '{}'", path, ObjectPath(*target), call.method);
    }
  }
  for (const auto& l : listeners) l();
}

void Button::OnClick(const PointerEvent&) {
  if (isActiveAndEnabled() && IsInteractable()) Press();
}

ButtonState Button::state() const {
  if (!IsInteractable()) return ButtonState::Disabled;
  if (pressed_ && hovered_) return ButtonState::Pressed;
  if (hovered_) return ButtonState::Highlighted;
  return ButtonState::Normal;
}

Image* Button::graphic() const {
  if (Image* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Image>();
}

void Button::ApplyTransition() {
  Image* g = graphic();
  if (!g) return;
  if (transition != Transition::ColorTint) return g->SetTint(glm::vec4(1.f));
  glm::vec4 c = normalColor;
  switch (state()) {
    case ButtonState::Normal:
      break;
    case ButtonState::Highlighted:
      c = highlightedColor;
      break;
    case ButtonState::Pressed:
      c = pressedColor;
      break;
    case ButtonState::Disabled:
      c = disabledColor;
      break;
  }
  g->SetTint(glm::clamp(c * colorMultiplier, glm::vec4(0.f), glm::vec4(1.f)));
}

}  // namespace bf::ui
