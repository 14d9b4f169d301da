#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Owned by the World;
// code outside the engine holds ObjectRef handles, never raw pointers across frames.
#include "bf/core/component.h"
#include "bf/core/transform.h"

#include <memory>
#include <string>
#include <vector>

namespace bf {

class World;

class GameObject {
 public:
  GameObject(World& world, uint64_t id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  uint64_t id() const { return id_; }
  ObjectRef ref() const { return ObjectRef(id_); }
  World& world() const { return *world_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activating or deactivating enables or disables the components of the subtree at once.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Requests removal at the end of the frame; from then on finds skip the object.
  bool pendingRemoval() const { return pendingRemoval_; }

  // Scene membership: the build index of the scene it belongs to, or kPersistentScene.
  static constexpr int kPersistentScene = -1;
  int scene() const { return scene_; }
  bool hiddenAndNotSaved() const { return hidden_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component of a registered class; nullptr if the class is unknown.
  Component* AddComponent(std::string_view className);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object or the nearest ancestor carrying a T.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // This object or a descendant (depth first, in child order); active ones unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (auto* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);

  World* world_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool pendingRemoval_ = false;
  bool hidden_ = false;
  bool constructing_ = false;  // being built from an asset: call points wait until it is complete
  int scene_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
template <class T>
Component* FindComponentOn(GameObject& o) {
  return o.GetComponent<T>();
}
}  // namespace detail

}  // namespace bf
