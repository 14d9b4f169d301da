#include "bf/core/game_object.h"

#include "bf/base/log.h"
#include "bf/core/world.h"

namespace bf {

GameObject::GameObject(World& world, uint64_t id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  // Setting the state it already has changes nothing; game code does that every frame (a HUD
  // element kept shown), and each real change costs a walk of the tree and the type indexes.
  if (active == activeSelf_) return;
  world_->SetActiveInternal(*this, active);
}

Component* GameObject::AddComponent(std::string_view className) {
  const ClassInfo* info = ClassRegistry::Get().Find(className);
  if (!info || !info->create) {
    log::Error("unknown component class '{}'", className);
    return nullptr;
  }
  auto c = info->create();
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->id_ = NextObjectId();
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_->OnComponentAttached(ref);
}

ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : 0) {}

}  // namespace bf
