// The race's standing: a runner's way along the track is measured along its route, so a runner
// beside a bend or cutting a corner is placed by how far round he is, not by how near the finish.
#include "level/race_standing.h"

#include <gtest/gtest.h>

namespace bf::game {
namespace {

// Ten metres north, then ten east: the finish lies east of the start, round a bend.
const std::vector<glm::vec3> kBend = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};

TEST(RaceStanding, ProgressRunsAlongTheRoute) {
  struct Case {
    const char* what;
    glm::vec3 at;
    float progress;
  };
  const Case cases[] = {{"at the start", {0, 0, 0}, 0.f},
                        {"beside the first leg, off the line", {1.5f, 3, 4}, 4.f},
                        {"round the bend", {4, 0, 11}, 14.f},
                        {"past the finish", {12, 0, 10}, 20.f},
                        {"behind the start", {0, 0, -3}, 0.f}};
  for (const Case& c : cases) EXPECT_NEAR(RouteProgress(kBend, c.at), c.progress, 1e-4f) << c.what;
  EXPECT_EQ(RouteProgress({{1, 0, 1}}, {5, 0, 5}), 0.f) << "a route of one point has no length";
}

TEST(RaceStanding, TheHeroIsPlacedByHowFarRoundHeIs) {
  // Straight-line nearness to the finish would put the rival at (4, 0, 4) ahead; he is 4 m round,
  // the hero 9.
  EXPECT_EQ(HeroPlace(kBend, {0, 0, 9}, {{4, 0, 4}, {0, 0, 1}}), 1);
  EXPECT_EQ(HeroPlace(kBend, {0, 0, 5}, {{0, 0, 6}, {5, 0, 10}}), 3);
  EXPECT_EQ(HeroPlace(kBend, {0, 0, 5}, {{0, 0, 5}}), 1) << "a tie goes to the hero";
  EXPECT_STREQ(PlaceName(2), "2nd");
}

}  // namespace
}  // namespace bf::game
