/*
 * Takes a snapshot of every AnimalBehaviour found in the current world and stores it as the
 * "animals" array of the state JSON, replacing what was there.
 */
#include "world/animal_state.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "world/animal_behaviour.h"

#include <nlohmann/json.hpp>

namespace bf::game {
namespace {
const char* ModeName(AnimalBehaviour::Mode mode) {
  switch (mode) {
    case AnimalBehaviour::Mode::Running:
      return "running";
    case AnimalBehaviour::Mode::Walking:
      break;
  }
  // Walking leaves the switch by `break`, so this also answers for a value outside the enum.
  return "walking";
}
}  // namespace

void WriteAnimalState(nlohmann::json& s) {
  // Starting from an array makes a level without animals give [] rather than null.
  nlohmann::json animals = nlohmann::json::array();
  for (const AnimalBehaviour* animal : World::Current().FindObjectsOfType<AnimalBehaviour>()) {
    const glm::vec3 p = animal->transform().position();
    animals.push_back({{"name", animal->gameObject().name()},
                       {"position", nlohmann::json::array({p.x, p.y, p.z})},
                       {"mode", ModeName(animal->mode())}});
  }
  s["animals"] = std::move(animals);
}

}  // namespace bf::game
