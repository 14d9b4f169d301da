/*
 * Resolves a button's onClick entries by method name on their target objects, reports those that
 * cannot work, runs them on a click and tints the button's graphic. CheckBindings reports problems
 * during a load and sets a flag that keeps OnStart from repeating them. OnClick tests that the
 * button is usable before it calls Press, which makes no such test itself. The pressed and hovered
 * flags feed state(), from which ApplyTransition picks the tint.
 */
#include "bf/ui/button.h"

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/canvas_group.h"

#include <fmt/ranges.h>

#include <algorithm>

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
// The first match in component order wins. The checks and Press both use this lookup, so they
// agree on which component a call reaches.
Component* FirstWithMethod(GameObject& target, std::string_view method) {
  for (const auto& c : target.components())
    if (c->HasMethod(method)) return c.get();
  return nullptr;
}
}  // namespace

// Reports at most one problem per entry, because each test needs the previous one to have passed.
void Button::ForEachProblem(const std::function<void(const std::string&)>& report) const {
  const std::string path = ObjectPath(gameObject());
  for (size_t i = 0; i < onClick.size(); ++i) {
    const ButtonCall& call = onClick[i];
    GameObject* target = call.target.Get();
    if (!target) {
      report(fmt::format("Button '{}': onClick[{}] ('{}') has no target object", path, i, call.method));
      continue;
    }
    Component* c = FirstWithMethod(*target, call.method);
    if (!c) {
      report(fmt::format("Button '{}': onClick[{}] calls unknown method '{}' on '{}'", path, i, call.method,
                         ObjectPath(*target)));
      continue;
    }
    MethodArg converted;
    const MethodInfo* m = c->classInfo()->FindMethod(call.method);
    if (!ConvertArg(call.Arg(), m->kind, converted)) {
      report(fmt::format("Button '{}': onClick[{}] passes {} to '{}', which cannot take it", path, i,
                         DescribeArg(call.Arg()), call.method));
      continue;
    }
    // Only string arguments are compared with the list, and an empty list accepts any string.
    const auto& accepted = m->acceptedArguments;
    const auto* id = std::get_if<std::string>(&converted);
    if (id && !accepted.empty() && std::find(accepted.begin(), accepted.end(), *id) == accepted.end())
      report(fmt::format("Button '{}': onClick[{}] passes the unknown button ID '{}' to {}.{} (it knows {})",
                         path, i, *id, c->classInfo()->name, call.method, fmt::join(accepted, ", ")));
  }
}

void Button::CheckBindings(BindingReport& report) {
  checkedAtLoad_ = true;
  ForEachProblem([&](const std::string& problem) { report.Unknown("onClick", problem); });
}

void Button::OnStart() {
  if (checkedAtLoad_) return;  // its file's load reported any problem
  ForEachProblem([](const std::string& problem) { log::Error("{}", problem); });
}

// Without this reset, a button disabled while held would still count as pressed when enabled
// again.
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
    // Looked up just before each call, since an earlier call may have removed the target. A failed
    // entry is logged and the rest still run.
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
  // A press that has slid off the button shows as Normal, because Pressed needs both flags.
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
  // White clears a tint left over from an earlier ColorTint.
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
  // With a multiplier of 2, a channel of 0.8 becomes 1.6 and is stored as 1.
  g->SetTint(glm::clamp(c * colorMultiplier, glm::vec4(0.f), glm::vec4(1.f)));
}

}  // namespace bf::ui
