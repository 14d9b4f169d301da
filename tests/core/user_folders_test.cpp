/*
 * Runs a table of invented environments through FindUserFolders and compares the four folders it
 * returns. A single given folder wins over everything and is used as it stands; otherwise an
 * absolute XDG value, then the default under HOME, and last a dotted folder, each carrying the
 * application's name.
 */
#include "bf/core/user_folders.h"

#include <gtest/gtest.h>

#include <map>

namespace bf {
namespace {

// One row of the table. An empty oneFolder means that none was given.
struct Case {
  const char* what;
  std::map<std::string, std::string> environment;
  std::string oneFolder;
  UserFolders expected;
};

TEST(UserFolders, FollowTheXdgVariablesWithTheirHomeDefaults) {
  const Case cases[] = {
      {"each variable names its folder",
       {{"HOME", "/h"},
        {"XDG_DATA_HOME", "/d"},
        {"XDG_CONFIG_HOME", "/c"},
        {"XDG_STATE_HOME", "/s"},
        {"XDG_CACHE_HOME", "/k"}},
       "",
       {"/d/bf", "/c/bf", "/s/bf", "/k/bf"}},
      {"unset variables fall back under HOME",
       {{"HOME", "/h"}},
       "",
       {"/h/.local/share/bf", "/h/.config/bf", "/h/.local/state/bf", "/h/.cache/bf"}},
      {"empty and relative values are ignored",
       {{"HOME", "/h"}, {"XDG_CONFIG_HOME", ""}, {"XDG_STATE_HOME", "rel/state"}},
       "",
       {"/h/.local/share/bf", "/h/.config/bf", "/h/.local/state/bf", "/h/.cache/bf"}},
      {"one folder holds everything",
       {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}},
       "/one",
       {"/one", "/one", "/one", "/one"}},
      {"no home at all", {}, "", {".bf", ".bf", ".bf", ".bf"}},
  };
  for (const Case& c : cases) {
    // Answers from the row's map as getenv would: null for a missing name, so unset stays distinct
    // from set but empty. The pointer stays valid because the row outlives the call.
    const UserFolders got = FindUserFolders("bf", c.oneFolder, [&c](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got.data, c.expected.data) << c.what;
    EXPECT_EQ(got.config, c.expected.config) << c.what;
    EXPECT_EQ(got.state, c.expected.state) << c.what;
    EXPECT_EQ(got.cache, c.expected.cache) << c.what;
  }
}

}  // namespace
}  // namespace bf
