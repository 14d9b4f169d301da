/*
 * Gives each test a fresh world with physics installed, plus short builders that add colliders and
 * bodies to objects in it. Every object made by Object carries a ContactLog, and these logs append
 * to one shared list, so calls heard by different objects can be compared in the order they
 * arrived. A test builds its objects, advances the world with Frames, then reads the list through
 * contacts or empties it through TakeContacts. The world's assets come from a temporary folder
 * that lives as long as the scene.
 */
#pragma once
// A small world with the physics service installed, a contact log, and builders for scene objects with
// colliders. Frames run at the engine's headless 1/60 s.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bf/core/assets.h"
#include "bf/core/game_object.h"
#include "bf/core/layers.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/physics_system.h"
#include "bf/physics/scene/register.h"
#include "bf/physics/scene/rigidbody.h"
#include "bf/physics/scene/sphere_collider.h"

namespace bf::test {

// Writes every trigger call it hears as "<receiver>+<other>" (enter) or "<receiver>-<other>" (exit).
class ContactLog : public Component {
 public:
  // Keeps a pointer to the caller's list, so that list has to stay in place while calls can still
  // arrive.
  explicit ContactLog(std::vector<std::string>& out) : out_(&out) {}
  void OnTriggerEnter(GameObject& other) override {
    out_->push_back(gameObject().name() + "+" + other.name());
  }
  void OnTriggerExit(GameObject& other) override {
    out_->push_back(gameObject().name() + "-" + other.name());
  }

 private:
  std::vector<std::string>* out_;
};

// A throwaway assets folder for mesh files, removed with the scene.
class TempAssets {
 public:
  TempAssets() {
    // The address tells apart scenes alive at the same time; the counter tells apart scenes that
    // reuse an address one after another.
    root_ = std::filesystem::temp_directory_path() /
            ("bf_scene_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
             std::to_string(counter_++));
    std::filesystem::create_directories(root_ / "meshes");
  }
  ~TempAssets() {
    // The overload taking an error code is used because a throw from a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  void Write(const std::string& relative, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed when the statement ends. It
    // creates no folders: only "meshes" exists beforehand.
    std::ofstream(root_ / relative) << text;
  }
  std::string root() const { return root_.string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

class PhysicsScene {
 public:
  // The database needs the folder's path, so assets_ is declared before world_ and is therefore
  // built first and destroyed last.
  PhysicsScene() : world_(std::make_shared<AssetDatabase>(assets_.root())) {
    Time::Reset();
    physics::RegisterPhysicsComponents();
    system_ = &physics::InstallPhysics(world_);
  }

  World& world() { return world_; }
  physics::PhysicsSystem& system() { return *system_; }
  const TempAssets& assets() const { return assets_; }
  std::vector<std::string>& contacts() { return contacts_; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Frame(1.0f / 60.0f);
  }

  // An object at `position` on the named layer, listening for trigger calls.
  GameObject& Object(const std::string& name, glm::vec3 position, std::string_view layer = "Default") {
    GameObject& o = world_.CreateObject(name);
    o.transform().SetPosition(position);
    o.SetLayer(LayerByName(layer));
    o.AddComponent<ContactLog>(contacts_);
    return o;
  }
  physics::BoxCollider& Box(GameObject& o, glm::vec3 size, bool trigger = false) {
    auto* box = o.AddComponent<physics::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return *box;
  }
  physics::SphereCollider& Sphere(GameObject& o, float radius, bool trigger = false) {
    auto* sphere = o.AddComponent<physics::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return *sphere;
  }
  physics::Rigidbody& Body(GameObject& o, float mass = 1.0f, bool gravity = true) {
    auto* body = o.AddComponent<physics::Rigidbody>();
    body->mass = mass;
    body->useGravity = gravity;
    return *body;
  }
  // Empties the list in place. The vector keeps its address, so the pointers held by the logs
  // remain valid for the next check.
  std::vector<std::string> TakeContacts() { return std::exchange(contacts_, {}); }

 private:
  TempAssets assets_;
  World world_;
  physics::PhysicsSystem* system_ = nullptr;
  std::vector<std::string> contacts_;
};

}  // namespace bf::test
