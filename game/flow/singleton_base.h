#pragma once
// Scene singletons: a component class T derives from SingeltonBase<T> (survives scene loads, a
// duplicate removes its own object) or SingletonForScripts<T> (a duplicate stays but is never the
// instance). Instance() finds the live instance, searches the loaded scenes, or creates a hidden,
// never-unloaded object carrying a fresh T.
#include "bf/core/class_registry.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"

#include <typeindex>

namespace bf::game {

namespace detail {
template <class T>
T* FindOrCreateInstance(Ref<T>& slot) {
  if (T* t = slot.Get()) return t;
  World& world = World::Current();
  slot = Ref<T>(world.FindObjectOfType<T>());
  if (T* t = slot.Get()) return t;
  const ClassInfo* info = ClassRegistry::Get().Find(std::type_index(typeid(T)));
  GameObject& o = world.CreateObject(info ? info->name : "Singleton");
  world.MarkHiddenAndNotSaved(o);
  T* created = o.AddComponent<T>();
  slot = Ref<T>(created);
  return created;
}
}  // namespace detail

template <class T>
class SingeltonBase : public Component {
 public:
  // The instance; never null while a World exists.
  static T* Instance() { return detail::FindOrCreateInstance(_instance); }
  static bool HasInstance() { return static_cast<bool>(_instance); }

  void OnCreate() override { Awake(); }

  // The base's creation step; GameManager and References replace it.
  virtual void Awake() {
    World& world = gameObject().world();
    world.MarkPersistent(gameObject());
    // A slot that already holds this very component (an early Instance() found it during the same
    // load) counts as registered: the live service must not remove itself.
    if (!_instance)
      _instance = Ref<T>(static_cast<T*>(this));
    else if (_instance.Get() != this)
      world.Remove(gameObject());
  }

 protected:
  static inline Ref<T> _instance;
};

template <class T>
class SingletonForScripts : public Component {
 public:
  static T* Instance() { return detail::FindOrCreateInstance(_instance); }

  void OnCreate() override { Awake(); }
  virtual void Awake() {
    if (!_instance) _instance = Ref<T>(static_cast<T*>(this));
  }

 protected:
  static inline Ref<T> _instance;
};

}  // namespace bf::game
