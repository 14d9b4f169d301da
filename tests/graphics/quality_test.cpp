// Quality levels from a file, chosen by name, and what "Fastest" turns off.
#include <gtest/gtest.h>

#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/graphics/quality_settings.h"
#include "bf/graphics/system_info.h"
#include "graphics_fixture.h"

namespace bf::test {
namespace {

// Root that the fixture paths below are appended to; the missing-file case leans on it too, so its
// path differs from a real one only in the file name.
const std::string kFixtures = BF_GRAPHICS_FIXTURES;

class QualityTest : public GraphicsTest {};

// Levels are addressed by their position in the file, so the name has to be looked up to get an
// index. With three levels the valid indices are 0 to 2, which is why asking for 99 ends at 2.
TEST_F(QualityTest, LevelsComeFromTheFileAndFastestIsChosenByName) {
  ASSERT_TRUE(QualitySettings::Load(kFixtures + "/data/quality.yaml"));
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fastest", "Medium", "Best"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "the file's default";
  // What a low-memory start-up does: every level called "Fastest".
  const auto names = QualitySettings::names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == "Fastest") QualitySettings::SetQualityLevel(static_cast<int>(i), true);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(QualitySettings::current().fog);
  EXPECT_EQ(QualitySettings::current().particleBudget, 8);
  QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "clamped";
}

// The good file is loaded first so that there are three levels to lose. Both failing loads run
// against that same state, and the count is checked after each.
TEST_F(QualityTest, BrokenOrMissingFileKeepsTheLevelsAndNamesTheProblem) {
  ASSERT_TRUE(QualitySettings::Load(kFixtures + "/data/quality.yaml"));
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"/data/quality_broken.yaml", "quality_broken.yaml:3: levels[0].fog: 'maybe' is not a bool"},
      {"/data/none.yaml", "none.yaml: cannot open"}};
  for (const Case& c : cases) {
    // A fresh capture for each case, so one file's message can't satisfy the next. Muting doesn't
    // keep lines from the capture, as the check below still finds them.
    log::Capture capture;
    log::SetMuted(true);
    EXPECT_FALSE(QualitySettings::Load(kFixtures + c.file));
    log::SetMuted(false);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.message)) << c.file;
    EXPECT_EQ(QualitySettings::names().size(), 3u);
  }
}

TEST_F(QualityTest, InstallGraphicsReadsTheQualityFileOfTheAssets) {
  // Ends the fixture's own set-up early so that a world over other assets can take its place.
  // GoogleTest runs TearDown again after the body, so it has to bear two calls, and it must leave
  // device usable for the install below.
  TearDown();
  auto assets = std::make_shared<AssetDatabase>(kFixtures);
  world = std::make_unique<World>(assets);
  InstallGraphics(*world, *device);
  EXPECT_EQ(QualitySettings::names().front(), "Fastest");
  EXPECT_EQ(QualitySettings::names().size(), 3u);
}

TEST_F(QualityTest, SystemMemoryCanBeOverriddenAndReset) {
  // Read before the override, so the check after the reset needs no figure tied to one machine.
  const int real = SystemInfo::systemMemorySize();
  EXPECT_GT(real, 0);
  SystemInfo::SetSystemMemorySizeOverride(1024);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);
  ResetEngineStatics();
  EXPECT_EQ(SystemInfo::systemMemorySize(), real);
  Application::SetScreenSize(800, 480);
  EXPECT_EQ(SystemInfo::screenWidth(), 800);
  EXPECT_EQ(SystemInfo::screenHeight(), 480);
}

}  // namespace
}  // namespace bf::test
