// The numbers that must come out the same with every standard library: the text reader used where
// floating-point from_chars is missing, and the draws from components' own engines.
#include "bf/base/parse_number.h"
#include "bf/core/random.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

// Runs both readers on one text and compares the error code, the number of characters used and the
// value. A NaN gets its own branch because it never compares equal, not even to another NaN.
template <class T>
void ExpectSameAsFromChars(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  T expected = T(-7), got = T(-7);  // out of range must leave the value alone in both
  const auto want = std::from_chars(first, last, expected);
  const auto have = bf::detail::ParseFloatWithStrtod(first, last, got);
  EXPECT_EQ(have.ec, want.ec) << "'" << text << "'";
  // Compared as offsets from the start: "1.5x" stops after 3 characters, and a text with no number
  // stops at 0.
  EXPECT_EQ(have.ptr - first, want.ptr - first) << "'" << text << "'";
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(got)) << "'" << text << "'";
  else
    EXPECT_EQ(got, expected) << "'" << text << "'";
}

TEST(ParseNumber, StrtodFallbackKeepsFromCharsRules) {
  // Many of these are texts where strtod and from_chars disagree. strtod skips leading blanks,
  // takes a plus sign and reads "0x10" as 16, while from_chars refuses the first two and reads the
  // third as 0, stopping at the x. Others sit at the limits of a type: 16777217 is 2^24 + 1, which
  // a float cannot hold exactly.
  const char* cases[] = {"1.5",
                         "-0.25",
                         "3",
                         "1e3",
                         "2.5E-2",
                         "0.1",
                         ".5",
                         "5.",
                         "-",
                         "",
                         "+1",
                         " 1",
                         "\t1",
                         "abc",
                         "1.5x",
                         "1.5 2",
                         "0x10",
                         "-0x1p3",
                         "0",
                         "-0",
                         "inf",
                         "-INF",
                         "nan",
                         "1e",
                         "1e+",
                         "1e999",
                         "-1e999",
                         "1e-40",
                         "1e-50",
                         "1e-400",
                         "16777217",
                         "0.30000000000000004",
                         "3.4028235e38",
                         "1.17549435e-38"};
  // Each text goes through both types because their ranges differ: 1e-50 is an ordinary double but
  // too small for a float.
  for (const char* text : cases) {
    ExpectSameAsFromChars<float>(text);
    ExpectSameAsFromChars<double>(text);
  }
}

TEST(PortableDraws, IntegersCoverTheRangeAndNothingElse) {
  struct Case {
    int lo, hi;
  };
  // True when every draw lies inside the range and every value of it came up. Both ends count:
  // 5..11 must give 11 - 5 + 1 = 7 distinct values. The engine is taken by value and seeded by the
  // caller, so the result is the same on each run.
  const auto covers = [](auto engine, Case c) {
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
      const int v = bf::UniformInt(engine, c.lo, c.hi);
      if (v < c.lo || v > c.hi) return false;
      seen.insert(v);
    }
    return static_cast<int>(seen.size()) == c.hi - c.lo + 1;
  };
  for (const Case c : {Case{0, 0}, Case{0, 1}, Case{-3, 3}, Case{5, 11}, Case{0, 99}}) {
    EXPECT_TRUE(covers(std::minstd_rand(7), c)) << "31-bit engine, " << c.lo << ".." << c.hi;
    EXPECT_TRUE(covers(std::mt19937(7), c)) << "32-bit engine, " << c.lo << ".." << c.hi;
    EXPECT_TRUE(covers(std::mt19937_64(7), c)) << "64-bit engine, " << c.lo << ".." << c.hi;
  }
  std::minstd_rand engine(7);
  EXPECT_EQ(bf::UniformInt(engine, 4, 2), 4);  // an empty range gives its start
  // A span wider than a 31-bit engine's draws still lands inside.
  std::set<bool> signs;
  // The span holds 2^32 values, more than one draw of this engine can tell apart. Seeing both
  // signs shows that the draws are not stuck in one half.
  for (int i = 0; i < 200; ++i) signs.insert(bf::UniformInt(engine, INT_MIN, INT_MAX) < 0);
  EXPECT_EQ(signs.size(), 2u);
}

TEST(PortableDraws, FloatsStayInTheirInterval) {
  std::mt19937 engine(3);
  // Both start far outside the interval, so the first draw replaces them.
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    const float v = bf::UniformFloat(engine, 2.f, 2.5f);
    ASSERT_GE(v, 2.f);
    // The upper end is allowed here, while UnitDraw below must stay strictly under 1.
    ASSERT_LE(v, 2.5f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const double unit = bf::UnitDraw(engine);
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
    // A new engine for each i, so this checks the first draw of 20000 different seeds.
    std::mt19937_64 wide(i);
    const double wideUnit = bf::UnitDraw(wide);
    ASSERT_GE(wideUnit, 0.0);
    ASSERT_LT(wideUnit, 1.0);
  }
  // The last 0.01 at each end is 2% of the interval's width of 0.5, so about 400 of the 20000
  // draws should land there.
  EXPECT_LT(lowest, 2.01f);
  EXPECT_GT(highest, 2.49f);
  EXPECT_EQ(bf::UniformFloat(engine, 1.f, 1.f), 1.f);
  // Reversed bounds give the first argument, as equal ones do.
  EXPECT_EQ(bf::UniformFloat(engine, 3.f, 1.f), 3.f);
}

// The largest draw of an engine maps below 1, even where the division rounds up.
TEST(PortableDraws, TheLargestDrawIsBelowOne) {
  struct Top {
    static constexpr uint64_t min() { return 0; }
    // 2^60 - 1 needs 60 bits and a double keeps 53, so converting it rounds up to 2^60. Divided by
    // the 2^60 possible values, that would be exactly 1.0.
    static constexpr uint64_t max() { return (uint64_t(1) << 60) - 1; }
    uint64_t operator()() { return max(); }
  } top;
  EXPECT_LT(bf::UnitDraw(top), 1.0);
}

}  // namespace
