#pragma once
// A random player for soak runs: presses visible buttons, taps and swipes anywhere, taps and holds
// keys (Escape included), moves the on-screen stick and switches the autoplayer on and off, each
// frame drawing from its own seeded generator so that a seed replays the same session.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bf {
class World;
}

namespace bf::soak {

class Monkey {
 public:
  explicit Monkey(uint64_t seed) : rng_(seed) {}

  // Plays one frame's worth of input; call from the engine's pre-update step, before the UI.
  void Step(World& world);

  long actions() const { return actions_; }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
  float Between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  void PressSomeButton(World& world);

  std::mt19937_64 rng_;
  std::vector<std::pair<std::string, long>> held_;  // key, frame to release it on
  long actions_ = 0;
};

}  // namespace bf::soak
