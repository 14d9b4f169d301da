#include "world/camera_fade.h"

#include "bf/core/game_object.h"
#include "world/scene_bridge.h"

namespace bf::game {

void CameraFade::Set(GameObject& character, bool faded) {
  CameraFade* fade = character.GetComponent<CameraFade>();
  if (!fade) {
    if (!faded) return;
    fade = character.AddComponent<CameraFade>();
  }
  fade->Apply(faded);
}

void CameraFade::Apply(bool faded) {
  if (faded == faded_) return;
  faded_ = faded;
  // Only alpha is touched, so a hit flash that starts or ends meanwhile keeps its colours right.
  std::vector<glm::vec4> now = scene::MeshColours(gameObject());
  if (faded) {
    saved_.clear();
    for (glm::vec4& c : now) {
      saved_.push_back(c.w);
      c.w = std::min(c.w, alpha);
    }
  } else {
    for (size_t i = 0; i < now.size() && i < saved_.size(); ++i) now[i].w = saved_[i];
    saved_.clear();
  }
  scene::SetMeshColours(gameObject(), now);
}

}  // namespace bf::game
