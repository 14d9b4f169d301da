/*
 * Shows the coin balance as text, either at once or by stepping the number towards it.
 * SetCoinsWithEffect takes its start from the displayed text and its target from the balance, and
 * OnUpdate then does the stepping.
 */
#include "menus/coins_counter.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "progress/user_prefs.h"

#include <charconv>

namespace bf::game {

void CoinsCounter::OnCreate() {
  Instance = Ref<CoinsCounter>(this);
  // The sound source is the first other component with both Play and Stop, so no audio type is
  // needed here.
  for (const auto& c : gameObject().components())
    if (c.get() != this && c->HasMethod("Play") && c->HasMethod("Stop")) {
      source = Ref<Component>(c.get());
      break;
    }
}

void CoinsCounter::OnEnable() {
  SetCoinsWithoutEffect();
}

void CoinsCounter::OnDisable() {
  startCounter = false;
  StopSource();
}

void CoinsCounter::SetCoinsWithoutEffect() {
  if (ui::Text* text = coinsText.Get()) text->SetText(std::to_string(UserPrefs::totalCoins));
}

void CoinsCounter::SetCoinsWithEffect() {
  ui::Text* text = coinsText.Get();
  if (!text) return;
  // A display that does not hold a whole number (not yet set, say) counts from the balance.
  const std::string& shown = text->text;
  int value = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
  // The whole text must parse: "120" counts from 120, while "120 coins" falls back to the balance.
  currentCoins = error == std::errc() && end == shown.data() + shown.size() ? value : UserPrefs::totalCoins;
  targetCoins = UserPrefs::totalCoins;
  // From 100, a balance of 601 shows at once and 600 is counted; a fall is counted whatever its
  // size.
  if (targetCoins - currentCoins > 500) {
    text->SetText(std::to_string(targetCoins));
    currentCoins = targetCoins;
    return;
  }
  if (targetCoins == currentCoins) return;
  incrementFactor = targetCoins > currentCoins ? 1 : -1;
  startCounter = true;
  PlaySource();
}

void CoinsCounter::OnUpdate() {
  if (!startCounter) return;
  // The wait is shorter than an ordinary frame, so the pace follows the frame rate: 300 coins take
  // about 5 seconds at 60 frames a second.
  timer -= Time::unscaledDeltaTime();
  if (timer < 0.f) {
    currentCoins += incrementFactor;
    if (ui::Text* text = coinsText.Get()) text->SetText(std::to_string(currentCoins));
    timer = 0.0001f;
  }
  if (currentCoins == targetCoins) {
    startCounter = false;
    StopSource();
  }
}

void CoinsCounter::PlaySource() {
  if (Component* s = source.Get()) s->CallMethod("Play");
}

void CoinsCounter::StopSource() {
  if (Component* s = source.Get()) s->CallMethod("Stop");
}

}  // namespace bf::game
