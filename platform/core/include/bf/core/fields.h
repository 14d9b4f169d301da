#pragma once
// Scene data: each component class lists its fields once, in `Fields(FieldVisitor&)`:
//   void Fields(FieldVisitor& v) override { v("speed", speed); v("target", target); }
// The asset loader is one visitor (it reads YAML); others can dump or copy. Supported field types:
// bool, int, float, std::string, glm::vec2/vec3/vec4 (colours are vec4), glm::quat (Euler degrees in
// data), enums (by number, or by name when the enum provides `EnumNames`), ObjectRef, Ref<T>,
// TemplateRef, AssetPath, and std::vector of any of these.
#include "bf/core/handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace bf {

class GameObject;
class Component;

// A template (stored hierarchy) by name, e.g. "LevelComplete", or a resources path
// "uGUIMenus/LevelComplete". Empty means unset.
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

// Another asset by path relative to the assets folder, e.g. "trees/enemy.yaml".
struct AssetPath {
  std::string path;
  bool empty() const { return path.empty(); }
};

// Finds a component of the wanted type on an object (used to bind Ref<T> fields).
using ComponentFinder = Component* (*)(GameObject&);

class ListAdapter {
 public:
  virtual ~ListAdapter() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  virtual void VisitElement(class FieldVisitor& v, size_t index) = 0;
};

template <class T>
concept HasEnumNames = requires(T* t) {
  { EnumNames(t) } -> std::convertible_to<std::span<const std::string_view>>;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(std::string_view name, bool& v) = 0;
  virtual void Visit(std::string_view name, int& v) = 0;
  virtual void Visit(std::string_view name, float& v) = 0;
  virtual void Visit(std::string_view name, std::string& v) = 0;
  virtual void Visit(std::string_view name, glm::vec2& v) = 0;
  virtual void Visit(std::string_view name, glm::vec3& v) = 0;
  virtual void Visit(std::string_view name, glm::vec4& v) = 0;
  virtual void Visit(std::string_view name, glm::quat& v) = 0;
  virtual void Visit(std::string_view name, ObjectRef& v) = 0;
  virtual void Visit(std::string_view name, TemplateRef& v) = 0;
  virtual void Visit(std::string_view name, AssetPath& v) = 0;
  virtual void VisitComponentRef(std::string_view name, uint64_t& id, ComponentFinder finder,
                                 const char* typeName) = 0;
  // `names` may be empty: then only numbers are accepted.
  virtual void VisitEnum(std::string_view name, int& value, std::span<const std::string_view> names) = 0;
  virtual void VisitList(std::string_view name, ListAdapter& list) = 0;

  // True for visitors that fill fields from data (the asset loader).
  virtual bool reading() const { return false; }

  template <class T>
  void operator()(std::string_view name, T& value);
};

namespace detail {
template <class T>
Component* FindComponentOn(GameObject& o);

template <class T>
class VectorAdapter final : public ListAdapter {
 public:
  explicit VectorAdapter(std::vector<T>& v) : v_(v) {}
  size_t size() const override { return v_.size(); }
  void resize(size_t n) override { v_.resize(n); }
  void VisitElement(FieldVisitor& visitor, size_t index) override { visitor("", v_[index]); }

 private:
  std::vector<T>& v_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
  if constexpr (requires { value.VisitField(*this, name); }) {
    value.VisitField(*this, name);  // a type that knows how to visit itself (DataAsset<T>)
  } else if constexpr (std::is_enum_v<T>) {
    int v = static_cast<int>(value);
    if constexpr (HasEnumNames<T>) {
      VisitEnum(name, v, EnumNames(static_cast<T*>(nullptr)));
    } else {
      VisitEnum(name, v, {});
    }
    value = static_cast<T>(v);
  } else if constexpr (detail::IsVector<T>::value) {
    detail::VectorAdapter<typename T::value_type> adapter(value);
    VisitList(name, adapter);
  } else if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    VisitComponentRef(name, value.idSlot(), &detail::FindComponentOn<Target>, typeid(Target).name());
  } else {
    Visit(name, value);
  }
}

}  // namespace bf
