/*
 * Alternates between a fight and a pause, driven by OnUpdate. SendWave fills spawned_, Standing
 * counts those still tagged as enemies, and that count decides which of the two timers runs.
 */
#include "world/wave_spawner.h"

#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "world/npc_actions.h"

#include <algorithm>

namespace bf::game {

// The defaults give 2, 3, 4, 5, 5; the outer max keeps a wave from being empty when the fields are
// zero or negative.
int WaveSpawner::WaveSize(int n) const {
  return std::max(1, std::min(firstWave + growth * n, maxWave));
}

// A beaten enemy loses its "Enemy" tag at once and is removed a few seconds later.
int WaveSpawner::Standing() const {
  return static_cast<int>(std::count_if(spawned_.begin(), spawned_.end(), [](const ObjectRef& r) {
    const GameObject* o = r.Get();
    return o && o->CompareTag("Enemy");
  }));
}

void WaveSpawner::OnUpdate() {
  std::erase_if(spawned_, [](const ObjectRef& r) { return r.Get() == nullptr; });
  if (wavesSent > 0 && Standing() > 0) {
    quietFor_ = 0.f;
    waveAge_ += Time::deltaTime();
    if (waveAge_ >= huntAfter)
      for (const ObjectRef& r : spawned_)
        if (GameObject* e = r.Get())
          if (auto* actions = e->GetComponent<NpcActions>()) actions->huntsHero = true;
    return;
  }
  quietFor_ += Time::deltaTime();
  // The first wave skips the breather.
  if (wavesSent == 0 || quietFor_ >= breather) SendWave();
}

void WaveSpawner::SendWave() {
  quietFor_ = 0.f;
  waveAge_ = 0.f;
  const auto& points = transform().children();
  if (points.empty() || enemy.empty()) {
    log::Error("WaveSpawner '{}' needs an enemy template and child spawn points", gameObject().name());
    // Otherwise the error would be logged again on each update.
    SetEnabled(false);
    return;
  }
  const int size = WaveSize(wavesSent);
  for (int i = 0; i < size; ++i) {
    // The index carries on between waves: with three points, a wave of two uses 0 and 1, and the
    // next starts at 2.
    const Transform* at = points[static_cast<size_t>(nextPoint_++) % points.size()];
    if (GameObject* e = gameObject().world().Instantiate(enemy, at->position(), at->rotation()))
      spawned_.push_back(ObjectRef(e));
  }
  ++wavesSent;
  log::Info("Wave {} of {} enemies", wavesSent, size);
}

}  // namespace bf::game
