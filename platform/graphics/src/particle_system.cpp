/*
 * Moves, ages and emits particles on the CPU; GraphicsSystem reads them for drawing. OnUpdate
 * passes the frame time to Simulate, which first advances the live particles, then walks the
 * emission cycle and calls Emit for those that are due. `playing_` gates only this emission, so
 * particles already out live on after Stop, while Clear removes them.
 */
#include "bf/graphics/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/core/time.h"

namespace bf {
namespace {

constexpr float kGravity = 9.81f;
// Rate emission accumulates fractions frame by frame; this keeps 10/s over 60 frames at exactly 10
// despite float rounding.
constexpr double kEmissionSlack = 1e-4;

}  // namespace

void ParticleSystem::OnCreate() {
  // Seed 0 selects a fixed value, not a random one, so the sequence of draws repeats from run to
  // run.
  random_.seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : 0x5eedu);
  if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
  playing_ = true;
  finishing_ = false;
  cycleTime_ = 0.f;
  emissionDebt_ = 0.f;
}

void ParticleSystem::Stop() {
  playing_ = false;
  finishing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.f) return;
  const glm::vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  // Expired particles go before new ones come, which frees room under maxParticles. New ones start
  // at age 0 and first move in the next call.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // The lower bound keeps each step above zero; with a duration of 0 a looping system would never
  // leave the loop below.
  const float cycle = std::max(duration, 0.01f);
  float remaining = seconds;
  // Long frames are split where the cycle ends: with a duration of 1, a cycle time of 0.9 and 0.3
  // s to go, steps of 0.1 and 0.2 run, so bursts early in the next cycle are not missed.
  while (playing_ && remaining > 0.f) {
    const float start = cycleTime_;
    const float step = std::min(remaining, cycle - start);
    const float end = start + step;
    int count = 0;
    for (const glm::vec2& burst : bursts)
      if (burst.x >= start && burst.x < end) count += std::max(0, static_cast<int>(burst.y));
    double owed =
        static_cast<double>(emissionDebt_) + static_cast<double>(std::max(0.f, emissionRate)) * step;
    // The slack counts an owed 0.99995 as 1; the remainder of -0.00005 is then raised to 0.
    const double whole = std::floor(owed + kEmissionSlack);
    owed -= whole;
    emissionDebt_ = static_cast<float>(std::max(0.0, owed));
    Emit(count + static_cast<int>(whole));
    cycleTime_ = end;
    remaining -= step;
    if (cycleTime_ >= cycle) {
      if (loop) {
        cycleTime_ = 0.f;
      } else {
        playing_ = false;
        finishing_ = true;
      }
    }
  }
  if (finishing_ && particles_.empty()) finishing_ = false;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat rotation = t.rotation();
  const auto unit = [](std::minstd_rand& engine) { return static_cast<float>(UnitDraw(engine)); };
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  // Particles over the cap are dropped, not owed to a later frame.
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    glm::vec3 offset{0.f}, direction{0.f, 0.f, 1.f};
    if (shape == ParticleShape::Cone) {
      // A point on the base disc; the direction leans outwards with the point, up to the cone angle.
      const float azimuth = unit(random_) * glm::two_pi<float>();
      // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
      // inside which lies a quarter of the area.
      const float radial = std::sqrt(unit(random_));
      const float c = std::cos(azimuth), s = std::sin(azimuth);
      offset = glm::vec3(c, s, 0.f) * (radial * shapeRadius);
      const float tilt = glm::radians(std::clamp(shapeAngle, 0.f, 90.f)) * radial;
      direction = glm::vec3(c * std::sin(tilt), s * std::sin(tilt), std::cos(tilt));
    } else {
      // Uniform direction, uniform in volume.
      const float z = unit(random_) * 2.f - 1.f;
      const float azimuth = unit(random_) * glm::two_pi<float>();
      const float r = std::sqrt(std::max(0.f, 1.f - z * z));
      direction = glm::vec3(r * std::cos(azimuth), r * std::sin(azimuth), z);
      offset = direction * (std::cbrt(unit(random_)) * shapeRadius);
    }
    Particle p;
    p.position = origin + rotation * offset;
    p.velocity = rotation * direction * startSpeed;
    // ColorOf and SizeOf divide by the lifetime, so it must not be 0.
    p.lifetime = std::max(startLifetime, 0.001f);
    particles_.push_back(p);
  }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // endSize is a factor on startSize, not a size: a startSize of 0.5 with an endSize of 2 gives
  // 0.75 at half life.
  return startSize * glm::mix(1.f, endSize, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

}  // namespace bf
