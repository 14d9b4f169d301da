#pragma once
// The 3D arrow over the hero's head: it turns about the vertical axis to face its target, the
// nearest of what is left of the level's quest (the enemies and wanderers that count, the fruit
// where fruit counts, the finish in the race), or the level's object tagged "Fence" when nothing
// of that is in sight.
#include "bf/core/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace bf {
class World;
}

namespace bf::game {

class ArrowController : public Component {
 public:
  ObjectRef arrow_renderer;       // the visible arrow, shown and hidden by EnableArrow / DisableArrow
  ObjectRef target;               // what the arrow points at
  float distance = 10000.f;       // horizontal distance from the hero to the target at the last choice
  float retargetInterval = 0.5f;  // seconds between fresh choices, so the nearest one is followed

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  // Chooses the target (also called by name, one second after start).
  void getTarget();
  void EnableArrow();
  void DisableArrow();

  // The objects the arrow may lead to on level `level`, active ones only.
  [[nodiscard]] static std::vector<GameObject*> Candidates(const World& world, int level);
  // The candidate nearest to `from` on the ground plane; nullptr for none.
  [[nodiscard]] static GameObject* Nearest(const std::vector<GameObject*>& candidates, const glm::vec3& from);

 private:
  [[nodiscard]] bool StillWanted(const GameObject& object) const;
  float sinceChoice_ = 0.f;
};

}  // namespace bf::game
