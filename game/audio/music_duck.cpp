/*
 * Trigger records how deep and how long to dip, and Advance moves the gain towards that depth,
 * then back to 0 dB once the hold has run out. Nothing moves unless the owner keeps calling
 * Advance.
 */
#include "audio/music_duck.h"

#include <algorithm>
#include <cmath>

namespace bf::game {

DuckShape ShapeOf(Duck kind) {
  switch (kind) {
    case Duck::Hit:
      return {-4.f, 0.25f};
    case Duck::Death:
      return {-6.f, 0.8f};
    case Duck::QuestStep:
      return {-6.f, 1.2f};
    case Duck::LevelEnd:
      return {-9.f, 2.5f};  // the jingles last a little over 2 s
  }
  return {0.f, 0.f};
}

void MusicDuck::Trigger(Duck kind) {
  const DuckShape shape = ShapeOf(kind);
  Trigger(shape.depthDb, shape.holdSeconds);
}

void MusicDuck::Trigger(float depthDb, float holdSeconds) {
  if (depthDb >= 0.f || holdSeconds <= 0.f) return;
  // A hit (-4 dB, 0.25 s) during a death's dip (-6 dB, 0.5 s left) changes nothing; after the
  // hold, the old depth no longer counts.
  targetDb_ = holdLeft_ > 0.f ? std::min(targetDb_, depthDb) : depthDb;
  holdLeft_ = std::max(holdLeft_, holdSeconds);
}

float MusicDuck::Advance(float seconds) {
  seconds = std::max(0.f, seconds);
  const float target = holdLeft_ > 0.f ? targetDb_ : 0.f;
  if (gainDb_ > target)
    gainDb_ = std::max(target, gainDb_ - kAttackDbPerSecond * seconds);
  else
    gainDb_ = std::min(target, gainDb_ + kReleaseDbPerSecond * seconds);
  holdLeft_ = std::max(0.f, holdLeft_ - seconds);
  if (holdLeft_ <= 0.f) targetDb_ = 0.f;
  return gain();
}

float MusicDuck::gain() const {
  return std::pow(10.f, gainDb_ / 20.f);
}

}  // namespace bf::game
