// A UI font that cannot be read takes a stand-in from fontconfig, so texts never go blank; with no
// stand-in either the failure says so.
#include "bf/render/font_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bf::gfx {
namespace {

namespace fs = std::filesystem;

TEST(FontFallback, AMissingOrDamagedFontIsReplacedBySomethingReadable) {
  const fs::path damaged = fs::path(::testing::TempDir()) / "damaged-Bold.ttf";
  std::ofstream(damaged) << "not a font at all";
  for (const fs::path& path : {fs::path("/no/such/font/DejaVuSans.ttf"), damaged}) {
    FontLibrary fonts;
    ::testing::internal::CaptureStderr();
    const Expected<Font*> font = fonts.Open(path, 24);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(font) << path << ": " << font.error();
    EXPECT_NE((*font)->path(), path);
    EXPECT_GT((*font)->lineHeight(), 0.f);
    EXPECT_NE(said.find(path.string()), std::string::npos) << "the stand-in is told once: " << said;
    const Expected<Font*> other = fonts.Open(path, 12);
    ASSERT_TRUE(other);
    EXPECT_EQ((*other)->path(), (*font)->path()) << "every size takes the same stand-in";
  }
  fs::remove(damaged);
}

TEST(FontFallback, WithNoStandInTheErrorSaysSo) {
  const fs::path config = fs::path(::testing::TempDir()) / "no-fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const char* before = std::getenv("FONTCONFIG_FILE");
  const std::string kept = before ? before : "";
  ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
  FontLibrary fonts;
  const Expected<Font*> font = fonts.Open("/no/such/font/DejaVuSans.ttf", 24);
  if (before)
    ::setenv("FONTCONFIG_FILE", kept.c_str(), 1);
  else
    ::unsetenv("FONTCONFIG_FILE");
  ASSERT_FALSE(font);
  EXPECT_NE(font.error().find("/no/such/font/DejaVuSans.ttf"), std::string::npos) << font.error();
  EXPECT_NE(font.error().find("no other font"), std::string::npos) << font.error();
  fs::remove(config);
}

}  // namespace
}  // namespace bf::gfx
