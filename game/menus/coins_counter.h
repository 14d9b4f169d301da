#pragma once
// A coin display that can count to the balance one coin a frame, with a looping counting sound.
// Counting runs on real time, so it goes on while the game is paused.
#include "bf/core/component.h"
#include "bf/ui/text.h"

namespace bf::game {

class CoinsCounter : public Component {
 public:
  // The most recently created counter (a handle: it reads empty once that counter is gone).
  static inline Ref<CoinsCounter> Instance;
  Ref<ui::Text> coinsText;
  bool startCounter = false;

  void Fields(FieldVisitor& v) override { v("coinsText", coinsText); }
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  // Shows the balance at once.
  void SetCoinsWithoutEffect();
  // Counts the display to the balance (a rise of more than 500 shows at once).
  void SetCoinsWithEffect();

  int displayed() const { return currentCoins; }

 private:
  // The counting sound: the audio source on the same object, driven by its Play/Stop methods.
  void PlaySource();
  void StopSource();
  int currentCoins = 0;
  int targetCoins = 0;
  Ref<Component> source;
  int incrementFactor = 1;
  float timer = 0.0001f;
};

}  // namespace bf::game
