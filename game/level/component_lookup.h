#pragma once
// Finding collaborators by their registered class name. The level and the HUD talk to the
// characters (hero controller, enemy controller), cameras and behaviour trees this way, so that a
// missing class is a scene-authoring error reported at run time rather than a link-time coupling.
#include "bf/core/component.h"
#include "bf/core/game_object.h"

#include <string_view>

namespace bf::game {

// The first component on `object` whose registered class is `className` (or derives from it).
Component* FindComponentByClass(const GameObject& object, std::string_view className);
// The same on `object` or its descendants, depth first in child order, inactive ones included.
Component* FindComponentByClassInChildren(const GameObject& object, std::string_view className);
// The first component on `object` that answers to the registered method `method`.
Component* FindComponentWithMethod(const GameObject& object, std::string_view method);

}  // namespace bf::game
