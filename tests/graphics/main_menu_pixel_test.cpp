// The real main menu drawn offscreen at the game's reference size: the frame is not blank, and the
// play button shows its sprite tinted by its colour where the UI layout put it.
#include <gtest/gtest.h>

#include <filesystem>

#include "bf/core/assets.h"
#include "bf/core/scene_manager.h"
#include "bf/render/image.h"
#include "bf/ui/image.h"
#include "graphics_fixture.h"
#include "register.h"

namespace bf::test {
namespace {

TEST(MainMenuPixels, PlayButtonIsDrawnAtItsLayoutRectangle) {
  auto device = MakeDevice(gfx::RenderMode::Offscreen, {1400, 800});
  if (!device) GTEST_SKIP() << "no offscreen GL context on this machine";
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bf-graphics-menu-test";
  std::filesystem::remove_all(data);
  ResetEngineStatics();
  Application::SetPersistentDataPath(data.string());
  Application::SetScreenSize(1400, 800);
  Input::Reset();
  Input::InstallDefaultBindings();
  ui::RegisterUiComponents();
  RegisterGraphicsComponents();
  game::RegisterGameComponents();
  {
    World world(std::make_shared<AssetDatabase>(BF_GAME_ASSETS));
    ui::InstallUi(world);
    InstallGraphics(world, *device);
    world.scenes().LoadSceneImmediately(1);
    // Half a second: past the black the menu opens from.
    for (int i = 0; i < 30; ++i) world.Frame(1.f / 60);

    auto frame = device->ReadPixels();
    ASSERT_TRUE(frame.has_value()) << frame.error();
    const gfx::Image& pixels = frame.value();
    ASSERT_EQ(pixels.width, 1400);
    ASSERT_EQ(pixels.height, 800);
    std::set<uint32_t> colours;
    for (int y = 0; y < 800; y += 16)
      for (int x = 0; x < 1400; x += 16) {
        const glm::u8vec4 c = pixels.At(x, y);
        colours.insert(uint32_t(c.x) << 16 | uint32_t(c.y) << 8 | c.z);
      }
    EXPECT_GT(colours.size(), 20u) << "a menu, not a blank frame";

    GameObject* play = world.Find("MainMenu/PlayPlayerMenu");
    ASSERT_NE(play, nullptr) << "the main menu's play button";
    const auto rect = ui::UiSystem::Find(world)->ScreenRectOf(*play);
    ASSERT_TRUE(rect.has_value());
    const ui::Image* image = play->GetComponent<ui::Image>();
    ASSERT_NE(image, nullptr);
    // A point in the middle cell of the sliced sprite, left of the icon and the label.
    const int x = int(rect->x + rect->width * 0.12f), y = int(rect->y + rect->height * 0.45f);
    auto sprite = gfx::LoadImage(std::string(BF_GAME_ASSETS) + "/sprites/" + image->sprite + ".png");
    ASSERT_TRUE(sprite.has_value()) << sprite.error();
    const glm::u8vec4 texel = sprite->At(sprite->width / 2, sprite->height / 2);
    const glm::u8vec4 got = pixels.At(x, y);
    for (int i = 0; i < 3; ++i) {
      const float expected = float(texel[i]) * image->color[i];
      EXPECT_NEAR(float(got[i]), expected, 14.f) << "channel " << i << " at " << x << "," << y;
    }
    const glm::u8vec4 outside = pixels.At(int(rect->x) - 6, y);
    EXPECT_GT(std::abs(int(outside.y) - int(got.y)) + std::abs(int(outside.x) - int(got.x)), 30)
        << "left of the button the background shows";
  }
  ui::SetTextMeasurer(nullptr);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace bf::test
