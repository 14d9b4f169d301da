/*
 * Routes a released back key to one component. The system installed on the world runs in
 * PreUpdate, asks TopBackKeyTaker for the winner and calls its OnBackKey; BackKeyOrder supplies
 * the rank used to compare takers.
 */
#include "flow/back_key.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "bf/ui/canvas.h"

#include <limits>

namespace bf::game {

int BackKeyOrder(const Component& component) {
  const ui::Canvas* root = nullptr;
  // The walk goes on past the first canvas up to the top of the hierarchy, so the last one found,
  // the outermost, decides.
  for (const Transform* t = &component.gameObject().transform(); t; t = t->parent())
    if (const auto* canvas = t->gameObject().GetComponent<ui::Canvas>()) root = canvas;
  return root ? root->sortingOrder : std::numeric_limits<int>::min();
}

BackKeyTaker* TopBackKeyTaker(const World& world) {
  if (!Input::BackReleased()) return nullptr;
  BackKeyTaker* top = nullptr;
  int topOrder = std::numeric_limits<int>::min();
  // In creation order: a later one of the same order lies over an earlier one.
  for (BackKeyTaker* taker : world.FindObjectsOfType<BackKeyTaker>()) {
    const auto* c = dynamic_cast<const Component*>(taker);
    if (!c || !c->enabled() || c->gameObject().pendingRemoval() || !taker->WantsBackKey()) continue;
    const int order = BackKeyOrder(*c);
    // With orders 10, 20, 20 the third taker wins, because >= lets an equal order replace the
    // earlier one.
    if (!top || order >= topOrder) {
      top = taker;
      topOrder = order;
    }
  }
  return top;
}

void InstallBackKey(World& world) {
  world.AddSystem(Phase::PreUpdate, [&world] {
    if (BackKeyTaker* taker = TopBackKeyTaker(world)) taker->OnBackKey();
  });
}

}  // namespace bf::game
