/*
 * Instantiates menu templates by name and checks what loading and the first frames make of them: a
 * sound menu whose button calls work, and a broken one that still loads but reports its mistakes.
 * Mistakes show up in two places, the asset errors and the captured log. Both must stay empty for
 * the sound menu, while for the broken one they must lead to the file, field and object.
 */
#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/ui/button_lookup.h"
#include "ui_fixture.h"

#include <algorithm>

namespace bf::ui::test {
namespace {

class SceneFiles : public UiTest {};

TEST_F(SceneFiles, AMenuTemplateLoadsWithItsBoundCalls) {
  GameObject* menu = world.Instantiate(TemplateRef{"LevelMenu"});
  ASSERT_TRUE(menu);
  ASSERT_TRUE(assets->errors().empty()) << assets->errors().front().ToString();
  auto* button = menu->transform().Find("btn_Level4")->gameObject().GetComponent<Button>();
  ASSERT_TRUE(button);
  ASSERT_EQ(button->onClick.size(), 2u);
  EXPECT_EQ(button->onClick[0].target.Get(), menu);
  EXPECT_EQ(button->onClick[0].argument, CallArgument::Int);
  EXPECT_EQ(button->onClick[1].stringArgument, "world2");
  EXPECT_EQ(button->graphic()->type, ImageType::Sliced);
  EXPECT_EQ(button->graphic()->color, glm::vec4(1.f, 128.f / 255.f, 0.f, 1.f));

  // Opened after loading, so it holds only what is logged from the first frame on.
  log::Capture capture;
  Frame();
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
  EXPECT_EQ(button->gameObject().GetComponent<RectTransform>()->screenRect(), (UiRect{40, 70, 120, 60}));
  EXPECT_EQ(PressById(world, "Level:4"), "");
  Frame();
  // One press runs both calls in the order of onClick: the Int call first, then the string one.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"level4", "named:world2"}));
}

TEST_F(SceneFiles, BadUiDataIsReportedWithFileFieldAndObject) {
  log::SetMuted(true);
  log::Capture capture;
  GameObject* menu = world.Instantiate(TemplateRef{"BrokenMenu"});
  ASSERT_TRUE(menu) << "bad data does not stop the menu from loading";
  Frame();
  log::SetMuted(false);
  ASSERT_FALSE(assets->errors().empty());
  const Diagnostic& e = assets->errors().front();
  EXPECT_EQ(e.file, "templates/BrokenMenu.yaml");
  EXPECT_EQ(e.field, "imageType");
  EXPECT_GT(e.line, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "BrokenMenu/btn_Typo"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown method 'Levl'"));
  // Searched for rather than read from the front, since the imageType error comes first.
  const bool typoIsAnAssetError =
      std::any_of(assets->errors().begin(), assets->errors().end(), [](const Diagnostic& a) {
        return a.file == "templates/BrokenMenu.yaml" && a.field == "onClick" && a.line > 0 &&
               a.message.find("'Levl'") != std::string::npos;
      });
  EXPECT_TRUE(typoIsAnAssetError) << "the misspelt method is reported at load, with file, line and field";
}

}  // namespace
}  // namespace bf::ui::test
