#include "world/camera_fade.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "world/scene_bridge.h"

#include <algorithm>

namespace bf::game {

void CameraFade::Set(GameObject& object, bool faded, FadeStyle style) {
  CameraFade* fade = object.GetComponent<CameraFade>();
  if (!fade) {
    if (!faded) return;
    fade = object.AddComponent<CameraFade>();
    fade->style = style;
  }
  fade->Apply(faded);
}

void CameraFade::Apply(bool faded) {
  if (faded == faded_) return;
  faded_ = faded;
  if (faded && saved_.empty() && style == FadeStyle::Fade) {
    for (const glm::vec4& c : scene::MeshColours(gameObject())) saved_.push_back(c.w);
  }
  if (seconds <= 0.f) Show(faded ? 1.f : 0.f);
}

void CameraFade::OnUpdate() {
  const float target = faded_ ? 1.f : 0.f;
  if (amount_ == target) return;
  const float step = seconds > 0.f ? Time::deltaTime() / seconds : 1.f;
  Show(faded_ ? std::min(amount_ + step, 1.f) : std::max(amount_ - step, 0.f));
}

void CameraFade::Show(float amount) {
  amount_ = amount;
  if (style == FadeStyle::Window) {
    scene::SetMeshCutaway(gameObject(), amount_);
    return;
  }
  // Only alpha is touched, so a hit flash that starts or ends meanwhile keeps its colours right.
  std::vector<glm::vec4> now = scene::MeshColours(gameObject());
  for (size_t i = 0; i < now.size() && i < saved_.size(); ++i) {
    const float own = saved_[i];
    now[i].w = own + (std::min(own, alpha) - own) * amount_;
  }
  scene::SetMeshColours(gameObject(), now);
  if (amount_ == 0.f) saved_.clear();  // wholly itself again: its alpha is its own once more
}

}  // namespace bf::game
