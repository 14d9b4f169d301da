#pragma once
// Who leads the race: each runner's way along the track, measured along the racers' route (a line
// of points from the start to the finish), and the hero's place among them.
#include <glm/glm.hpp>

#include <vector>

namespace bf::game {

// Metres along `route` (flat) to the point of it nearest to `at`; 0 for a route of fewer than two points.
float RouteProgress(const std::vector<glm::vec3>& route, const glm::vec3& at);

// The hero's place (1 = leading) among himself and `rivals`, by their way along `route`. A tie
// goes to the hero.
int HeroPlace(const std::vector<glm::vec3>& route, const glm::vec3& hero,
              const std::vector<glm::vec3>& rivals);

// "1st", "2nd", "3rd", "4th" ...
const char* PlaceName(int place);

}  // namespace bf::game
