/*
 * Puts Quality and SetUIResolution on objects in the fixture's world and checks how they react to
 * the device's memory and screen size. The memory override, the quality level and the screen size
 * are static and outlive the world, so the tests set them before adding the component and put them
 * back at the end. Quality is judged straight after AddComponent, SetUIResolution after one frame.
 */
#include "bf/graphics/quality_settings.h"
#include "bf/graphics/system_info.h"
#include "bf/ui/canvas_scaler.h"
#include "flow/quality.h"
#include "flow/set_ui_resolution.h"
#include "flow_fixture.h"

namespace bf::game::test {
namespace {

TEST_F(FlowTest, LowMemoryDevicesRunAtTheFastestLevel) {
  struct Case {
    int memoryMB;
    bool dropsToFastest;
  };
  // 1499 and 1500 MB lie on either side of the limit: the first drops to Fastest, the second keeps
  // the configured level.
  for (const Case& c : {Case{1024, true}, Case{1499, true}, Case{1500, false}, Case{2048, false}}) {
    QualitySettings::Reset();
    const int configured = QualitySettings::IndexOf("Good");
    ASSERT_GE(configured, 0);
    QualitySettings::SetQualityLevel(configured);
    SystemInfo::SetSystemMemorySizeOverride(c.memoryMB);
    GameObject& o = world->CreateObject("Quality");
    auto* quality = o.AddComponent<Quality>();
    EXPECT_EQ(quality->names, QualitySettings::names());
    EXPECT_EQ(QualitySettings::GetQualityLevel(),
              c.dropsToFastest ? QualitySettings::IndexOf("Fastest") : configured)
        << c.memoryMB << " MB";
  }
  SystemInfo::SetSystemMemorySizeOverride(-1);
  QualitySettings::Reset();
}

TEST_F(FlowTest, AFewScreenWidthsGetTheWiderReferenceResolution) {
  struct Case {
    int width;
    glm::vec2 reference;
  };
  // The widths match exactly: 2340 gets 1500x800, while 2339, one pixel less, gets 1400x800.
  for (const Case& c : {Case{2340, {1500, 800}}, Case{2400, {1400, 800}}, Case{798, {1500, 800}},
                        Case{2960, {1500, 800}}, Case{2339, {1400, 800}}}) {
    Application::SetScreenSize(c.width, 1080);
    GameObject& canvas = world->CreateObject("Canvas");
    auto* scaler = canvas.AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1000, 600};
    canvas.AddComponent<SetUIResolution>();
    log::Capture capture;
    world->Frame(1.f / 60);
    EXPECT_EQ(scaler->referenceResolution, c.reference) << c.width << " pixels wide";
    // An assertion rather than an expectation, because the next two checks index the captured
    // lines.
    ASSERT_GE(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].text.find(std::to_string(c.width)) != std::string::npos, true);
    EXPECT_NE(capture.lines()[1].text.find("1080"), std::string::npos) << "width, then height";
    world->Remove(canvas);
  }
  Application::SetScreenSize(1400, 800);
}

TEST_F(FlowTest, SetUIResolutionWithoutAScalerSaysWhichObject) {
  world->CreateObject("LooseCanvas").AddComponent<SetUIResolution>();
  // Muting does not keep lines from the capture, which must still hold the error.
  log::SetMuted(true);
  log::Capture capture;
  world->Frame(1.f / 60);
  log::SetMuted(false);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "SetUIResolution on 'LooseCanvas': no CanvasScaler"));
}

}  // namespace
}  // namespace bf::game::test
