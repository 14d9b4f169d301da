#pragma once
// One marker on the radar: the icon drawn for a tracked object, and the object it stands for.
#include "bf/core/handle.h"

namespace bf::game {

class RadarObject {
 public:
  RadarObject(ObjectRef icon, ObjectRef owner) : icon_(icon), owner_(owner) {}

  // The marker's own copy of its template; empty once destroyed.
  ObjectRef icon() const { return icon_; }
  void SetIcon(ObjectRef icon) { icon_ = icon; }
  // What the marker stands for.
  ObjectRef owner() const { return owner_; }
  void SetOwner(ObjectRef owner) { owner_ = owner; }

 private:
  ObjectRef icon_;
  ObjectRef owner_;
};

}  // namespace bf::game
