// Images load only as PNG within bounded sizes: whatever a file is named, the decoder must not take
// another format, nor a header that asks for gigabytes.
#include "bf/render/image.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bf::gfx {
namespace {

namespace fs = std::filesystem;

std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}
// A chunk with a zero check value: the decoder does not check it.
std::string Chunk(const std::string& type, const std::string& data) {
  return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(0);
}
std::string Header(uint32_t width, uint32_t height) {
  return Chunk("IHDR", Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5));
}
const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

class ImageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bf-image-" + std::to_string(::getpid()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ImageFiles, APngLoadsAndEverythingElseIsRefusedBeforeDecoding) {
  Image written(3, 2, {10, 20, 30, 255});
  written.Set(2, 1, {200, 100, 50, 128});
  ASSERT_TRUE(WritePng(written, dir / "good.png"));
  std::stringstream good;
  good << std::ifstream(dir / "good.png", std::ios::binary).rdbuf();
  const std::string idat = good.str().substr(good.str().find("IDAT") - 4);  // the encoder's data and end

  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      // 19 bytes that read as a 2305x64514 true-colour TGA: over a gigabyte of pixels.
      {"tga.png", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\x09\x02\xfc\x20\0\0", 19), "not a PNG file"},
      {"wide.png", kSignature + Header(kMaxImageSide + 1, 1) + idat, "each side must be 1 to 8192"},
      {"tall.png", kSignature + Header(1, 0xffffffffu) + idat, "each side must be 1 to 8192"},
      {"empty-data.png", kSignature + Header(3, 2) + Chunk("IDAT", "") + idat,
       "first image-data chunk is empty"},
      {"cut.png", kSignature + Header(3, 2) + Be32(1000) + "IDAT" + std::string(20, 0), "runs past the end"},
      {"no-header.png", kSignature + idat, "does not start with its header chunk"},
      {"no-end.png", kSignature + Header(3, 2), "no end chunk"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
    const Expected<Image> image = LoadImage(dir / c.name);
    ASSERT_FALSE(image) << c.name;
    EXPECT_NE(image.error().find(c.error), std::string::npos) << c.name << ": " << image.error();
    EXPECT_NE(image.error().find(c.name), std::string::npos) << "the message names the file";
  }

  const Expected<Image> read = LoadImage(dir / "good.png");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->rgba, written.rgba);
  EXPECT_FALSE(LoadImage("/dev/zero")) << "a device is not a file to decode";
}

}  // namespace
}  // namespace bf::gfx
