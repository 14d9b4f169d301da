/*
 * Builds the small world the character tests run in and moves it on frame by frame. SetUp clears
 * the state that outlives a test, loads the campaign rules, then creates the ground, stick, hero
 * and camera and links them by hand. Tests add NPCs and triggers to that world and step it
 * themselves, as the helpers run no frames. The raw pointers the fixture keeps refer to objects in
 * the world, so they must not be used once TearDown has destroyed it.
 */
#include "fixture.h"

#include "bf/core/assets.h"
#include "bf/core/session.h"
#include "bf/core/time.h"
#include "bf/input/input.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/character_controller.h"
#include "bf/physics/scene/physics_system.h"
#include "bf/physics/scene/sphere_collider.h"
#include "flow/campaign.h"
#include "flow/constants.h"
#include "player/player_camera.h"
#include "register.h"

namespace bf::test {

using namespace bf::game;

void CharacterFixture::SetUp() {
  RegisterGameComponents();
  Session::StartFresh();
  level::ResetFixture();
  Time::Reset();
  Input::Reset();
  Input::InstallDefaultBindings();
  // The real level files' rules (fruit, the race, kills) by level index.
  AssetDatabase assets(BF_ASSETS);
  Campaign::Use(Campaign::Load(assets));
  world = std::make_unique<World>();
  physics::InstallPhysics(*world);

  GameObject& ground = world->CreateObject("Ground");
  // The slab is 1 unit thick and centred at -0.5, so its top lies at y = 0, the height at which
  // the tests place feet.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<physics::BoxCollider>()->size = {200, 1, 200};

  GameObject& stickObject = world->CreateObject("Joystick");
  stick = stickObject.AddComponent<ui::Joystick>();

  hero = &world->CreateObject("Hero");
  hero->SetTag("Player");
  hero->SetLayer(6);
  controller = hero->AddComponent<PlayerController>();
  movement = hero->AddComponent<PlayerMovement>();
  health = hero->AddComponent<Health>();
  auto* capsule = hero->AddComponent<physics::CharacterController>();
  // Half the height of 1.9, which puts the bottom of the capsule at the object's origin.
  capsule->center = {0, 0.95f, 0};
  capsule->radius = 0.35f;
  capsule->height = 1.9f;
  movement->walkSpeed = 3.f;
  movement->runSpeed = 6.f;
  // Must match the layer AddNpc gives its NPCs, 7; the hero himself is on 6.
  controller->mask = 1 << 7;
  controller->dynamicJoystick = Ref<ui::Joystick>(stick);
  controller->playerMovement = Ref<PlayerMovement>(movement);
  movement->dynamicJoystick = Ref<ui::Joystick>(stick);
  health->playerController = Ref<PlayerController>(controller);
  GameObject& eye = world->CreateObject("HeroCamera", &hero->transform());
  auto* turner = eye.AddComponent<PlayerCamera>();
  turner->playerMovement = Ref<PlayerMovement>(movement);
  turner->dynamicJoystick = Ref<ui::Joystick>(stick);
  Step(10);  // settle on the ground
}

void CharacterFixture::TearDown() {
  world.reset();
  Input::Reset();
  // The level index is static and several tests change it, so it is put back for the next one.
  Constants::selectedLevel = 0;
}

void CharacterFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Input comes first, then the stick, then the world, so components see this frame's input when
    // they update.
    Input::BeginFrame();
    stick->Step();
    world->Frame(1.f / 60.f);
  }
}

void CharacterFixture::StepSeconds(float seconds) {
  // Adding 0.5 rounds to the nearest frame, where a bare cast would cut off: 0.06 s is 3.6 frames
  // and runs as 4.
  Step(static_cast<int>(seconds * 60.f + 0.5f));
}

GameObject& CharacterFixture::AddNpc(const std::string& name, const glm::vec3& position,
                                     const std::string& tag, int hp) {
  GameObject& npc = world->CreateObject(name);
  npc.SetTag(tag);
  npc.SetLayer(7);
  npc.transform().SetPosition(position);
  auto* capsule = npc.AddComponent<physics::CharacterController>();
  capsule->center = {0, 0.95f, 0};
  capsule->radius = 0.35f;
  capsule->height = 1.9f;
  npc.AddComponent<enemyAI>()->EnemyHealth = hp;
  return npc;
}

GameObject& CharacterFixture::AddTrigger(const std::string& name, const std::string& tag,
                                         const glm::vec3& position, float radius) {
  GameObject& t = world->CreateObject(name);
  t.SetTag(tag);
  t.transform().SetPosition(position);
  auto* sphere = t.AddComponent<physics::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = radius;
  return t;
}

}  // namespace bf::test
