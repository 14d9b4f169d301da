// UI sprites: lookup by name, nine-slice borders from YAML, and the plain-quad fallback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bf/base/log.h"
#include "bf/graphics/resource_cache.h"
#include "bf/graphics/sprite_cache.h"
#include "bf/graphics/ui_overlay.h"
#include "bf/render/image.h"
#include "graphics_fixture.h"

namespace bf::test {
namespace {

namespace fs = std::filesystem;

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("bf-sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    ASSERT_TRUE(gfx::WritePng(gfx::Image(24, 12, {255, 255, 255, 255}), folder_ / "panel.png"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the cache can read it.
    std::ofstream(folder_ / "panel.yaml") << "border: [3, 4, 5, 6]\n";
    ASSERT_TRUE(gfx::WritePng(gfx::Image(8, 8, {255, 0, 0, 255}), folder_ / "broken.png"));
    std::ofstream(folder_ / "broken.yaml") << "# a comment\nborder: [1, two, 3, 4]\n";
    device_ = MakeDevice(gfx::RenderMode::Null, {64, 64});
    cache_ = std::make_unique<SpriteCache>(*device_, folder_);
  }
  void TearDown() override {
    // The cache goes before the folder it reads from and before the device it was built on, which
    // lives until the fixture itself is destroyed.
    cache_.reset();
    fs::remove_all(folder_);
  }
  // Counts lines, not occurrences: a line that holds the needle twice still adds one.
  static int LinesMentioning(const log::Capture& c, const std::string& needle) {
    int n = 0;
    for (const LogLine& l : c.lines()) n += l.text.find(needle) != std::string::npos;
    return n;
  }

  fs::path folder_;
  std::unique_ptr<gfx::RenderDevice> device_;
  // Declared after device_, so even without the reset in TearDown it would be destroyed first.
  std::unique_ptr<SpriteCache> cache_;
};

TEST_F(SpriteTest, FoundSpriteHasItsTextureAndBordersInRendererOrder) {
  const gfx::Sprite* s = cache_->Find("panel");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->texture, nullptr);
  EXPECT_EQ(s->texture->width(), 24);
  // The file's [3, 4, 5, 6] has top 4 and bottom 6, so those two change places: left 3, bottom 6,
  // right 5, top 4.
  EXPECT_EQ(s->border, glm::vec4(3, 6, 5, 4))
      << "file: left top right bottom; renderer: left bottom right top";
  EXPECT_EQ(cache_->Find("panel"), s) << "loaded once";
  EXPECT_EQ(cache_->loadedCount(), 1u);
}

// The second lookup must give null again without a second line in the log; otherwise something
// drawn every frame would flood it.
TEST_F(SpriteTest, MissingSpriteIsNullAndReportedOnce) {
  log::Capture capture;
  log::SetMuted(true);
  EXPECT_EQ(cache_->Find("nothing"), nullptr);
  EXPECT_EQ(cache_->Find("nothing"), nullptr);
  log::SetMuted(false);
  EXPECT_EQ(LinesMentioning(capture, "sprite 'nothing'"), 1);
}

TEST_F(SpriteTest, BrokenBorderFileNamesFileLineAndFieldAndKeepsTheSprite) {
  log::Capture capture;
  log::SetMuted(true);
  const gfx::Sprite* s = cache_->Find("broken");
  log::SetMuted(false);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->border, glm::vec4(0.f));
  EXPECT_EQ(LinesMentioning(capture, "broken.yaml:2: border[1]"), 1);
}

// Mesh textures come from the same kind of cache: by path, once, and a missing one reported once.
TEST_F(SpriteTest, MeshTexturesAreLoadedOnceByPath) {
  ResourceCache resources(*device_, folder_);
  // Takes a file name with its extension, unlike the sprite cache, which is asked for "panel".
  const gfx::Texture* texture = resources.TextureAsset("panel.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->height(), 12);
  EXPECT_EQ(resources.TextureAsset("panel.png"), texture);
  log::Capture capture;
  log::SetMuted(true);
  EXPECT_EQ(resources.TextureAsset("bark.png"), nullptr);
  EXPECT_EQ(resources.TextureAsset("bark.png"), nullptr);
  log::SetMuted(false);
  EXPECT_EQ(LinesMentioning(capture, "texture 'bark.png'"), 1);
}

// Needs neither device nor files: the text is passed in directly, and "s.yaml" serves only to
// label the messages. A text without a border key is valid and gives zeros, while a short list, a
// negative number or broken YAML gives no value and an error.
TEST(SpriteBorder, ParsesOrRejectsWithLineAndField) {
  struct Case {
    const char* text;
    bool ok;
    glm::vec4 border;
    const char* errorPart;
  };
  const Case cases[] = {
      {"border: [1, 2, 3, 4]", true, {1, 4, 3, 2}, ""},
      {"other: 1", true, {0, 0, 0, 0}, ""},
      {"\nborder: [1, 2, 3]", false, {}, "s.yaml:2: border: expected"},
      {"border: [1, 2, 3, -4]", false, {}, "border[3]: negative"},
      {"border: [1, 2", false, {}, "s.yaml:"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto border = ParseSpriteBorder(c.text, "s.yaml", error);
    EXPECT_EQ(border.has_value(), c.ok) << c.text;
    // An unexpected rejection has already been recorded above; testing border here keeps it from
    // being dereferenced while empty.
    if (c.ok && border) {
      EXPECT_EQ(*border, c.border) << c.text;
    }
    if (!c.ok) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " -> " << error;
    }
  }
}

// A sprite that can't be found must still draw: one batch without a texture, four vertices, each
// in the item's colour. The rectangle ends at 25 by 16, well inside the 64 by 64 clip, so clipping
// plays no part.
TEST_F(SpriteTest, MissingSpriteDrawsAPlainQuadInTheImageColour) {
  ui::UiDrawItem item;
  item.rect = {5, 6, 20, 10};
  item.clip = {0, 0, 64, 64};
  item.color = {0.25f, 0.5f, 0.75f, 1.f};
  item.sprite = "nothing";
  gfx::Overlay overlay;
  gfx::FontLibrary fonts;
  log::SetMuted(true);
  AppendUiOverlay({item}, overlay, *cache_, fonts);
  log::SetMuted(false);
  ASSERT_EQ(overlay.batches().size(), 1u);
  EXPECT_EQ(overlay.batches()[0].source.texture, nullptr);
  ASSERT_EQ(overlay.vertices().size(), 4u);
  for (const auto& v : overlay.vertices()) EXPECT_EQ(v.colour, item.color);

  item.sprite = "panel";
  // A separate overlay, so the batch checked below can't be the untextured one from the first
  // half.
  gfx::Overlay textured;
  AppendUiOverlay({item}, textured, *cache_, fonts);
  ASSERT_FALSE(textured.batches().empty());
  EXPECT_NE(textured.batches()[0].source.texture, nullptr);
}

// At scale 2 the borders become left 6, bottom 12, right 10 and top 8, which leaves a centre of 44
// by 20 in the 60 by 40 rectangle. No cell is empty and none is cut by the clip, so all nine give
// four vertices each, 36 in total.
TEST_F(SpriteTest, SlicedImageKeepsBordersAtCanvasScale) {
  ui::UiDrawItem item;
  item.rect = {0, 0, 60, 40};
  item.clip = {0, 0, 64, 64};
  item.sprite = "panel";
  item.imageType = ui::ImageType::Sliced;
  item.canvasScale = 2.f;
  gfx::Overlay overlay;
  gfx::FontLibrary fonts;
  AppendUiOverlay({item}, overlay, *cache_, fonts);
  // Nine cells; the left column is border 3 texture pixels * 2 pixels per unit wide.
  EXPECT_EQ(overlay.vertices().size(), 36u);
  bool leftColumnEdge = false;
  // The rectangle starts at x 0, so the inner edge lies at exactly 6, a value a float holds
  // without rounding; that is why a plain comparison is enough.
  for (const auto& v : overlay.vertices()) leftColumnEdge = leftColumnEdge || v.position.x == 6.f;
  EXPECT_TRUE(leftColumnEdge);
}

}  // namespace
}  // namespace bf::test
