#pragma once
// Keyboard and gamepad use of the menus: the arrows, WASD, the left stick or the d-pad move a
// focus ring between the buttons of the topmost menu or popup, Tab steps through them in order,
// and Submit (Return, keypad Enter, pad A) presses the focused one through the UI's hit test, as
// a tap would. Survives scene loads; only menus and popups take the focus, never the HUD, so the
// arrows still steer the hero in a level.
#include "bf/core/component.h"
#include "bf/ui/button.h"
#include "flow/singleton_base.h"

#include <glm/glm.hpp>

#include <vector>

namespace bf::game {

class MenuNavigator : public SingeltonBase<MenuNavigator> {
 public:
  // The focused button, or nullptr while nothing has the focus.
  ui::Button* focused() const { return focus_.Get(); }
  // The buttons the focus can move between now: interactable buttons of the topmost menu layer.
  std::vector<ui::Button*> Candidates() const;
  // Puts the focus on `button` (one of the candidates), as if the keys had moved it there.
  void SetFocus(ui::Button* button);

  void Awake() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void Move(glm::vec2 direction);
  void Step();
  void PlaceRing();

  Ref<ui::Button> focus_;
  ObjectRef ring_;
  uint64_t layer_ = 0;      // the root object of the menu layer the focus belongs to
  bool usingKeys_ = false;  // set by the first navigation key: from then on new menus get a focus
  glm::vec2 lastAxis_{0.f};
};

}  // namespace bf::game
