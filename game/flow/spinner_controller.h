#pragma once
// The loading spinner: keeps its own object turning through the tween package.
#include "bf/core/component.h"
#include "bf/core/scene_manager.h"
#include "bf/ui/rect_transform.h"

#include <memory>

namespace bf::game {

class SpinnerController : public Component {
 public:
  // Keeps a load handle; nothing reads it (the loading bar reads the game manager's).
  void SetOperation(std::shared_ptr<AsyncOperation> op) { operation = std::move(op); }

  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<ui::RectTransform> spinner;
  std::shared_ptr<AsyncOperation> operation;
};

}  // namespace bf::game
