/*
 * Keeps the running tweens of a world, at most one per object and property, and moves them on once
 * per frame in the PostUpdate phase. Add replaces a tween that drives the same property, and Step
 * drops those that are finished or whose object is gone.
 */
#include "bf/tween/tween_system.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/tween/tween.h"

#include <algorithm>

namespace bf::tween {

namespace {
bool Wobbles(TweenKind k) {
  return k == TweenKind::Punch || k == TweenKind::Pulse;
}
}  // namespace

TweenSystem* TweenSystem::Find(const World& world) {
  // A spinner asks every frame: remember the last answer rather than search every object each time.
  // Ids are never reused, so a stale entry (a world gone, another at the same address) reads empty.
  static const World* cachedWorld = nullptr;
  static Ref<TweenSystem> cached;
  if (cachedWorld == &world)
    if (TweenSystem* s = cached.Get(); s && &s->gameObject().world() == &world) return s;
  TweenSystem* found = world.FindObjectOfType<TweenSystem>(true);
  // A failed search leaves the cache empty, so the next call searches again and finds a system
  // installed in the meantime.
  cachedWorld = &world;
  cached = Ref<TweenSystem>(found);
  return found;
}

void TweenSystem::Add(ObjectTween tween) {
  // The old tween gives way immediately, even if the new one still has a delay to wait out.
  auto old = std::find_if(tweens_.begin(), tweens_.end(), [&](const ObjectTween& t) {
    return t.object == tween.object && t.property() == tween.property();
  });
  if (old == tweens_.end()) {
    tweens_.push_back(std::move(tween));
    return;
  }
  // In mid-wobble the current scale is not the resting one. If rest is 1 and the scale is 1.2 at
  // this moment, capturing again would leave the object at 1.2 for good.
  if (Wobbles(old->kind) && Wobbles(tween.kind) && old->captured) {
    tween.rest = old->rest;
    tween.captured = true;
  }
  *old = std::move(tween);
}

void TweenSystem::Stop(uint64_t objectId) {
  std::erase_if(tweens_, [objectId](const ObjectTween& t) { return t.object == objectId; });
}

bool TweenSystem::IsTweening(uint64_t objectId) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [objectId](const ObjectTween& t) { return t.object == objectId; });
}

void TweenSystem::Step() {
  World& world = gameObject().world();
  // The predicate does the frame's work, and returning true removes the tween. Nothing it calls
  // may add or stop tweens, since the vector is being rearranged meanwhile.
  std::erase_if(tweens_, [&world](ObjectTween& t) {
    GameObject* o = world.FindObject(t.object);
    if (!o || o->pendingRemoval()) return true;
    // An inactive object pauses its tween: the clock stands still and goes on from there later.
    if (!o->activeInHierarchy()) return false;
    t.clock.Advance(t.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    if (!t.clock.started()) return false;
    t.Apply(o->transform());
    // Checked after Apply, so the end value is written before the tween is removed.
    return t.clock.finished();
  });
}

// Can be called repeatedly: a world that already has a system gets that one back, without a second
// host or step callback.
TweenSystem& InstallTweens(World& world) {
  if (TweenSystem* existing = TweenSystem::Find(world)) return *existing;
  GameObject& host = world.CreateObject("TweenSystem");
  world.MarkHiddenAndNotSaved(host);
  TweenSystem* system = host.AddComponent<TweenSystem>();
  world.AddSystem(
      Phase::PostUpdate,
      [ref = Ref<TweenSystem>(system)] {
        if (TweenSystem* s = ref.Get()) s->Step();
      },
      "animation");
  return *system;
}

}  // namespace bf::tween
