#include "flow/spinner_controller.h"

#include "bf/core/game_object.h"
#include "bf/tween/tween.h"

namespace bf::game {

void SpinnerController::OnStart() {
  spinner = Ref<ui::RectTransform>(gameObject().GetComponent<ui::RectTransform>());
}

void SpinnerController::OnUpdate() {
  // Asked again every frame: each request replaces the last, and a linear turn restarted from
  // where the spinner stands keeps the same speed (-180 turns in 300 s, 0.6 turns a second).
  tween::Tween::RotateBy(gameObject(),
                         {{"z", -180.f}, {"time", 300.f}, {"easetype", "linear"}, {"looptype", "loop"}});
}

}  // namespace bf::game
