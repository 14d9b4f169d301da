// A crowd of walking characters, timed frame by frame: the same fixed workload as the peer engine's
// benchmark (see docs/performance.md), so that both can be run side by side and compared.
//
//   bench_crowd [N] [--no-areas] [--no-queries] [--check-triggers]
//
// N capsules (radius 0.4, 1.0 between the caps) walk by collide-and-slide at 3 m/s with gravity towards
// random points of a 100 x 100 square on a 140 x 140 ground box, picking a new point within 1 m of the
// last; each carries a trigger sphere of radius 1.5 counting entries and exits; one in ten per frame
// asks which characters lie within 3 m; a hero runs a circle of radius 10 at 5 m/s. 60 warm-up frames,
// then 600 timed frames of 1/60 s. Prints one RESULT line with the median, p90 and p95 microseconds per
// frame and the counts, which must agree with the peer's for the two to be doing the same work.
// --check-triggers compares, every tenth frame, what each trigger area has heard entering and leaving with
// what a sphere query at the area says is inside it now, and counts the areas that disagree (the frames
// are then slower and their times mean nothing).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/physics.h"
#include "bf/physics/scene/physics_system.h"
#include "bf/physics/scene/sphere_collider.h"

namespace {

using namespace bf;
using physics::CharacterController;

constexpr int kWarmUp = 60;
constexpr int kTimed = 600;
constexpr float kArena = 50.0f;
constexpr float kGravity = 9.8f;
constexpr int kGround = 20, kCrowd = 21, kHero = 22, kArea = 23;

struct Counts {
  long enters = 0, exits = 0, queries = 0, hits = 0;
  double walked = 0.0;  // metres the crowd covered on the ground, a check that it really walks
  bool queriesOn = true;
  bool checkTriggers = false;
  int frame = 0;
  long checked = 0, disagreed = 0, doubled = 0;  // area checks, areas whose events and query disagree
};
Counts counts;

// The velocity a collide-and-slide move leaves: what was blocked below stops the fall.
glm::vec3 Slid(glm::vec3 velocity, physics::CollisionFlags flags) {
  if (flags.below && velocity.y < 0.0f) velocity.y = 0.0f;
  if (flags.above && velocity.y > 0.0f) velocity.y = 0.0f;
  return velocity;
}

class Walker : public Component {
 public:
  int index = 0;
  glm::vec3 target{0.0f};
  glm::vec3 velocity{0.0f};
  CharacterController* body = nullptr;

  void OnUpdate() override {
    const float dt = Time::deltaTime();
    const glm::vec3 at = transform().position();
    glm::vec3 to{target.x - at.x, 0.0f, target.z - at.z};
    if (glm::length(to) < 1.0f) {
      target = {Random::Range(-kArena, kArena), 0.0f, Random::Range(-kArena, kArena)};
      to = {target.x - at.x, 0.0f, target.z - at.z};
    }
    const glm::vec3 heading = glm::length(to) > 0.0f ? glm::normalize(to) * 3.0f : glm::vec3(0.0f);
    velocity = {heading.x, velocity.y - kGravity * dt, heading.z};
    velocity = Slid(velocity, body->Move(velocity * dt));
    const glm::vec3 moved = transform().position() - at;
    counts.walked += std::sqrt(moved.x * moved.x + moved.z * moved.z);
    if (counts.queriesOn && (index + counts.frame) % 10 == 0) {
      const auto found = physics::Physics::OverlapSphere(at, 3.0f, (1u << kCrowd) | (1u << kHero),
                                                         physics::QueryTriggers::kIgnore);
      ++counts.queries;
      counts.hits += static_cast<long>(std::count_if(
          found.begin(), found.end(), [this](const physics::Collider* c) { return c != body; }));
    }
  }
};

class Runner : public Component {
 public:
  float angle = 0.0f;
  glm::vec3 velocity{0.0f};
  CharacterController* body = nullptr;

  void OnUpdate() override {
    const float dt = Time::deltaTime();
    angle += 5.0f / 10.0f * dt;
    const glm::vec3 goal{10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)};
    const glm::vec3 at = transform().position();
    const glm::vec3 to{goal.x - at.x, 0.0f, goal.z - at.z};
    const glm::vec3 heading = glm::length(to) > 0.05f ? glm::normalize(to) * 5.0f : glm::vec3(0.0f);
    velocity = {heading.x, velocity.y - kGravity * dt, heading.z};
    velocity = Slid(velocity, body->Move(velocity * dt));
  }
};

class TriggerCounter : public Component {
 public:
  std::set<std::uint64_t> inside;  // what the events say is in the area now

  void OnTriggerEnter(GameObject& other) override {
    ++counts.enters;
    if (!inside.insert(other.id()).second) ++counts.doubled;
  }
  void OnTriggerExit(GameObject& other) override {
    ++counts.exits;
    if (inside.erase(other.id()) == 0) ++counts.doubled;
  }
};

std::vector<TriggerCounter*> areaCounters;

// Every area's events against a query of its sphere, at a moment when both see the poses of the last
// physics step (before any character has moved this frame).
void CheckTriggers() {
  for (TriggerCounter* area : areaCounters) {
    std::set<std::uint64_t> found;
    for (const physics::Collider* c :
         physics::Physics::OverlapSphere(area->transform().position(), 1.5f, (1u << kCrowd) | (1u << kHero),
                                         physics::QueryTriggers::kIgnore))
      found.insert(c->gameObject().id());
    ++counts.checked;
    if (found != area->inside) ++counts.disagreed;
  }
}

// Counts frames before the characters move, like the peer's first script of the frame.
class FrameCounter : public Component {
 public:
  void OnUpdate() override {
    ++counts.frame;
    if (counts.checkTriggers && counts.frame % 10 == 0) CheckTriggers();
  }
};

CharacterController* AddCapsule(GameObject& object) {
  auto* capsule = object.AddComponent<CharacterController>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;  // 1.0 between the caps
  capsule->stepOffset = 0.0f;
  capsule->skinWidth = 0.04f;
  return capsule;
}

void Build(World& world, int n, bool areas) {
  for (int a : {kGround, kCrowd, kHero, kArea})
    for (int b : {kGround, kCrowd, kHero, kArea}) physics::Physics::IgnoreLayerCollision(a, b, true);
  physics::Physics::IgnoreLayerCollision(kCrowd, kGround, false);
  physics::Physics::IgnoreLayerCollision(kCrowd, kCrowd, false);
  physics::Physics::IgnoreLayerCollision(kCrowd, kHero, false);
  physics::Physics::IgnoreLayerCollision(kHero, kGround, false);
  physics::Physics::IgnoreLayerCollision(kArea, kCrowd, false);
  physics::Physics::IgnoreLayerCollision(kArea, kHero, false);

  world.CreateObject("Clock").AddComponent<FrameCounter>();
  GameObject& ground = world.CreateObject("Ground");
  ground.SetLayer(kGround);
  ground.transform().SetPosition({0.0f, -1.0f, 0.0f});
  ground.AddComponent<physics::BoxCollider>()->size = {2 * (kArena + 20), 2.0f, 2 * (kArena + 20)};

  GameObject& hero = world.CreateObject("Hero");
  hero.SetLayer(kHero);
  hero.transform().SetPosition({10.0f, 0.95f, 0.0f});
  auto* runner = hero.AddComponent<Runner>();
  runner->body = AddCapsule(hero);

  for (int i = 0; i < n; ++i) {
    GameObject& npc = world.CreateObject("Npc");
    npc.SetLayer(kCrowd);
    npc.transform().SetPosition({Random::Range(-kArena, kArena), 0.95f, Random::Range(-kArena, kArena)});
    auto* walker = npc.AddComponent<Walker>();
    walker->index = i;
    walker->target = npc.transform().position();
    walker->body = AddCapsule(npc);
    if (areas) {
      GameObject& area = world.CreateObject("Area", &npc.transform());
      area.SetLayer(kArea);
      auto* sphere = area.AddComponent<physics::SphereCollider>();
      sphere->radius = 1.5f;
      sphere->isTrigger = true;
      areaCounters.push_back(area.AddComponent<TriggerCounter>());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int n = 200;
  bool areas = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-areas") {
      areas = false;
    } else if (arg == "--no-queries") {
      counts.queriesOn = false;
    } else if (arg == "--check-triggers") {
      counts.checkTriggers = true;
    } else if (const int value = std::atoi(argv[i]); value > 0) {
      n = value;
    } else {
      std::fprintf(stderr, "usage: bench_crowd [N] [--no-areas] [--no-queries] [--check-triggers]\n");
      return 2;
    }
  }
  Random::Seed(12345);
  World world;
  physics::InstallPhysics(world);
  Build(world, n, areas);

  std::vector<double> micros;
  micros.reserve(kTimed);
  using Clock = std::chrono::steady_clock;
  for (int frame = 0; frame < kWarmUp + kTimed; ++frame) {
    const auto start = Clock::now();
    world.Frame(1.0f / 60.0f);
    const auto end = Clock::now();
    if (frame >= kWarmUp) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  double total = 0.0;
  for (double us : micros) total += us;
  std::sort(micros.begin(), micros.end());
  std::printf(
      "RESULT n=%d areas=%d frames=%d mean_us=%.1f median_us=%.0f p90_us=%.0f p95_us=%.0f max_us=%.0f "
      "trig_enter=%ld trig_exit=%ld queries=%ld hits=%ld walked_m_per_npc=%.1f\n",
      n, areas ? 1 : 0, kTimed, total / kTimed, micros[kTimed / 2], micros[kTimed * 9 / 10],
      micros[kTimed * 95 / 100], micros.back(), counts.enters, counts.exits, counts.queries, counts.hits,
      counts.walked / n);
  if (counts.checkTriggers)
    std::printf("TRIGGERS checked=%ld disagreed=%ld doubled=%ld\n", counts.checked, counts.disagreed,
                counts.doubled);
  return 0;
}
