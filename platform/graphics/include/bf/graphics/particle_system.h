#pragma once
// Billboard particles simulated in scaled time (a time scale of 0 freezes them). Emission is
// deterministic: a fixed rate per second plus bursts at set times of each cycle, positions and
// directions from the system's own random stream (never the game's).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "bf/core/component.h"

namespace bf {

enum class ParticleShape { Cone, Sphere };
inline std::span<const std::string_view> EnumNames(ParticleShape*) {
  static constexpr std::array<std::string_view, 2> kNames = {"Cone", "Sphere"};
  return kNames;
}

struct Particle {
  glm::vec3 position{0.f};  // world metres
  glm::vec3 velocity{0.f};  // metres per second
  float age = 0.f;          // seconds
  float lifetime = 1.f;     // seconds
};

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.f;           // seconds of one emission cycle
  float emissionRate = 10.f;      // particles per second
  std::vector<glm::vec2> bursts;  // (time in the cycle in seconds, particle count)
  float startLifetime = 5.f;      // seconds
  float startSpeed = 5.f;         // metres per second
  float startSize = 1.f;          // metres
  glm::vec4 startColor{1.f};
  glm::vec4 endColor{1.f};      // colour over life: startColor at birth to endColor at death
  float endSize = 1.f;          // size over life: startSize * 1 at birth to startSize * endSize at death
  float gravityModifier = 0.f;  // multiples of 9.81 m/s^2 downwards
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.f;  // cone half-angle, degrees, around the transform's forward
  float shapeRadius = 1.f;  // metres: the cone's base or the sphere
  int maxParticles = 1000;
  bool additive = false;  // additive blending (glows, sparks)
  int randomSeed = 0;     // 0 picks a fixed seed
  AssetPath texture;      // optional PNG under the assets folder (hearts, sparks); a soft dot without

  void Fields(FieldVisitor& v) override {
    v("playOnAwake", playOnAwake);
    v("loop", loop);
    v("duration", duration);
    v("emissionRate", emissionRate);
    v("bursts", bursts);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("endColor", endColor);
    v("endSize", endSize);
    v("gravityModifier", gravityModifier);
    v("shape", shape);
    v("shapeAngle", shapeAngle);
    v("shapeRadius", shapeRadius);
    v("maxParticles", maxParticles);
    v("additive", additive);
    v("randomSeed", randomSeed);
    v("texture", texture);
  }

  // Starts emitting from the beginning of a cycle (keeps live particles).
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes every live particle.
  void Clear();
  // True from Play until Stop, or until a non-looping system has emitted its cycle and its last
  // particle has died.
  bool isPlaying() const { return playing_ || (finishing_ && !particles_.empty()); }
  bool isEmitting() const { return playing_; }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the simulation by `seconds` (the engine calls it from OnUpdate with scaled time).
  void Simulate(float seconds);
  // Colour and size of a particle at its current age.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Emit(int count);
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool finishing_ = false;    // a non-looping cycle ended; isPlaying until the last particle dies
  float cycleTime_ = 0.f;     // seconds into the current cycle
  float emissionDebt_ = 0.f;  // fractional particles owed by the rate
  std::minstd_rand random_{1u};
};

}  // namespace bf
