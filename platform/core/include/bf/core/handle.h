#pragma once
// Weak handles between scene objects and components. A handle stores the id of its target and looks
// it up on every use: once the target has been removed (at the end of the frame of the removal, or by
// a scene load) the handle reads as empty. Ids are never reused within a program run.
#include "bf/base/assert.h"

#include <cstdint>

namespace bf {

class GameObject;
class Component;

namespace detail {
GameObject* LookupObject(uint64_t id);
Component* LookupComponent(uint64_t id);
uint64_t ComponentObjectId(const Component* c);
}  // namespace detail

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(uint64_t id) : id_(id) {}
  ObjectRef(const GameObject* object);  // NOLINT: implicit from a live object is the common case

  // The live object, or nullptr once it has been removed.
  GameObject* Get() const { return id_ ? detail::LookupObject(id_) : nullptr; }
  GameObject* operator->() const {
    GameObject* o = Get();
    BF_ASSERT(o, "ObjectRef used after its object was removed; test it first");
    return o;
  }
  GameObject& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  uint64_t id() const { return id_; }
  void Reset() { id_ = 0; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

 private:
  uint64_t id_ = 0;
};

// Handle to a component of type T (or derived).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const T* component) : id_(component ? ComponentId(component) : 0) {}  // NOLINT
  explicit Ref(uint64_t id) : id_(id) {}

  T* Get() const { return id_ ? dynamic_cast<T*>(detail::LookupComponent(id_)) : nullptr; }
  T* operator->() const {
    T* c = Get();
    BF_ASSERT(c, "Ref used after its component was removed; test it first");
    return c;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  uint64_t id() const { return id_; }
  uint64_t& idSlot() { return id_; }
  void Reset() { id_ = 0; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  static uint64_t ComponentId(const T* c);
  uint64_t id_ = 0;
};

}  // namespace bf
