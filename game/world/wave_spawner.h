#pragma once
// Survival's endless fight: whenever the last wave is beaten, a short breather later a bigger one
// arrives, each enemy at the next of the spawner's child points (round the arena's edge). Waves
// grow by `growth` up to `maxWave` at a time, so the pressure rises the longer the player lasts.
// A wave's enemies come for the hero once they see him, and all of them `huntAfter` seconds after
// the wave arrived wherever he is: a hero who stands still is fought, not only drained.
#include "bf/core/component.h"

#include <vector>

namespace bf::game {

class WaveSpawner : public Component {
 public:
  TemplateRef enemy;      // what a wave is made of
  int firstWave = 2;      // enemies in the first wave
  int growth = 1;         // more in each wave after it
  int maxWave = 5;        // never more than this many in one wave
  float breather = 3.f;   // seconds (scaled) between a wave's end and the next one
  float huntAfter = 8.f;  // seconds (scaled) after a wave arrives until all of it hunts the hero
  int wavesSent = 0;      // so far

  void OnUpdate() override;
  void Fields(FieldVisitor& v) override {
    v("enemy", enemy);
    v("firstWave", firstWave);
    v("growth", growth);
    v("maxWave", maxWave);
    v("breather", breather);
    v("huntAfter", huntAfter);
  }

  // The size of wave `n` (0-based).
  [[nodiscard]] int WaveSize(int n) const;
  // Enemies of the spawner's waves still standing.
  [[nodiscard]] int Standing() const;

 private:
  void SendWave();
  std::vector<ObjectRef> spawned_;
  float quietFor_ = 0.f;
  float waveAge_ = 0.f;  // seconds since the last wave arrived
  int nextPoint_ = 0;
};

}  // namespace bf::game
