// Particle emission over time: rate, bursts, cycles, stopping and the time scale.
#include <gtest/gtest.h>

#include "bf/core/time.h"
#include "bf/graphics/particle_system.h"
#include "bf/graphics/quality_settings.h"
#include "graphics_fixture.h"

namespace bf::test {
namespace {

class ParticleTest : public GraphicsTest {
 protected:
  ParticleSystem& Make(float rate, std::vector<glm::vec2> bursts = {}, bool loop = true) {
    GameObject& o = world->CreateObject("Sparks");
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->emissionRate = rate;
    ps->bursts = std::move(bursts);
    ps->loop = loop;
    ps->duration = 2.f;
    ps->startLifetime = 10.f;
    ps->maxParticles = 100000;
    return *ps;
  }
};

TEST_F(ParticleTest, RateAndBurstsEmitTheExpectedCountsOverTime) {
  struct Case {
    float rate;
    std::vector<glm::vec2> bursts;
    float seconds;
    size_t expected;
  };
  const Case cases[] = {
      {10.f, {}, 1.f, 10},               // rate only
      {10.f, {}, 0.5f, 5},               //
      {0.f, {{0.f, 5.f}}, 1.f / 60, 5},  // a burst at the start of the cycle
      {0.f, {{0.f, 5.f}, {0.5f, 3.f}}, 0.49f, 5},
      {0.f, {{0.f, 5.f}, {0.5f, 3.f}}, 0.51f, 8},
      {0.f, {{0.f, 5.f}}, 2.f + 1.f / 30, 10},  // the loop's second cycle bursts again
      {30.f, {{1.f, 4.f}}, 1.5f, 49},
  };
  for (const Case& c : cases) {
    ParticleSystem& ps = Make(c.rate, c.bursts);
    const int frames = static_cast<int>(std::lround(c.seconds * 60.f));
    for (int i = 0; i < frames; ++i) ps.Simulate(1.f / 60);
    EXPECT_EQ(ps.particleCount(), c.expected) << "rate " << c.rate << " after " << c.seconds << " s";
  }
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesLiveOutTheirLives) {
  ParticleSystem& ps = Make(20.f);
  ps.startLifetime = 1.f;
  Frame(30);  // created, then half a second of updates
  EXPECT_TRUE(ps.isPlaying());
  const size_t before = ps.particleCount();
  EXPECT_GE(before, 9u);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  Frame(1);
  EXPECT_LE(ps.particleCount(), before) << "no new particles after Stop";
  Frame(61);
  EXPECT_EQ(ps.particleCount(), 0u) << "all lives over after a second";
  ps.Play();
  Frame(30);
  EXPECT_GT(ps.particleCount(), 0u) << "Play starts again";
}

TEST_F(ParticleTest, OneShotSystemPlaysUntilItsLastParticleDies) {
  ParticleSystem& ps = Make(0.f, {{0.f, 3.f}}, false);
  ps.duration = 0.5f;
  ps.startLifetime = 1.f;
  ps.Play();          // from the start of a cycle with the fields above
  ps.Simulate(0.6f);  // the burst is born at the end of this step
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "particles still alive";
  EXPECT_EQ(ps.particleCount(), 3u);
  ps.Simulate(0.9f);
  EXPECT_TRUE(ps.isPlaying());
  ps.Simulate(0.2f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0u);
}

TEST_F(ParticleTest, SimulationRunsInScaledTime) {
  ParticleSystem& ps = Make(60.f);
  Frame(1);
  const size_t before = ps.particleCount();
  Time::SetTimeScale(0.f);
  Frame(30);
  EXPECT_EQ(ps.particleCount(), before) << "frozen while time is paused";
  Time::SetTimeScale(1.f);
  Frame(30);
  EXPECT_EQ(ps.particleCount(), before + 30);
}

TEST_F(ParticleTest, ParticlesMoveWithSpeedAndGravityAndFadeToTheEndColour) {
  ParticleSystem& ps = Make(0.f, {{0.f, 1.f}});
  ps.shapeAngle = 0.f;
  ps.shapeRadius = 0.f;
  ps.startSpeed = 2.f;
  ps.gravityModifier = 1.f;
  ps.startLifetime = 2.f;
  ps.startColor = {1, 0, 0, 1};
  ps.endColor = {0, 0, 1, 0};
  ps.endSize = 0.f;
  ps.gameObject().transform().SetPosition({0, 5, 0});
  ps.Play();           // from the start of a cycle with the fields above
  ps.Simulate(0.01f);  // born at the emitter
  ps.Simulate(1.f);
  ASSERT_EQ(ps.particleCount(), 1u);
  const Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.position.z, 2.f, 1e-4f) << "along the transform's forward";
  EXPECT_NEAR(p.position.y, 5.f - 9.81f, 1e-3f);
  EXPECT_NEAR(ps.ColorOf(p).x, 0.5f, 1e-5f);
  EXPECT_NEAR(ps.SizeOf(p), 0.5f, 1e-5f);
}

TEST_F(ParticleTest, ParticlesAreDrawnAsBillboardsUpToTheQualityBudget) {
  ParticleSystem& ps = Make(0.f, {{0.f, 100.f}});
  ps.Play();  // from the start of a cycle with the fields above
  ps.Simulate(0.1f);
  EXPECT_EQ(Build().particles().size(), 100u);
  QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Fastest"));
  const int budget = QualitySettings::current().particleBudget;
  ASSERT_GT(budget, 0);
  ASSERT_LT(budget, 100);
  EXPECT_EQ(Build().particles().size(), static_cast<size_t>(budget));
}

}  // namespace
}  // namespace bf::test
