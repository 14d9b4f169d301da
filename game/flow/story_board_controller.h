#pragma once
// The storyboard before the first level: a tall panel of four pages that "continue" slides up one
// page at a time; the fourth "continue", or "skip", loads the day gameplay scene.
#include "bf/core/component.h"
#include "bf/ui/button.h"
#include "bf/ui/rect_transform.h"
#include "flow/back_key.h"

#include <array>

namespace bf::game {

class StoryBoardController : public Component, public BackKeyTaker {
 public:
  Ref<ui::RectTransform> MainPanel;
  Ref<ui::Button> SkipBtn;
  Ref<ui::Button> ContinueBtn;
  // Vertical panel positions (canvas units) that show each page.
  std::array<float, 4> next_page_array{0.f, 688.23f, 1417.44f, 2064.7f};

  void Fields(FieldVisitor& v) override {
    v("MainPanel", MainPanel);
    v("SkipBtn", SkipBtn);
    v("ContinueBtn", ContinueBtn);
  }

  // The "continue" button: the next page, or the level after the last page.
  void Continue();
  // The "skip" button: straight to the level.
  void Skip();
  // Loads the day gameplay scene through the game manager's loading screen.
  void LoadNextLevel();
  // Bound in some layouts; pages change only through Continue.
  void NextPage() {}

  void OnUpdate() override;
  // The back key closes the storyboard, as it closes a popup, until a button has started the level.
  [[nodiscard]] bool WantsBackKey() const override { return !loading; }
  void OnBackKey() override;

  int currentPage() const { return next_page_array_count; }

 private:
  bool next = false;
  int next_page_array_count = 0;
  glm::vec2 endPos{0.f};
  bool loading = false;  // a load has started: neither button reacts again
};

}  // namespace bf::game
