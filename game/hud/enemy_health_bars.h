#pragma once
// Small health bars over the heads of hurt enemies, drawn on the HUD where each head shows on
// screen. Sits on a full-screen object of the HUD; the bars are its children, made as needed and
// reused. An enemy at full health, a beaten one, or one behind the camera or far off shows none.
#include "bf/core/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace bf::game {

class EnemyHealthBars : public Component {
 public:
  glm::vec2 barSize{84.f, 11.f};  // canvas units
  float overHead = 0.45f;         // metres above the head's bone where the bar floats
  float farthest = 30.f;          // metres from the camera beyond which no bar shows

  void Fields(FieldVisitor& v) override;
  void OnLateUpdate() override;

  // How many bars show this frame, and the fill of each (health left / health at the first blow).
  const std::vector<float>& shownFills() const { return fills_; }

 private:
  GameObject& Bar(size_t index);
  std::vector<ObjectRef> bars_;
  std::vector<float> fills_;
};

}  // namespace bf::game
