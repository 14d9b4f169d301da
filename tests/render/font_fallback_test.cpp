// A UI font that cannot be read takes a stand-in from fontconfig, so texts never go blank (with no
// stand-in either, text_layout_test.cpp: the failure names the file).
#include "bf/base/log.h"
#include "bf/render/font_library.h"

#include <gtest/gtest.h>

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
    log::Capture capture;
    const Expected<Font*> font = fonts.Open(path, 24);
    ASSERT_TRUE(font) << path << ": " << font.error();
    EXPECT_NE((*font)->path(), path);
    EXPECT_GT((*font)->lineHeight(), 0.f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, path.string())) << "the stand-in is told";
    const Expected<Font*> other = fonts.Open(path, 12);
    ASSERT_TRUE(other);
    EXPECT_EQ((*other)->path(), (*font)->path()) << "every size takes the same stand-in";
  }
  fs::remove(damaged);
}

}  // namespace
}  // namespace bf::gfx
