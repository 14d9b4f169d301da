#pragma once
// Makes an object call out now and then: a bird in a tree, an animal in the grass. Every `minInterval`
// to `maxInterval` seconds of game time it plays one of its clips on its own spatial source.
#include "bf/core/component.h"

#include <random>
#include <string>
#include <vector>

namespace bf::game {

class AmbientCaller : public Component {
 public:
  std::vector<std::string> clips;
  float minInterval = 5.f;  // seconds
  float maxInterval = 12.f;
  float volume = 0.6f;

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

  int calls() const { return calls_; }

 private:
  float NextWait();
  // Its own random numbers: a call must not change what the level's random numbers give.
  std::minstd_rand rng_{12345};
  float wait_ = 0.f;
  int calls_ = 0;
};

}  // namespace bf::game
