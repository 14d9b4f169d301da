#pragma once
// A camera that stays behind and above its target: late in each frame it eases its yaw and height
// towards the target's, sits `distance` behind it along the eased yaw and looks at it.
#include "bf/core/component.h"

namespace bf::game {

class SmoothFollow : public Component {
 public:
  ObjectRef target;
  float distance = 10.f;        // horizontal distance from the target, metres
  float height = 5.f;           // above the target's pivot, metres
  float RotationY = 0.f;        // yaw offset, degrees (0 = straight behind)
  float rotationDamping = 3.f;  // yaw easing rate per second
  float heightDamping = 2.f;    // height easing rate per second
  bool Free = false;            // park at cameraFailTransform instead of following
  ObjectRef firstPerson;        // near follow anchor
  ObjectRef thirdPerson;        // far follow anchor
  ObjectRef cameraFailTransform;

  void Fields(FieldVisitor& v) override;
  void OnLateUpdate() override;

  void FirstPerson();
  void ThirdPerson();
  void HeightChange(bool Change);
  void DistanceChange(bool Change);
  void RotateCamera() {}
};

// The mapping that keeps the yaw offset in range; not a true wrap (270 becomes -180).
float NormaliseRotationY(float degrees);

}  // namespace bf::game
