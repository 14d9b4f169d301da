// Trigger calls through the scene layer: both objects hear each contact, once, after the step; leaving by
// moving, disabling, deactivating or removal gives the exit.
#include <gtest/gtest.h>

#include <functional>

#include "bf/physics/scene/character_controller.h"
#include "physics_scene.h"

namespace bf::test {
namespace {

using Strings = std::vector<std::string>;

// One row of the table below. The steps receive the scene as an argument because each row gets its
// own scene, built after the table. Both expected lists are compared in order, with the receiver
// named first in each entry.
struct TriggerCase {
  const char* name;
  // Makes the visitor "V" somewhere outside the 2 m trigger box "Zone" at the origin.
  std::function<void(PhysicsScene&, GameObject& visitor)> build;
  std::function<void(PhysicsScene&, GameObject& visitor)> enter;
  std::function<void(PhysicsScene&, GameObject& visitor)> leave;
  Strings expectedEnter;
  Strings expectedExit;
};

// Writes the transform and nothing else; physics learns of the jump when the next frame runs.
void Teleport(GameObject& o, glm::vec3 position) {
  o.transform().SetPosition(position);
}

// The zone reaches 1 m from the origin, so a 0.25 m sphere here has its near side at x = 4.75,
// well clear of it.
const glm::vec3 kOutside{5.0f, 0.0f, 0.0f};

TEST(PhysicsTriggers, BothObjectsHearEnterAndExit) {
  const std::vector<TriggerCase> cases = {
      {"rigid body moved in and out",
       [](PhysicsScene& s, GameObject& v) {
         s.Sphere(v, 0.25f);
         s.Body(v, 1.0f, false);
       },
       [](PhysicsScene&, GameObject& v) {
         // Off centre but fully inside: the sphere spans x = 0.25 to 0.75 and the zone ends at x =
         // 1.
         Teleport(v, {0.5f, 0.0f, 0.0f});
       },
       [](PhysicsScene&, GameObject& v) { Teleport(v, kOutside); }, Strings{"Zone+V", "V+Zone"},
       Strings{"Zone-V", "V-Zone"}},
      {"character walking in and out",
       [](PhysicsScene&, GameObject& v) { v.AddComponent<physics::CharacterController>()->height = 1.8f; },
       [](PhysicsScene&, GameObject& v) {
         // Move takes a displacement, so -5 from x = 5 brings the character to the origin, and +5
         // later takes it back out.
         v.GetComponent<physics::CharacterController>()->Move({-5.0f, 0, 0});
       },
       [](PhysicsScene&, GameObject& v) {
         v.GetComponent<physics::CharacterController>()->Move({5.0f, 0, 0});
       },
       Strings{"Zone+V", "V+Zone"}, Strings{"Zone-V", "V-Zone"}},
      {"another trigger: each side hears it once",
       [](PhysicsScene& s, GameObject& v) { s.Sphere(v, 0.25f, true); },
       [](PhysicsScene&, GameObject& v) { Teleport(v, {}); },
       [](PhysicsScene&, GameObject& v) { Teleport(v, kOutside); }, Strings{"Zone+V", "V+Zone"},
       Strings{"Zone-V", "V-Zone"}},
      {"rigid body removed inside: only the zone hears it leave",
       [](PhysicsScene& s, GameObject& v) {
         s.Sphere(v, 0.25f);
         s.Body(v, 1.0f, false);
       },
       [](PhysicsScene&, GameObject& v) { Teleport(v, {}); },
       [](PhysicsScene& s, GameObject& v) { s.world().Remove(v); }, Strings{"Zone+V", "V+Zone"},
       Strings{"Zone-V"}},
      {"visitor deactivated inside",
       [](PhysicsScene& s, GameObject& v) {
         s.Sphere(v, 0.25f);
         s.Body(v, 1.0f, false);
       },
       [](PhysicsScene&, GameObject& v) { Teleport(v, {}); },
       [](PhysicsScene&, GameObject& v) { v.SetActive(false); }, Strings{"Zone+V", "V+Zone"},
       Strings{"Zone-V"}},
      {"the trigger collider disabled with the visitor inside",
       [](PhysicsScene& s, GameObject& v) {
         s.Sphere(v, 0.25f);
         s.Body(v, 1.0f, false);
       },
       [](PhysicsScene&, GameObject& v) { Teleport(v, {}); },
       [](PhysicsScene& s, GameObject&) {
         // The visitor stays active here, so both sides are expected to hear the exit, unlike the
         // rows where the visitor itself goes away. The zone is looked up by name because the step
         // is handed only the visitor.
         s.world().Find("Zone")->GetComponent<physics::BoxCollider>()->SetEnabled(false);
       },
       Strings{"Zone+V", "V+Zone"}, Strings{"Zone-V", "V-Zone"}},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    GameObject& zone = scene.Object("Zone", {}, "Trigger");
    scene.Box(zone, glm::vec3(2.0f), true);
    GameObject& visitor = scene.Object("V", kOutside);
    c.build(scene, visitor);
    // Lets the new objects enter the simulation before the baseline check, so a false contact at
    // creation would show here and not be mistaken for the enter.
    scene.Frames(2);
    EXPECT_TRUE(scene.TakeContacts().empty()) << "nothing touches the zone yet";

    c.enter(scene, visitor);
    // Read without emptying: a call made directly by the enter step would be caught before any
    // frame has run.
    EXPECT_TRUE(scene.contacts().empty()) << "trigger calls wait for the physics step";
    scene.Frames(1);
    EXPECT_EQ(scene.TakeContacts(), c.expectedEnter);
    scene.Frames(3);
    EXPECT_TRUE(scene.TakeContacts().empty()) << "staying inside repeats nothing";

    c.leave(scene, visitor);
    // The exit may come from a move, a removal or a switched-off collider, and has two frames to
    // arrive. A repeated exit in the second would fail the comparison too.
    scene.Frames(2);
    EXPECT_EQ(scene.TakeContacts(), c.expectedExit);
  }
}

// The hero's character stands inside its own 1.5 m trigger, which must stay silent. The Npc's near
// side is at x = 2.7 at first, out of reach; at x = 1 its sphere spans 0.7 to 1.3, inside the
// trigger, and gives one enter for each side.
TEST(PhysicsTriggers, AnObjectsOwnTriggerAroundItsCharacterIsNoContact) {
  PhysicsScene scene;
  GameObject& hero = scene.Object("Hero", {});
  hero.AddComponent<physics::CharacterController>();
  scene.Sphere(hero, 1.5f, true);
  GameObject& npc = scene.Object("Npc", {3.0f, 0.0f, 0.0f}, "Friend");
  scene.Sphere(npc, 0.3f);
  scene.Body(npc, 1.0f, false);
  scene.Frames(3);
  EXPECT_TRUE(scene.TakeContacts().empty());
  Teleport(npc, {1.0f, 0.0f, 0.0f});
  scene.Frames(1);
  EXPECT_EQ(scene.TakeContacts(), (Strings{"Hero+Npc", "Npc+Hero"}));
}

TEST(PhysicsTriggers, CallsThatDisableCollidersAreDeliveredInOrderWithoutNesting) {
  // A pickup that switches its own collider off when something arrives, as a collectable would.
  struct SelfDisabling : Component {
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(GameObject& other) override {
      out->push_back("enter " + other.name());
      // Switching off here, in the middle of a delivery, ends the contact being reported. The exit
      // this causes has to wait until the hero has heard its enter too.
      gameObject().GetComponent<physics::Collider>()->SetEnabled(false);
      out->push_back("after disable");
    }
  };
  PhysicsScene scene;
  GameObject& pickup = scene.Object("Pickup", {}, "Trigger");
  scene.Box(pickup, glm::vec3(1.0f), true);
  // Writes to the same list as the ContactLog that Object added, so the order between the two
  // components on the pickup is checked as well.
  pickup.AddComponent<SelfDisabling>()->out = &scene.contacts();
  GameObject& hero = scene.Object("Hero", kOutside);
  scene.Sphere(hero, 0.3f);
  scene.Body(hero, 1.0f, false);
  scene.Frames(1);
  Teleport(hero, {});
  // A single frame delivers all six entries: the two enters around the nested disable, then both
  // exits.
  scene.Frames(1);
  EXPECT_EQ(scene.TakeContacts(), (Strings{"Pickup+Hero", "enter Hero", "after disable", "Hero+Pickup",
                                           "Pickup-Hero", "Hero-Pickup"}));
}

}  // namespace
}  // namespace bf::test
