#pragma once
// The test clip (64x36, 10 frames a second: one second red, one second blue), damaged copies of it
// made in a temporary folder, and a colour check that allows for the codec's rounding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bf/render/image.h"

namespace bf::video::test {

inline const std::filesystem::path kClip = BF_TEST_CLIP;

// Red, green or blue: which channel clearly dominates the pixel; '?' for none.
inline char Hue(glm::u8vec4 p) {
  const int r = p.x, g = p.y, b = p.z;
  if (r > 180 && g < 80 && b < 80) return 'r';
  if (b > 180 && r < 80 && g < 80) return 'b';
  if (r < 40 && g < 40 && b < 40) return 'k';
  return '?';
}

class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            // The process id too: another build's run of the same test may share the machine.
            ("bf-video-" + std::to_string(::getpid()) + "-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  // A file holding the first `fraction` of the clip's bytes.
  std::filesystem::path Truncated(double fraction) const {
    std::ifstream in(kClip, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * fraction));
    return Write("cut.mp4", bytes);
  }
  std::filesystem::path Write(const std::string& name, const std::vector<char>& bytes) const {
    const auto p = path_ / name;
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bf::video::test
