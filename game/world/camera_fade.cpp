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
  if (faded) {
    saved_ = scene::MeshColours(gameObject());
    std::vector<glm::vec4> seeThrough = saved_;
    for (glm::vec4& c : seeThrough) c.w = std::min(c.w, alpha);
    scene::SetMeshColours(gameObject(), seeThrough);
  } else {
    scene::SetMeshColours(gameObject(), saved_);
    saved_.clear();
  }
}

}  // namespace bf::game
