#include "player/autoplayer.h"

#include "player/player_camera.h"

#include "bf/animation/scene/animator.h"
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/collider.h"
#include "bf/physics/scene/physics.h"
#include "bf/physics/scene/rigidbody.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/event_system.h"
#include "bf/ui/image.h"
#include "bf/ui/ui_system.h"
#include "flow/constants.h"
#include "level/level_rules.h"
#include "level/levels.h"
#include "player/player_camera.h"
#include "player/player_controller.h"
#include "player/swipe_controller.h"
#include "world/level_link.h"
#include "world/npc_actions.h"
#include "world/scene_bridge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bf::game {
namespace {
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Degrees to turn right (positive) to face `target` from the hero's facing.
float TurnTowards(const GameObject& hero, const glm::vec3& target) {
  const glm::vec3 f = hero.transform().forward();
  const glm::vec3 d = target - hero.transform().position();
  float a = glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z));
  while (a > 180.f) a -= 360.f;
  while (a < -180.f) a += 360.f;
  return a;
}

bool GameOver(const World& world) {
  return world.FindWithTag("LevelComplete") != nullptr || world.FindWithTag("LevelFail") != nullptr;
}
}  // namespace

void Autoplayer::OnDisable() {
  Release();
}

void Autoplayer::Release() {
  if (!steering_) return;
  if (ui::Joystick* s = stick_.Get()) s->SetValue(0.f, 0.f);  // hands the stick back to the keys
  steering_ = false;
}

bool Autoplayer::Tap(const std::string& id, float minInterval) {
  if (Time::time() - lastTap_ < minInterval) return false;
  World& world = gameObject().world();
  if (ui::FindButtonsAnsweringTo(world, id).empty()) return false;
  if (!ui::PressById(world, id).empty()) return false;
  lastTap_ = Time::time();
  return true;
}

GameObject* Autoplayer::Nearest(const GameObject& hero, const std::vector<GameObject*>& candidates) const {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* c : candidates) {
    const float d = FlatDistance(c->transform().position(), hero.transform().position());
    if (d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

void Autoplayer::Push(ui::Joystick& stick, const GameObject& hero, float h, float v) {
  // The autoplayer thinks in the hero's own terms (turn this way, walk on); the stick it pushes is
  // the player's, which the view reads along the screen.
  const PlayerCamera* view = hero.GetComponentInChildren<PlayerCamera>();
  const glm::vec2 onScreen = view ? view->ScreenStick({h, v}) : glm::vec2(h, v);
  stick.SetValue(onScreen.x, onScreen.y);
}

void Autoplayer::SteerTo(GameObject& hero, const glm::vec3& target, float stopWithin, bool roundScenery) {
  ui::Joystick* s = scene::FindStick(gameObject().world(), stick_);
  if (!s) return;
  const double now = Time::time();
  // A person who walks into a tree or a rock steps aside and tries again.
  if (now - lastProgress_ > 1.5) {
    if (FlatDistance(progressFrom_, hero.transform().position()) < 0.4f && steering_ &&
        FlatDistance(target, hero.transform().position()) > stopWithin + 0.5f) {
      unstickUntil_ = now + 1.2;
      escapeTo_ = hero.transform().position() + EscapeWay(hero, target, unstickTry_++) * 2.5f;
    }
    progressFrom_ = hero.transform().position();
    lastProgress_ = now;
  }
  steering_ = true;
  if (now < unstickUntil_) {
    // Turn to the free way and walk it; the friends who stand by wait for the hero to come past.
    const float angle = TurnTowards(hero, escapeTo_);
    Push(*s, hero, std::clamp(angle / 20.f, -1.f, 1.f), std::abs(angle) < 45.f ? 1.f : 0.f);
    return;
  }
  if (SidestepPeople(hero, target, *s)) return;
  if (roundScenery && SidestepScenery(hero, target, stopWithin, *s)) return;
  const float angle = TurnTowards(hero, target);
  const float distance = FlatDistance(target, hero.transform().position());
  const float h = std::clamp(angle / 20.f, -1.f, 1.f);
  float v = std::abs(angle) < 45.f ? 1.f : 0.15f;
  if (distance <= stopWithin) v = 0.f;
  // The stick's sideways push strafes as well as turns; near the goal keep it small.
  Push(*s, hero, distance <= stopWithin ? h * 0.6f : h, v);
}

void Autoplayer::OnUpdate() {
  // A player does not play a paused game: in a frame in which no game time passes there is nothing
  // new to react to, and acting would make a paused run play differently from one that never paused.
  if (Time::deltaTime() <= 0.f) return;
  World& world = gameObject().world();
  GameObject* hero = level::Hero();
  if (!hero) {
    Release();
    startedLevelFrame_ = -1;
    return;
  }
  if (GameOver(world)) {
    Release();
    return;
  }
  if (level::IsLevelPreview()) {
    Tap("Play", 0.5f);
    return;
  }
  if (startedLevelFrame_ < 0) {
    startedLevelFrame_ = Time::frameCount();
    routePoint_ = 0;
    log::Info("Autoplayer: playing level {}", Constants::selectedLevel + 1);
  }
  const PlayerController* body = hero->GetComponentInChildren<PlayerController>(true);
  if (body && body->isDead) {
    Release();
    return;
  }
  if (LevelRules::IsRaceLevel(Constants::selectedLevel))
    PlayRace(*hero);
  else
    PlayLevel(*hero);
}

void Autoplayer::PlayLevel(GameObject& hero) {
  World& world = gameObject().world();
  const std::vector<GameObject*> friends = world.FindAllWithTag("Friend");
  const std::vector<GameObject*> enemies = world.FindAllWithTag("Enemy");
  const std::vector<GameObject*> fruit = world.FindAllWithTag("Fruits");

  // Eat first when weak; then make friends (they fight along), then beat enemies, then gather fruit.
  GameObject* target = nullptr;
  Goal goal = Goal::None;
  GameObject* nearestEnemy = Nearest(hero, enemies);
  if (Dodge(hero, enemies)) return;
  const bool underAttack =
      nearestEnemy && FlatDistance(nearestEnemy->transform().position(), hero.transform().position()) < 3.5f;
  if (underAttack && level::HeroHealth() >= lowHealth * 0.5f) {
    target = nearestEnemy;  // one at your elbow gets dealt with first
    goal = Goal::Enemy;
  } else if (level::HeroHealth() < lowHealth && !fruit.empty()) {
    target = Nearest(hero, fruit);
    goal = Goal::Fruit;
  } else if (!friends.empty()) {
    target = Nearest(hero, friends);
    goal = Goal::Friend;
  } else if (nearestEnemy) {
    target = nearestEnemy;
    goal = Goal::Enemy;
  } else if (!fruit.empty()) {
    target = Nearest(hero, fruit);
    goal = Goal::Fruit;
  }
  if (!target) {
    Release();
    return;
  }
  const glm::vec3 p = target->transform().position();
  const float distance = FlatDistance(p, hero.transform().position());
  // In survival the waves come from every side and a detour only lets them catch up: it goes
  // straight at them there.
  const bool round = Constants::selectedLevel != LevelRules::kSurvivalLevel;
  switch (goal) {
    case Goal::Friend:
      SteerTo(hero, p, friendDistance, round);
      Tap("BecomeFriend", 0.5f);
      break;
    case Goal::Enemy: {
      if (distance > strikeDistance && TryThrow(hero, *target)) break;
      SteerTo(hero, p, strikeDistance * 0.8f, round);
      const bool facing = std::abs(TurnTowards(hero, p)) < 35.f;
      if (distance <= strikeDistance && facing && !UseSpecial(hero, enemies)) Tap("Attack", 0.3f);
      break;
    }
    case Goal::Fruit:
      SteerTo(hero, p, 0.f, round);
      break;
    default:
      break;
  }
}

namespace {
constexpr float kSwipeSeconds = 0.05f;  // a flick
}  // namespace

bool Autoplayer::TryThrow(GameObject& hero, const GameObject& enemy) {
  const double now = Time::time();
  if (now - lastThrow_ < throwInterval) return false;
  World& world = gameObject().world();
  SwipeController* swipe = world.FindObjectOfType<SwipeController>();
  const Camera* camera = SwipeController::ViewCamera(world);
  ui::UiSystem* ui = ui::UiSystem::Find(world);
  if (!swipe || !camera || !ui || !swipe->gameObject().activeInHierarchy()) return false;
  const glm::vec3 from = hero.transform().position();
  glm::vec3 foe = enemy.transform().position();
  if (FlatDistance(foe, from) < throwMin || FlatDistance(foe, from) > throwMax ||
      std::abs(TurnTowards(hero, foe)) > 20.f)
    return false;
  // A weapon in the hand, or one lying close enough for the swipe's press to take it up.
  GameObject* weapon = swipe->carried();
  if (!weapon)
    for (GameObject* w : world.FindAllWithTag("Weapons"))
      if (glm::distance(w->transform().position(), from) <= swipe->pickUpReach) weapon = w;
  const auto* body = weapon ? weapon->GetComponent<physics::Rigidbody>() : nullptr;
  if (!body) return false;
  // The flight the swipe's impulse gives (forward v, up v/8) must fall to the chest at that range:
  // drop = range / 8 - g range^2 / (2 v^2). A walking bandit is met where he will be by then (the
  // swipe itself takes a few frames).
  const glm::vec3 hand = from + glm::vec3(0.f, swipe->releaseOffset.y, 0.f);
  const auto* legs = enemy.GetComponent<physics::CharacterController>();
  const glm::vec3 walk = legs ? glm::vec3(legs->velocity().x, 0.f, legs->velocity().z) : glm::vec3(0.f);
  float speed = 0.f;
  for (int i = 0; i < 3; ++i) {
    const float range = FlatDistance(foe, from);
    const float drop = hand.y - (foe.y + 1.f) + range / 8.f;
    if (drop < 0.1f) return false;
    speed = std::sqrt(9.81f * range * range / (2.f * drop));
    foe = enemy.transform().position() + walk * (kSwipeSeconds + 0.02f + range / speed);
  }
  const glm::vec3 chest = foe + glm::vec3(0.f, 1.f, 0.f);
  // Nothing solid between the hand and the bandit's chest (a tree, a hut, the lie of the land).
  constexpr std::uint32_t kScenery = (1u << 3) | (1u << 10) | 1u;  // Ground, Prop, Default
  if (physics::Physics::Raycast(hand, chest - hand, glm::distance(chest, hand), kScenery,
                                physics::QueryTriggers::kIgnore))
    return false;
  // Take aim: stand, turn square to him and let the view settle, so the point under the finger at
  // the release is the one picked now. Give it up after a moment (he may keep the view moving, and
  // a foe coming near swings it round).
  const Transform& view = camera->transform();
  // Still enough: under a few centimetres and a quarter of a degree a frame, so the point picked now
  // is still under the finger (within a chest's width) when the swipe lets go.
  const bool still = glm::distance(view.position(), viewPosition_) < 0.03f &&
                     std::abs(glm::dot(view.rotation(), viewRotation_)) > std::cos(glm::radians(0.25f) / 2.f);
  viewPosition_ = view.position();
  viewRotation_ = view.rotation();
  steadyFrames_ = still ? steadyFrames_ + 1 : 0;
  if (aimingSince_ < 0.0 || aimFrame_ + 1 < Time::frameCount()) aimingSince_ = now;
  aimFrame_ = Time::frameCount();
  if (now - aimingSince_ > 3.5) {
    aimingSince_ = -1.0;
    lastThrow_ = now;
    return false;
  }
  if (std::abs(TurnTowards(hero, foe)) > 6.f) {
    SteerTo(hero, foe, std::numeric_limits<float>::max());
    return true;
  }
  // Square to him: hands off the stick while the view swings in behind the hero and comes to rest.
  const glm::vec3 look = view.forward();
  const glm::vec3 facing = hero.transform().forward();
  const bool behind = glm::dot(glm::normalize(glm::vec2(look.x, look.z)),
                               glm::normalize(glm::vec2(facing.x, facing.z))) > std::cos(glm::radians(65.f));
  if (steadyFrames_ < 6 || !behind) {
    Release();
    return true;
  }
  const float pixels = 35.f * speed * body->mass;
  // The swipe ends over the bandit (the aim) and starts that far off, somewhere on the swipe area.
  const glm::vec3 s = camera->WorldToScreenPoint(chest);
  const auto w = static_cast<float>(Application::screenWidth());
  const auto h = static_cast<float>(Application::screenHeight());
  const glm::vec2 end(s.x, h - s.y);
  if (s.z <= 0.f || end.x < 0.f || end.x > w || end.y < 0.f || end.y > h) return false;
  for (const glm::vec2 dir : {glm::vec2(0.f, 1.f), glm::vec2(-0.6f, 0.8f), glm::vec2(0.6f, 0.8f),
                              glm::vec2(-1.f, 0.f), glm::vec2(1.f, 0.f), glm::vec2(0.f, -1.f)}) {
    const glm::vec2 start = end + dir * pixels;
    if (start.x < 5.f || start.x > w - 5.f || start.y < 5.f || start.y > h - 5.f) continue;
    const GameObject* under = ui->events().Raycast(start);
    if (!under || !under->GetComponent<SwipeController>()) continue;  // a button or the stick is there
    aimingSince_ = -1.0;
    ui::Swipe(world, start.x, start.y, end.x, end.y, kSwipeSeconds);
    lastThrow_ = now;
    Release();  // stand and throw
    return true;
  }
  return false;
}

std::vector<glm::vec3> Autoplayer::RaceLine() const {
  World& world = gameObject().world();
  // The track is what the racers run: the middle of their two lanes, then the finish.
  std::vector<glm::vec3> track;
  if (const Levels* levels = world.FindObjectOfType<Levels>()) {
    const std::vector<ObjectRef>* a = levels->GetPoints(0);
    const std::vector<ObjectRef>* b = levels->GetPoints(1);
    if (a && b)
      for (size_t i = 0; i < std::min(a->size(), b->size()); ++i)
        if ((*a)[i] && (*b)[i])
          track.push_back(((*a)[i]->transform().position() + (*b)[i]->transform().position()) * 0.5f);
  }
  if (const GameObject* finish = world.Find("Finish")) track.push_back(finish->transform().position());
  // A good line takes each bend on its inside: every corner between two others moves towards the
  // inside of its turn, shortening the way without touching the wall.
  std::vector<glm::vec3> line = track;
  for (size_t i = 1; i + 1 < track.size(); ++i) {
    glm::vec3 in = track[i - 1] - track[i];
    glm::vec3 out = track[i + 1] - track[i];
    in.y = out.y = 0.f;
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
    const glm::vec3 inside = glm::normalize(in) + glm::normalize(out);
    if (glm::length(inside) > 1e-3f) line[i] += glm::normalize(inside) * raceApex;
  }
  return line;
}

bool Autoplayer::PersonNear(const glm::vec3& at, float radius, const GameObject* except) const {
  for (const NpcActions* npc : gameObject().world().FindObjectsOfType<NpcActions>())
    if (&npc->gameObject() != except && FlatDistance(npc->transform().position(), at) < radius) return true;
  return false;
}

bool Autoplayer::WayClear(const GameObject& hero, const glm::vec3& step, const GameObject* except) const {
  const Transform& t = hero.transform();
  const glm::vec3 flat(step.x, 0.f, step.z);
  const glm::vec3 landing = t.position() + flat * 1.6f + glm::vec3(0.f, 1.f, 0.f);
  if (PersonNear(t.position() + flat * 0.8f, 1.1f, except) || PersonNear(landing, 1.1f, except)) return false;
  for (const GameObject* thing : scene::OverlapSphere(gameObject().world(), landing, 0.7f, -1))
    if (thing != &hero && !thing->transform().IsChildOf(t)) return false;
  return true;
}

glm::vec3 Autoplayer::EscapeWay(const GameObject& hero, const glm::vec3& target, int attempt) const {
  // The way to the goal is blocked: the nearest turn off it that is free of people and scenery,
  // trying the other side first on every other attempt so a second try does not repeat the first.
  const glm::vec3 toGoal = target - hero.transform().position();
  const float ahead = std::atan2(toGoal.x, toGoal.z);
  static constexpr float kTurns[] = {50.f, 90.f, 130.f, 180.f, 25.f};
  const float side = attempt % 2 == 0 ? 1.f : -1.f;
  glm::vec3 fallback(0.f);
  for (const float turn : kTurns)
    for (const float sign : {side, -side}) {
      const float a = ahead + glm::radians(turn * sign);
      const glm::vec3 way(std::sin(a), 0.f, std::cos(a));
      if (glm::length(fallback) == 0.f && turn == kTurns[attempt % 4]) fallback = way;
      if (WayClear(hero, way, nullptr)) return way;
    }
  return fallback;  // nothing looks free: a different way on each try
}

bool Autoplayer::SidestepPeople(const GameObject& hero, const glm::vec3& target, ui::Joystick& stick) {
  // Friends and companions stand about; pressed in among them the hero can get wedged, so it walks
  // round one in its way instead of into it.
  for (const NpcActions* npc : gameObject().world().FindObjectsOfType<NpcActions>()) {
    if (npc->gameObject().CompareTag("Enemy")) continue;
    const glm::vec3 p = npc->transform().position();
    if (FlatDistance(p, target) < 1.f || FlatDistance(p, hero.transform().position()) > 1.6f) continue;
    const float angle = TurnTowards(hero, p);
    if (std::abs(angle) > 50.f) continue;
    Push(stick, hero, angle > 0.f ? -1.f : 1.f, 0.5f);
    return true;
  }
  return false;
}

bool Autoplayer::SidestepScenery(const GameObject& hero, const glm::vec3& target, float stopWithin,
                                 ui::Joystick& stick) {
  const glm::vec3 here = hero.transform().position();
  glm::vec3 way(target.x - here.x, 0.f, target.z - here.z);
  const float distance = glm::length(way);
  if (distance <= stopWithin + 1.f) return false;
  way /= distance;
  constexpr std::uint32_t kProps = 1u << 10;
  // Feelers along the next metre and a half, knee high, a little wider than the hero.
  for (const float ahead : {0.35f, 0.7f, 1.05f, 1.4f}) {
    if (ahead > distance - 1.f) break;
    const glm::vec3 probe = here + way * ahead + glm::vec3(0.f, 0.5f, 0.f);
    for (const physics::Collider* thing :
         physics::Physics::OverlapSphere(probe, 0.6f, kProps, physics::QueryTriggers::kIgnore)) {
      // Bear off the way on the side away from it until the way ahead is clear again.
      const glm::vec3 o = thing->transform().position() - here;
      const float side = way.x * o.z - way.z * o.x < 0.f ? -1.f : 1.f;
      const float a = std::atan2(way.x, way.z) + glm::radians(50.f) * side;
      const glm::vec3 aim = here + glm::vec3(std::sin(a), 0.f, std::cos(a)) * 2.f;
      const float angle = TurnTowards(hero, aim);
      Push(stick, hero, std::clamp(angle / 20.f, -1.f, 1.f), std::abs(angle) < 45.f ? 1.f : 0.15f);
      return true;
    }
  }
  return false;
}

bool Autoplayer::SpecialReady() {
  // The refill bar lies over the button while it drains; a person waits until it has gone.
  for (ui::Button* button : ui::FindButtonsAnsweringTo(gameObject().world(), "SpecialAttack")) {
    const Transform* bar = button->gameObject().transform().Find("RefillBar");
    const ui::Image* image = bar ? bar->gameObject().GetComponent<ui::Image>() : nullptr;
    if (!image || !image->isActiveAndEnabled()) return true;
  }
  return false;
}

bool Autoplayer::UseSpecial(const GameObject& hero, const std::vector<GameObject*>& enemies) {
  const auto near = std::count_if(enemies.begin(), enemies.end(), [&](const GameObject* e) {
    return FlatDistance(e->transform().position(), hero.transform().position()) <= specialReach;
  });
  if (near < specialCrowd || !SpecialReady()) return false;
  return Tap("SpecialAttack", 0.25f);
}

bool Autoplayer::Dodge(GameObject& hero, const std::vector<GameObject*>& enemies) {
  const double now = Time::time();
  if (now < dodgeUntil_) {
    if (ui::Joystick* s = scene::FindStick(gameObject().world(), stick_)) {
      steering_ = true;
      Push(*s, hero, dodgeStick_.x, dodgeStick_.y);
    }
    return true;
  }
  // Weak, it keeps further away from a swing.
  const float watch = level::HeroHealth() < lowHealth * 0.5f ? dodgeWatch + 1.f : dodgeWatch;
  for (GameObject* enemy : enemies) {
    const glm::vec3 e = enemy->transform().position();
    if (FlatDistance(e, hero.transform().position()) > watch) continue;
    auto* animator = enemy->GetComponent<Animator>();
    if (!animator) continue;
    // The swing is seen coming: the enemy's attack has started and its blow has not yet fallen.
    const anim::StateInfo state = animator->GetCurrentAnimatorStateInfo();
    if (state.name != "Attack" || state.normalizedTime * state.length > windUpSeen) continue;
    // Back away from a swing in front, walk on away from one behind, with a step to the side.
    const float angle = TurnTowards(hero, e);
    const bool ahead = std::abs(angle) < 90.f;
    dodgeStick_ = glm::vec2(angle > 0.f ? -0.35f : 0.35f, ahead ? -1.f : 1.f);
    // Never step back into someone or something: hemmed in, the hero would be stuck.
    const Transform& t = hero.transform();
    if (!WayClear(hero, t.forward() * dodgeStick_.y + t.right() * dodgeStick_.x, enemy)) continue;
    dodgeUntil_ = now + dodgeSeconds;
    return Dodge(hero, enemies);
  }
  return false;
}

void Autoplayer::PlayRace(GameObject& hero) {
  World& world = gameObject().world();
  const std::vector<glm::vec3> track = RaceLine();
  if (track.empty()) {
    Release();
    return;
  }
  const glm::vec3 here = hero.transform().position();
  while (routePoint_ + 1 < static_cast<int>(track.size()) &&
         FlatDistance(track[static_cast<size_t>(routePoint_)], here) < 2.f)
    ++routePoint_;
  glm::vec3 goal = track[static_cast<size_t>(routePoint_)];
  // A fruit a few steps off the line and ahead is worth its speed boost.
  for (GameObject* f : world.FindAllWithTag("Fruits")) {
    const glm::vec3 fp = f->transform().position();
    const glm::vec3 toGoal = goal - here;
    const glm::vec3 toFruit = fp - here;
    if (FlatDistance(fp, here) < 6.f &&
        glm::dot(glm::vec2(toGoal.x, toGoal.z), glm::vec2(toFruit.x, toFruit.z)) > 0.f)
      goal = fp;
  }
  SteerTo(hero, goal, 0.f);
}

}  // namespace bf::game
