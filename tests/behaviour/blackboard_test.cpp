// Shared variables: typed reads that fail with a message, and writes that keep a variable's type.
#include <gtest/gtest.h>

#include "bf/behaviour/blackboard.h"

namespace bf::bt {
namespace {

// Uses a fresh set of variables whose one entry, Range, is a float; the missing name and the
// mismatched type below must each give their own message.
TEST(Blackboard, TypedReadsExplainWhatIsWrong) {
  Blackboard variables;
  ASSERT_TRUE(variables.SetFloat("Range", 2.5f));
  EXPECT_FLOAT_EQ(variables.Get<float>("Range").value(), 2.5f);

  // Get does not convert on reading: 2.5 could be truncated to 2, yet asking a float variable for
  // an int gives an error that names both types.
  const Expected<int> wrongType = variables.Get<int>("Range");
  EXPECT_FALSE(wrongType.has_value());
  EXPECT_EQ(wrongType.error(), "variable 'Range' is float, not int");

  const Expected<ObjectList> missing = variables.Get<ObjectList>("Points");
  EXPECT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "no variable 'Points'");
  EXPECT_TRUE(missing.value_or({}).empty());
}

TEST(Blackboard, WritesKeepTheTypeButPromoteIntToFloat) {
  Blackboard variables;
  ASSERT_TRUE(variables.SetFloat("Speed", 1.0f));
  // Speed already exists as a float, so the int 4 is stored as 4.0f and the variable stays a
  // float.
  ASSERT_TRUE(variables.SetInt("Speed", 4));
  EXPECT_FLOAT_EQ(variables.Get<float>("Speed").value(), 4.0f);

  const Expected<void> refused = variables.SetString("Speed", "fast");
  EXPECT_FALSE(refused.has_value());
  EXPECT_NE(refused.error().find("is float"), std::string::npos) << refused.error();
  EXPECT_FLOAT_EQ(variables.Get<float>("Speed").value(), 4.0f) << "a refused write changes nothing";

  ASSERT_TRUE(variables.SetObject("Target", 77));
  // Promotion covers int to float only in this test; the number 77 is refused as an int even
  // though it equals the stored object's id.
  EXPECT_FALSE(variables.SetInt("Target", 77).has_value()) << "an int is not an object handle";
  // An empty name is refused as well, with no stored variable involved.
  EXPECT_FALSE(variables.Set("", true).has_value());
}

TEST(Blackboard, ObjectListsRoundTrip) {
  Blackboard variables;
  ASSERT_TRUE(variables.SetObjectList("Points", {3, 1, 2}));
  EXPECT_EQ(variables.Get<ObjectList>("Points").value(), (ObjectList{3, 1, 2}));
  EXPECT_EQ(ToString(*variables.Find("Points")), "[3, 1, 2]");
  EXPECT_TRUE(variables.Erase("Points"));
  EXPECT_FALSE(variables.Has("Points"));
}

}  // namespace
}  // namespace bf::bt
