/*
 * Puts short scripts through ParseScript and checks both outcomes: one bad line fails the whole
 * script with a message, and extreme but valid numbers come through unchanged. Refusals run from a
 * table of lines and reasons.
 */
#include "script.h"

#include <gtest/gtest.h>

namespace bf::app {
namespace {

struct BadLine {
  const char* line;
  const char* reason;  // a part of the message
};

// Coordinates are held to the range of a float: 1e39 is too large for one and 1e-50 too small,
// though a double holds both.
TEST(ScriptParse, BadLinesAreRefusedWithTheirLineNumber) {
  const BadLine cases[] = {
      {"fly away", "unknown command"},
      {"tap 1e39 0", "out of range"},
      {"tap 0 -1e39", "out of range"},
      {"swipe 0 0 1e-50 0 1", "out of range"},
      {"joystick 22222222222222222222222222222222222222222 0", "out of range"},
      {"tap 1e400 0", "out of range"},
      {"wait 1e999", "out of range"},
      {"tap nan 0", "not a number"},
      {"wait-frames 5e39", "frames must be from 0"},
      {"wait-frames 2.5", "whole number"},
      {"wait-frames -1", "negative duration"},
      {"wait-scene 4444444444", "build index must be from 0"},
      {"wait-scene -1", "build index must be from 0"},
      {"wait-scene 1.5", "whole number"},
      {"wait -2", "negative duration"},
      {"press", "takes 1 argument"},
      {"bot maybe", "on or off"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The bad line sits second between two good ones, so the message must say 2.
    const std::string text = std::string("wait-scene 1\n") + c.line + "\nquit\n";
    EXPECT_FALSE(ParseScript(text, "s.txt", error)) << c.line;
    EXPECT_NE(error.find("s.txt:2:"), std::string::npos) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
  }
}

// 2147483647 is the largest 32-bit signed integer. The timeout of 1e300 shows that it is not held
// to float range.
TEST(ScriptParse, NumbersAtTheEdgesOfTheirRangeAreAccepted) {
  std::string error;
  auto script = ParseScript(
      "tap 0 3.4e38\nswipe -1.2e-38 0 1 1 0\nwait-frames 2147483647\nwait-scene 0 1e300\n"
      "joystick -1 1\n",
      "s.txt", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 5u);
  EXPECT_EQ((*script)[0].numbers, (std::vector<double>{0, 3.4e38}));
  EXPECT_EQ((*script)[1].numbers.size(), 5u);
  EXPECT_EQ((*script)[2].number, 2147483647.0);
  EXPECT_EQ((*script)[3].timeout, 1e300);
}

}  // namespace
}  // namespace bf::app
