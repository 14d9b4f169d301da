/*
 * Presses the storyboard's Continue and Skip buttons and checks where the panel comes to rest and
 * which scene load follows. A press goes through the button's onClick entry, which names a method
 * on the root object, to the controller there; the load it starts is read back from the game
 * manager. Page count and load state build up from press to press, so the order of presses
 * matters.
 */
#include "audio/sound_manager.h"
#include "bf/ui/button.h"
#include "bf/ui/rect_transform.h"
#include "flow/game_manager.h"
#include "flow/story_board_controller.h"
#include "flow_fixture.h"

namespace bf::game::test {
namespace {

// The storyboard panel with its two buttons bound to Continue and Skip, as a scene sets them up.
class StoryBoard : public FlowTest {
 protected:
  // The base SetUp comes first because it creates the world. The closing frame lets the components
  // start with their references already set, before a test presses anything.
  void SetUp() override {
    FlowTest::SetUp();
    log::SetMuted(true);  // the bare game manager has no menu database and says so
    GameObject& root = world->CreateObject("StoryBoard");
    board = root.AddComponent<StoryBoardController>();
    GameObject& panelObject = world->CreateObject("MainPanel", &root.transform());
    panel = panelObject.AddComponent<ui::RectTransform>();
    // The x of 12 is there to be kept: the page checks compare the whole position, so a move that
    // also changed x would fail.
    panel->anchoredPosition = {12.f, 0.f};
    board->MainPanel = Ref<ui::RectTransform>(panel);
    continueBtn = MakeButton(root, "btn_Continue", "Continue");
    skipBtn = MakeButton(root, "btn_Skip", "Skip");
    board->ContinueBtn = Ref<ui::Button>(continueBtn);
    board->SkipBtn = Ref<ui::Button>(skipBtn);
    world->Frame(1.f / 60);
  }
  void TearDown() override {
    log::SetMuted(false);
    FlowTest::TearDown();
  }
  ui::Button* MakeButton(GameObject& root, const char* name, const char* method) {
    GameObject& o = world->CreateObject(name, &root.transform());
    o.AddComponent<ui::RectTransform>();
    o.AddComponent<ui::Image>();
    auto* b = o.AddComponent<ui::Button>();
    // The target is the root, not the button's own object, since the controller sits on the root.
    b->onClick.push_back({root.ref(), method});
    return b;
  }
  // The scene load the game manager started last (nullptr: none).
  AsyncOperation* Load() const { return GameManager::Instance()->operation.get(); }

  StoryBoardController* board = nullptr;
  ui::RectTransform* panel = nullptr;
  ui::Button* continueBtn = nullptr;
  ui::Button* skipBtn = nullptr;
};

TEST_F(StoryBoard, ThreeContinuesShowTheNextPagesAndTheFourthLoadsTheDayLevel) {
  for (float page : {688.23f, 1417.44f, 2064.7f}) {
    continueBtn->Press();
    Run(0.25f);
    EXPECT_GT(panel->anchoredPosition.y, 0.f);
    EXPECT_LT(panel->anchoredPosition.y, page) << "the panel eases towards the page";
    Run(3.f);
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(12.f, page)) << "and comes to rest on it";
    EXPECT_EQ(Load(), nullptr);
  }
  continueBtn->Press();
  // The pointer is kept to compare identity: a second load of the same scene would be another
  // operation and fail the later check.
  AsyncOperation* load = Load();
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->buildIndex(), 2);
  EXPECT_FALSE(continueBtn->IsInteractable());
  EXPECT_TRUE(skipBtn->IsInteractable());
  EXPECT_EQ(SoundManager::Instance()->lastSound(), SoundState::BUTTONCLICKSOUND);

  // Skip still counts as interactable here, so it is the running load that makes its press do
  // nothing. The page stays at 4: the fourth press was counted, this fifth one is not.
  continueBtn->Press();
  skipBtn->Press();
  EXPECT_EQ(Load(), load) << "once the level is loading, neither button starts another load";
  EXPECT_EQ(board->currentPage(), 4);
}

TEST_F(StoryBoard, SkipLoadsAtOnceAndOnlyOnce) {
  skipBtn->Press();
  AsyncOperation* load = Load();
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->buildIndex(), 2);
  EXPECT_FALSE(skipBtn->IsInteractable());
  skipBtn->Press();
  continueBtn->Press();
  EXPECT_EQ(Load(), load);
  EXPECT_EQ(board->currentPage(), 0) << "continue no longer turns pages";
  Run(0.5f);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 2);
}

}  // namespace
}  // namespace bf::game::test
