// Every text of every scene and template fits its box, on the screen and inside whatever clips it,
// at a small phone's, the reference and a wide phone's size, with the longest strings it can show:
// its own and those the game writes into it. A text that is hidden at first is laid out as if it
// showed. The failure lists each text that does not fit, where and by how much.
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/scene_manager.h"
#include "bf/core/world.h"
#include "bf/graphics/freetype_text_measurer.h"
#include "bf/render/font_library.h"
#include "bf/ui/canvas.h"
#include "bf/ui/canvas_scaler.h"
#include "bf/ui/rect_mask.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/scroll_rect.h"
#include "bf/ui/text.h"
#include "bf/ui/ui_system.h"
#include "flow/story_board_controller.h"
#include "hud/ui_controller.h"
#include "level/gameplay_manager.h"
#include "menus/result_summary.h"
#include "register.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bf::game {
namespace {

struct Box {
  glm::vec2 min{0.f};  // canvas units, y up, from the canvas's bottom-left
  glm::vec2 max{0.f};
};

// An object's rectangle as the UI lays it out, worked out for hidden objects too (the UI system
// lays out only what shows; for those the test checks that both agree).
struct Placed {
  Box box;
  float scale = 1.f;        // pixels per canvas unit
  std::optional<Box> clip;  // the masks' rectangle around it
  // Inside content that moves (a scroll view's, the storyboard's pages): neither the screen nor the
  // window it moves in bound it where it lies at first; each page of it, brought into view, does.
  bool moves = false;
  std::vector<std::string> clipper;  // names of what clips it
};

struct PlacedObject {
  const GameObject* object;
  std::string path;  // from the root, the root's name first
  Placed where;
};

// What moves: scroll views' contents, which scrolling brings into view anywhere within their own
// rectangle, and the storyboard's panel, whose pages come into its window one by one.
struct Moving {
  std::set<const ui::RectTransform*> scrolled;
  std::set<const ui::RectTransform*> paged;
};

void Place(const GameObject& object, const Placed& parent, const std::string& path,
           std::vector<PlacedObject>& out, const Moving& moving, bool isPage = false) {
  Placed here = parent;
  const auto* rt = object.GetComponent<ui::RectTransform>();
  if (rt) {
    const glm::vec2 size = parent.box.max - parent.box.min;
    const glm::vec2 lo = parent.box.min + rt->anchorMin * size;
    const glm::vec2 hi = parent.box.min + rt->anchorMax * size;
    const glm::vec2 own = (hi - lo) + rt->sizeDelta;
    const glm::vec2 pivot = lo + (hi - lo) * rt->pivot + rt->anchoredPosition;
    here.box = {pivot - rt->pivot * own, pivot + (glm::vec2(1.f) - rt->pivot) * own};
  }
  if (isPage || (rt && moving.scrolled.count(rt))) {
    // It moves into view: it bounds what it holds, as the window it shows in would.
    here.moves = true;
    here.clip = here.box;
    here.clipper = {isPage ? "its page" : "its scroll view's content"};
  }
  if (object.GetComponent<ui::RectMask2D>()) {
    here.clip = here.clip
                    ? Box{glm::max(here.clip->min, here.box.min), glm::min(here.clip->max, here.box.max)}
                    : here.box;
    here.clipper.push_back(object.name());
  }
  out.push_back({&object, path, here});
  const bool pages = rt && moving.paged.count(rt) > 0;
  for (Transform* child : object.transform().children())
    Place(child->gameObject(), here, path + "/" + child->gameObject().name(), out, moving, pages);
}

std::string Quote(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "\"" + out + "\"";
}

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameComponents();
    ResetGameStatics();
    ResetEngineStatics();
    ui::SetTextMeasurer(std::make_shared<FreeTypeTextMeasurer>(std::make_shared<gfx::FontLibrary>()));
    ui::SetTextScale(1.f);
  }
  void TearDown() override {
    world.reset();
    ui::SetTextMeasurer(nullptr);
    Application::SetScreenSize(1400, 800);
    ResetGameStatics();
  }

  // The strings the game writes into texts, by the text's path from its root (the root's name
  // first), beyond the text's own. Read from the loaded scenes where the data holds them.
  std::map<std::string, std::vector<std::string>> written;
  std::set<std::string> reached;  // the paths of `written` that named a text

  void CollectWrittenStrings() {
    auto add = [&](const std::string& path, const std::string& s) { written[path].push_back(s); };
    for (GameplayManager* level : world->FindObjectsOfType<GameplayManager>(true)) {
      int most = 0;
      for (const LevelsManager& entry : level->levelManager) {
        add("LevelPreview/Panel/Description", entry.levelDescription);
        most = std::max(most, entry.questCount);
      }
      add("HUD/QuestPanel/QuestCount", std::to_string(most));
    }
    for (UIController* hud : world->FindObjectsOfType<UIController>(true))
      for (const std::string& hint : hud->hints) add("HUD/RandomPopup/Text", hint);
    for (const char* message : {"Congrats You Just Killed a Enemy", "Wait a minute. I need to eat",
                                "Great You Just Made a New Friend"})
      add("HUD/RandomPopup/Text", message);
    for (const char* tally :
         {"Bandits 40 of 40", "Bandits 7 of 7\nFriends 2 of 2\nFruit 6 of 6", "Place 3rd of 3"})
      add("HUD/QuestPanel/Kinds/Lines", tally);
    // Both result popups: every reason, and the widest figures.
    for (const char* popup : {"LevelComplete", "LevelFail"}) {
      for (bool won : {true, false})
        for (bool race : {true, false})
          for (bool survival : {true, false})
            for (float health : {0.f, 50.f})
              add(std::string(popup) + "/BG/Reason", ResultReason({won, race, survival, 0.f, health, 0, 0}));
      add(std::string(popup) + "/BG/Stats/Lines", ResultStats({false, false, false, 5999.f, 999.f, 40, 12}));
    }
    add("LevelComplete/BG/Score", "Enemies beaten: 40");
    for (const char* path : {"LevelSelection/Coins/Amount", "InApps/Card/Balance/Amount"})
      add(path, "999999");
    for (const char* path : {"Setting/Card/MusicValue", "Setting/Card/EffectsValue"}) add(path, "100%");
    for (const char* quality : {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic", "Auto"})
      add("Setting/Card/Quality/Label", quality);
    add("Setting/Card/RenderScale/Label", "100%");
    for (const char* size : {"Small", "Normal", "Large", "Largest", "200%"})
      add("Setting/Card/TextSize/Label", size);
    for (const char* action : {"Run", "Jump", "Attack", "SpecialAttack", "BecomeFriend", "Switch"}) {
      for (const char* key : {"Keypad Enter", "Right Shift", "Press a key"})
        add(fmt::format("Controls/Card/Key{}/Label", action), key);
      for (const char* pad : {"D-pad right", "RightStick", "Press a button"})
        add(fmt::format("Controls/Card/Pad{}/Label", action), pad);
    }
    for (const char* message :
         {"Press a pad button for it (Escape cancels)", "Right Shift is already Special attack"})
      add("Controls/Card/Message", message);
    for (const char* hint : {"The next episode is on its way!", "Level 10 opens when you finish level 9."})
      add("LevelSelection/LockedHint/Text", hint);
  }

  // Every text under `root` at the current screen size: the problems found, one line each.
  void Check(const GameObject& root, const std::string& file, std::set<std::string>& problems) {
    const ui::Canvas* canvas = root.GetComponent<ui::Canvas>();
    if (!canvas) return;
    const glm::vec2 screen(static_cast<float>(Application::screenWidth()),
                           static_cast<float>(Application::screenHeight()));
    const auto* scaler = root.GetComponent<ui::CanvasScaler>();
    Placed top;
    top.scale = scaler ? scaler->ComputeScaleFactor(screen) : 1.f;
    top.box = {glm::vec2(0.f), screen / top.scale};
    std::vector<PlacedObject> placed;
    // The canvas fills the screen whatever its own rectangle says.
    placed.push_back({&root, root.name(), top});
    Moving moving;
    for (const ui::ScrollRect* scroll : root.GetComponentsInChildren<ui::ScrollRect>(true))
      moving.scrolled.insert(scroll->content.Get());
    for (const StoryBoardController* story : root.GetComponentsInChildren<StoryBoardController>(true))
      moving.paged.insert(story->MainPanel.Get());
    for (Transform* child : root.transform().children())
      Place(child->gameObject(), top, root.name() + "/" + child->gameObject().name(), placed, moving);

    const std::string size = fmt::format("{}x{}", screen.x, screen.y);
    for (const auto& [object, path, where] : placed) {
      // Where the UI system laid an object out, the worked-out rectangle must be the same.
      const auto* rt = object->GetComponent<ui::RectTransform>();
      if (rt && rt->laidOut() && object != &root) {
        EXPECT_NEAR(rt->canvasMin().x, where.box.min.x, 0.5f) << file << ": " << path;
        EXPECT_NEAR(rt->canvasMin().y, where.box.min.y, 0.5f) << file << ": " << path;
        EXPECT_NEAR(rt->canvasMax().x, where.box.max.x, 0.5f) << file << ": " << path;
        EXPECT_NEAR(rt->canvasMax().y, where.box.max.y, 0.5f) << file << ": " << path;
      }
      auto* text = object->GetComponent<ui::Text>();
      if (!text) continue;
      std::vector<std::string> strings;
      if (!text->text.empty()) strings.push_back(text->text);
      if (auto it = written.find(path); it != written.end()) {
        strings.insert(strings.end(), it->second.begin(), it->second.end());
        reached.insert(path);
      }
      const glm::vec2 boxPx = (where.box.max - where.box.min) * where.scale;
      const std::string original = text->text;
      for (const std::string& s : strings) {
        if (s.empty()) continue;
        text->text = s;
        const ui::TextLayout layout = text->Layout(boxPx.x, boxPx.y, where.scale, ui::ActiveTextMeasurer());
        const std::string what = fmt::format("{} {} at {}: {}", file, path, size, Quote(s));
        if (layout.sizePx.x > boxPx.x + 0.5f || layout.sizePx.y > boxPx.y + 0.5f)
          problems.insert(fmt::format("{} needs {:.0f}x{:.0f} px, its box is {:.0f}x{:.0f}", what,
                                      layout.sizePx.x, layout.sizePx.y, boxPx.x, boxPx.y));
        // Where the lines are drawn: placed in the box by the alignment, running over it if they must.
        const Box drawn = Drawn(where.box, layout.sizePx / where.scale, text->alignment);
        const glm::vec2 lo = drawn.min * where.scale, hi = drawn.max * where.scale;
        if (!where.moves &&
            (lo.x < -0.5f || lo.y < -0.5f || hi.x > screen.x + 0.5f || hi.y > screen.y + 0.5f))
          problems.insert(fmt::format("{} runs off the screen ({:.0f},{:.0f} to {:.0f},{:.0f} px, y up)",
                                      what, lo.x, lo.y, hi.x, hi.y));
        if (where.clip && (drawn.min.x < where.clip->min.x - 0.5f || drawn.min.y < where.clip->min.y - 0.5f ||
                           drawn.max.x > where.clip->max.x + 0.5f || drawn.max.y > where.clip->max.y + 0.5f))
          problems.insert(fmt::format("{} is cut by {}", what, where.clipper.back()));
      }
      text->text = original;
    }
  }

  // The rectangle the lines of `size` (canvas units) take in `box` with `alignment`.
  static Box Drawn(const Box& box, glm::vec2 size, ui::TextAnchor alignment) {
    const int a = static_cast<int>(alignment);
    const float fx = (a % 3) * 0.5f;        // left, centre, right
    const float fy = 1.f - (a / 3) * 0.5f;  // upper, middle, lower (y up)
    const glm::vec2 free = (box.max - box.min) - size;
    const glm::vec2 min = box.min + glm::vec2(free.x * fx, free.y * fy);
    return {min, min + size};
  }

  std::unique_ptr<World> world;
};

TEST_F(TextFit, EveryTextOfEverySceneAndTemplateFitsAtEachScreenSize) {
  const std::vector<glm::ivec2> sizes = {{800, 480}, {1400, 800}, {2340, 1080}};
  auto assets = std::make_shared<AssetDatabase>(BF_ASSETS);
  std::set<std::string> problems;
  int texts = 0;
  auto run = [&](const std::string& file, const std::function<void()>& build) {
    for (const glm::ivec2& size : sizes) {
      Application::SetScreenSize(size.x, size.y);
      world.reset();
      world = std::make_unique<World>(assets);
      InstallGameSystems(*world);
      build();
      written.clear();
      CollectWrittenStrings();
      if (ui::UiSystem* ui = ui::UiSystem::Find(*world)) ui->Layout();
      for (GameObject* root : world->RootObjects()) {
        if (root->pendingRemoval()) continue;
        if (size == sizes[0]) texts += static_cast<int>(root->GetComponentsInChildren<ui::Text>(true).size());
        Check(*root, file, problems);
      }
    }
  };
  const int scenes = World(assets).scenes().sceneCount();
  for (int scene = 0; scene < scenes; ++scene)
    run(World(assets).scenes().ScenePath(scene), [&] { world->scenes().LoadSceneImmediately(scene); });
  for (const std::string& name : assets->TemplateNames())
    run("templates/" + name, [&] { world->Instantiate(TemplateRef{name}); });
  EXPECT_GT(texts, 100) << "the walk reaches the game's texts";
  for (const auto& [path, strings] : written) EXPECT_TRUE(reached.count(path)) << "no text at " << path;
  std::string list;
  for (const std::string& p : problems) list += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:" << list;
}

}  // namespace
}  // namespace bf::game
