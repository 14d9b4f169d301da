/*
 * Checks that a font family and weight lead to an installed file, and that an unknown family gives
 * back the caller's fallback path with a warning in the log.
 */
#include "bf/render/font_files.h"

#include "bf/base/log.h"

#include <gtest/gtest.h>

namespace bf::gfx {
namespace {

TEST(FontFiles, FontconfigFindsTheGamesFontsAndAStandInFamilyFallsBack) {
  // Debian's font packages are installed wherever the game runs (they are dependencies).
  const std::filesystem::path bold = FindFontFile("DejaVu Sans", true, "/nowhere/bold.ttf");
  // The fallback path passed above is not expected to exist, so a regular file shows that the
  // family was found.
  EXPECT_TRUE(std::filesystem::is_regular_file(bold)) << bold;
  EXPECT_NE(bold.filename().string().find("Bold"), std::string::npos) << bold;
  EXPECT_NE(FindFontFile("DejaVu Sans", false, "/nowhere/regular.ttf"), bold);

  log::Capture capture;
  EXPECT_EQ(FindFontFile("No Such Family Anywhere", false, "/nowhere/fallback.ttf"), "/nowhere/fallback.ttf");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "fontconfig finds no font 'No Such Family Anywhere'"));
}

}  // namespace
}  // namespace bf::gfx
