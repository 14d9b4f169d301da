/*
 * Draws the in-level HUD and drains the hero's health while the level runs. OnStart fills in the
 * first values, and OnLateUpdate then moves the refill bar, the quest tally and the drain on each
 * frame. Health and quest figures are not kept here: they are read through References and its
 * GameplayManager at every use, and a missing one just skips that widget. Two flags gate the timed
 * parts, one set by SpecialAttackTimer, the other by LevelStartToggle.
 */
#include "hud/ui_controller.h"

#include "bf/base/log.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/ui/rect_transform.h"
#include "flow/constants.h"
#include "flow/game_manager.h"
#include "hud/friend_search.h"
#include "level/gameplay_manager.h"
#include "level/level_rules.h"
#include "level/race_standing.h"
#include "level/references.h"
#include "world/enemy_ai.h"

#include <algorithm>
#include <cstdint>

namespace bf::game {

void UIController::Fields(FieldVisitor& v) {
  v("questCount", questCount);
  v("questKinds", questKinds);
  v("_playerHealthBar", _playerHealthBar);
  v("animation", animation);
  v("specialAttackFillBar", specialAttackFillBar);
  v("randomPopup", randomPopup);
  v("becomeFriendButton", becomeFriendButton);
  v("mask", mask);
  v("playerHealthDecrementFactor", playerHealthDecrementFactor);
  v("attack1", attack1);
  v("attack2", attack2);
  v("hints", hints);
}

void UIController::OnStart() {
  SetQuestCount();
  SetPlayerHealthBar();
  // The table of hints may be shorter than the list of levels, and the index may be negative, so
  // both ends are checked before it is used. The size is cast to int to keep the comparison
  // signed.
  const int level = Constants::selectedLevel;
  if (level >= 0 && level < static_cast<int>(hints.size()) && !hints[static_cast<size_t>(level)].empty())
    SetRandomPopup(hints[static_cast<size_t>(level)]);
  if (LevelRules::IsRaceLevel(level)) {
    if (GameObject* a = attack1.Get()) a->SetActive(false);
    if (GameObject* a = attack2.Get()) a->SetActive(false);
  }
}

void UIController::OnLateUpdate() {
  const float dt = Time::deltaTime();
  if (startSpecialAttackTimer_) {
    if (ui::Image* bar = specialAttackFillBar.Get()) {
      // From a full bar, 0.1 per second empties it in 10 seconds; a frame of 0.02 s takes off
      // 0.002. The test below is <=, since the last step need not land exactly on zero.
      bar->SetFillAmount(bar->fillAmount - kRefillPerSecond * dt);
      if (bar->fillAmount <= 0.f) {
        bar->SetEnabled(false);
        startSpecialAttackTimer_ = false;
      }
    } else {
      // With the bar's image gone nothing could end the drain, so the flag is dropped here;
      // otherwise specialAttackDraining() would stay true.
      startSpecialAttackTimer_ = false;
    }
  }
  // The tally follows the kills, friends and fruit as they are counted (after their quest steps),
  // and the race's standing changes with every stride.
  if (ui::Text* tally = questKinds.Get())
    if (std::string text = QuestKindsText(); text != tally->text) ShowQuestKinds(*tally, std::move(text));
  if (isLevelStart_) {
    References* refs = References::Find();
    if (refs) {
      // At the default factor of 0.2 a health of 100 lasts 500 seconds of game time if nothing
      // else changes it.
      refs->PlayerHealth -= playerHealthDecrementFactor * dt;
      SetPlayerHealthBar();
      if (refs->PlayerHealth <= 0.f) {
        // Cleared before LevelFail so that the next frame does not drain further and report the
        // failure again.
        isLevelStart_ = false;
        refs->LevelFail();
      }
    }
  }
}

void UIController::SetQuestCount() {
  References* refs = References::Find();
  GameplayManager* gm = refs ? refs->_GameplayManager.Get() : nullptr;
  if (ui::Text* label = questCount.Get(); label && gm) label->SetText(std::to_string(gm->currentQuestCount));
  if (ui::Text* tally = questKinds.Get()) ShowQuestKinds(*tally, QuestKindsText());
}

void UIController::ShowQuestKinds(ui::Text& tally, std::string text) {
  // The panel round the lines (the text's parent) is as tall as they are, and gone with none.
  const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
  // The height follows the line count: two lines give 2 * 26 + 14 = 66 units. Empty text still
  // counts as one line, which does not show because the panel is switched off.
  if (Transform* parent = tally.transform().parent()) {
    parent->gameObject().SetActive(!text.empty());
    if (auto* panel = parent->gameObject().GetComponent<ui::RectTransform>())
      panel->sizeDelta.y = lines * kQuestKindLineHeight + kQuestKindPadding;
  }
  // Last, because the move gives the string away and the steps above still read it.
  tally.SetText(std::move(text));
}

std::string UIController::QuestKindsText() const {
  References* refs = References::Find();
  GameplayManager* gm = refs ? refs->_GameplayManager.Get() : nullptr;
  if (!gm) return "";
  // HeroPlace gives 0 outside a race, or when no place can be worked out, and the tally by kind is
  // used instead. The + 1 counts the hero: two racers make "of 3".
  if (const int place = gm->HeroPlace(); place > 0)
    return std::string("Place ") + PlaceName(place) + " of " + std::to_string(gm->racers().size() + 1);
  std::string lines;
  for (const GameplayManager::QuestKind& kind : gm->QuestKinds()) {
    // The break goes between lines and not after the last one, because ShowQuestKinds takes the
    // number of breaks plus one as the line count.
    if (!lines.empty()) lines += '\n';
    lines += kind.name + ' ' + std::to_string(kind.done) + " of " + std::to_string(kind.total);
  }
  return lines;
}

void UIController::SetPlayerHealthBar() {
  References* refs = References::Find();
  if (ui::Image* bar = _playerHealthBar.Get(); bar && refs) bar->SetFillAmount(refs->PlayerHealth / 100.f);
}

void UIController::SetRandomPopup(std::string t) {
  GameObject* box = randomPopup.Get();
  if (!box) return;
  if (auto* label = box->GetComponentInChildren<ui::Text>(true)) label->SetText(std::move(t));
  // Shown only after the label has its new text, so the previous message does not reappear.
  box->SetActive(true);
  Invoke("DisableRandomPopup", kMessageSeconds);
}

void UIController::DisableRandomPopup() {
  if (GameObject* box = randomPopup.Get()) box->SetActive(false);
}

void UIController::PauseButton() {
  // Scaled time stops, so OnLateUpdate gets a zero step and both the refill bar and the health
  // drain stand still until the scale is raised again.
  Time::SetTimeScale(0.f);
  if (References* refs = References::Find())
    if (GameObject* hud = refs->gameplayUI.Get()) hud->SetActive(false);
  if (MenusDatabase* menus = GameManager::Instance()->menus()) menus->InstantiateMenu(menus->PauseMenu);
}

void UIController::ShowHitEffect() {
  if (tween::TweenAnimation* flash = animation.Get(); flash && !flash->IsPlaying()) flash->PlayForward();
}

void UIController::SpecialAttackTimer() {
  if (ui::Image* bar = specialAttackFillBar.Get()) {
    // A call during a drain starts again from full. The image has to be enabled as well, because
    // the end of each drain disables it.
    bar->SetFillAmount(1.f);
    bar->SetEnabled(true);
    startSpecialAttackTimer_ = true;
  }
}

void UIController::BecomeFriendToggle(bool value) {
  if (GameObject* button = becomeFriendButton.Get()) button->SetActive(value);
}

void UIController::OnFriendButtonPress() {
  References* refs = References::Find();
  GameObject* hero = refs ? refs->Player.Get() : nullptr;
  if (!hero) return;
  // The default mask of -1 becomes a value with all 32 bits set, which searches every layer.
  for (GameObject* npc :
       ObjectsInSphere(hero->transform().position(), kFriendRadius, static_cast<uint32_t>(mask))) {
    if (!npc->CompareTag("Friend")) continue;
    // The tag is what marks an NPC as still to be befriended. Taking it off before the call means
    // the same NPC is passed over if it turns up again, in this list or at a later press.
    npc->SetTag("Untagged");
    if (auto* ai = npc->GetComponent<enemyAI>()) ai->BecomeFriendButton();
    // Hidden only when someone was befriended; a press with no such NPC in range leaves the button
    // in place.
    if (GameObject* button = becomeFriendButton.Get()) button->SetActive(false);
  }
}

}  // namespace bf::game
