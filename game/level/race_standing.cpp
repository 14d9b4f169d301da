/*
 * Projects runners onto a polyline on the ground plane and ranks the hero by counting the rivals
 * strictly further along it.
 */
#include "level/race_standing.h"

#include <algorithm>
#include <limits>

namespace bf::game {

namespace {
glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.z};
}
}  // namespace

// Takes the nearest point over all segments: on a flat route (0,0), (10,0), (10,10), a runner at
// (9,4) is 4 from the first segment but 1 from the second, giving 10 + 0.4 * 10 = 14.
float RouteProgress(const std::vector<glm::vec3>& route, const glm::vec3& at) {
  if (route.size() < 2) return 0.f;
  const glm::vec2 p = Flat(at);
  float best = std::numeric_limits<float>::max();
  float progress = 0.f;
  float before = 0.f;  // metres of the route up to this segment's start
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    const glm::vec2 a = Flat(route[i]);
    const glm::vec2 b = Flat(route[i + 1]);
    const glm::vec2 ab = b - a;
    const float length = glm::length(ab);
    // Two equal points in a row would divide by zero; t stays 0 instead.
    const float t = length > 0.f ? std::clamp(glm::dot(p - a, ab) / (length * length), 0.f, 1.f) : 0.f;
    const float distance = glm::distance(p, a + ab * t);
    if (distance < best) {
      best = distance;
      progress = before + t * length;
    }
    before += length;
  }
  return progress;
}

int HeroPlace(const std::vector<glm::vec3>& route, const glm::vec3& hero,
              const std::vector<glm::vec3>& rivals) {
  const float mine = RouteProgress(route, hero);
  int place = 1;
  for (const glm::vec3& rival : rivals)
    if (RouteProgress(route, rival) > mine) ++place;
  return place;
}

const char* PlaceName(int place) {
  switch (place) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    case 4:
      return "4th";
    case 5:
      return "5th";
    default:
      return "last";
  }
}

}  // namespace bf::game
