#include "bf/core/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bf {
namespace {

struct Progress {
  int level = 5;
  std::vector<std::string> seen;
};
struct Choice {
  bool night = false;
};

// A part keeps one address for the program's life, so the game's statics may be references into
// it; a fresh session brings every part back to its starting value, the parts first used while
// starting included.
TEST(Session, AFreshSessionStartsEveryPartOverAndKeepsItsAddress) {
  int& level = Session::Get<Progress>().level;
  level = 9;
  Session::Get<Progress>().seen.push_back("forest");
  Session::Get<Choice>().night = true;
  EXPECT_EQ(Session::Get<Progress>().level, 9) << "the same part each time";

  Session::StartFresh();
  EXPECT_EQ(level, 5) << "a reference kept into a part sees the fresh value";
  EXPECT_TRUE(Session::Get<Progress>().seen.empty());
  EXPECT_FALSE(Session::Get<Choice>().night);
}

}  // namespace
}  // namespace bf
