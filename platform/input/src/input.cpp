#include "bf/input/input.h"

#include <algorithm>

namespace bf {

void Input::InstallDefaultBindings() {
  bindings_["Run"] = {"Left Shift", "Right Shift", "Pad LeftShoulder"};
  bindings_["Jump"] = {"Space", "Pad A"};
  bindings_["Switch"] = {"V", "Pad DPadUp"};  // pad Y is the special attack
  bindings_["Submit"] = {"Return", "Keypad Enter", "Pad A"};
  bindings_["Cancel"] = {"Escape", "Pad B", "Pad Back"};
}

void Input::BindButton(const std::string& name, std::vector<std::string> keys) {
  bindings_[name] = std::move(keys);
}

const std::vector<std::string>* Input::Binding(const std::string& name) {
  auto it = bindings_.find(name);
  return it == bindings_.end() ? nullptr : &it->second;
}

namespace {
template <class Pred>
bool AnyBound(const std::map<std::string, std::vector<std::string>>& b, const std::string& name, Pred pred) {
  auto it = b.find(name);
  if (it == b.end()) return pred(name);  // an unbound name is taken as a raw key name
  return std::any_of(it->second.begin(), it->second.end(), pred);
}
}  // namespace

bool Input::GetButton(const std::string& name) {
  return AnyBound(bindings_, name, [](const std::string& k) { return held_.count(k) != 0; });
}
// Judged key by key: with "Jump" held on Space, pressing Pad A counts as down again.
bool Input::GetButtonDown(const std::string& name) {
  return AnyBound(bindings_, name, [](const std::string& k) { return down_.count(k) != 0; });
}
bool Input::GetButtonUp(const std::string& name) {
  return AnyBound(bindings_, name, [](const std::string& k) { return up_.count(k) != 0; });
}

bool Input::OverlayBackReleased() {
  return up_.count("Escape") || up_.count("Pad B") || up_.count("Pad Back");
}

bool Input::BackReleased() {
  return !backTaken_ && OverlayBackReleased();
}

// Opposite keys cancel out, and a diagonal is (1, 1), not shortened to length 1.
glm::vec2 Input::KeyAxis() {
  glm::vec2 v{0.f};
  if (GetKey("A") || GetKey("Left")) v.x -= 1.f;
  if (GetKey("D") || GetKey("Right")) v.x += 1.f;
  if (GetKey("S") || GetKey("Down")) v.y -= 1.f;
  if (GetKey("W") || GetKey("Up")) v.y += 1.f;
  return v;
}

// Keeps the direction and rescales the length; `deadZone` must be below 1. With 0.18, a push of
// 0.59 gives 0.41 / 0.82 = 0.5.
glm::vec2 Input::ApplyDeadZone(glm::vec2 raw, float deadZone) {
  const float length = glm::length(raw);
  if (length <= deadZone || length <= 0.f) return glm::vec2(0.f);
  const float scaled = std::min(1.f, (length - deadZone) / (1.f - deadZone));
  return raw / length * scaled;
}

glm::vec2 Input::MoveAxis() {
  glm::vec2 v = KeyAxis();
  // The longer of the two wins instead of adding up; on a tie the keys do.
  if (glm::length(padStick_) > glm::length(v)) v = padStick_;
  return glm::clamp(v, glm::vec2(-1.f), glm::vec2(1.f));
}

void Input::SetKey(const std::string& key, bool down) {
  if (down) {
    raw_.insert(key);
    tapRelease_.erase(key);  // pressed again before a quick tap's release: held from now on
    return;
  }
  // Released before any frame saw it held (a tap quicker than a frame): it still counts as one
  // press, held for the next frame and released at the one after, as Tap does.
  if (raw_.count(key) && !held_.count(key)) {
    tapRelease_.insert(key);
    return;
  }
  raw_.erase(key);
}

void Input::Tap(const std::string& key) {
  raw_.insert(key);
  tapRelease_.insert(key);
}

void Input::BeginFrame() {
  // Must be saved before held_ is overwritten, or no edge would ever be found.
  previous_ = held_;
  held_ = raw_;
  down_.clear();
  up_.clear();
  for (const auto& k : held_)
    if (!previous_.count(k)) down_.insert(k);
  for (const auto& k : previous_)
    if (!held_.count(k)) up_.insert(k);
  // A tap is held for exactly one frame.
  for (const auto& k : tapRelease_)
    if (held_.count(k)) raw_.erase(k);
  // Forgets taps whose key has left the raw set; the next call then reports them as released.
  std::erase_if(tapRelease_, [](const std::string& k) { return !raw_.count(k); });
}

// The button bindings are kept.
void Input::Reset() {
  raw_.clear();
  held_.clear();
  previous_.clear();
  down_.clear();
  up_.clear();
  tapRelease_.clear();
  padStick_ = glm::vec2(0.f);
  backTaken_ = false;
}

}  // namespace bf
