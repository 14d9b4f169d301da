#pragma once
// The base of every collider component. A collider gives its object a body in the world's PhysicsSystem:
// a static collider when the object has no Rigidbody, the simulated shape of its Rigidbody, or a trigger
// volume when `isTrigger` is set. The object's layer is the body's physics layer and its world scale sizes
// the shape. Bodies are made (and remade when the data changes) by the PhysicsSystem each frame.
#include <array>
#include <glm/vec3.hpp>
#include <string>

#include "bf/core/component.h"
#include "bf/physics/shapes.h"

namespace bf::physics {

// What a collider's shape is made of; the PhysicsSystem rebuilds a body when this changes.
struct ShapeKey {
  int kind = 0;
  std::array<float, 6> params{};
  std::string mesh;
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

class Collider : public Component {
 public:
  // A trigger reports OnTriggerEnter/OnTriggerExit and never blocks anything.
  bool isTrigger = false;

  // The body's shape, centred on its origin, for an object of world scale `scale`. Throws
  // std::invalid_argument naming the field for data that cannot make a shape (a mesh file that fails).
  [[nodiscard]] virtual Shape BuildShape(glm::vec3 scale) const = 0;
  // The data the shape is built from (not the scale), compared each frame.
  [[nodiscard]] virtual ShapeKey Key() const = 0;
  // Where the shape's centre sits, in the object's local axes and units.
  [[nodiscard]] virtual glm::vec3 LocalCenter() const { return glm::vec3(0.0f); }
  // The shape's centre in world metres.
  [[nodiscard]] glm::vec3 WorldCenter() const;
  // The class name used in log lines ("BoxCollider").
  [[nodiscard]] virtual const char* KindName() const = 0;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace bf::physics
