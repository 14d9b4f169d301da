#pragma once
// Turns the hero with the stick's horizontal axis and keeps its own camera (disabled until
// ResetRotation) at a first- or third-person viewpoint. Sits on a camera object below the hero.
#include "bf/core/component.h"
#include "bf/ui/joystick.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bf::game {

class PlayerMovement;

enum class CameraPerspective : int32_t { FirstPerson = 0, ThirdPerson = 1 };
inline std::span<const std::string_view> EnumNames(CameraPerspective*) {
  static constexpr std::array<std::string_view, 2> n = {"FirstPerson", "ThirdPerson"};
  return n;
}

class PlayerCamera : public Component {
 public:
  std::string SwitchPerspectiveInput = "Switch";
  float mouseSensitivity = 120.f;  // degrees per second at full horizontal deflection
  CameraPerspective cameraPerspective = CameraPerspective::ThirdPerson;
  ObjectRef CharacterAnimator;  // the object carrying the hero's animator; empty: no viewpoint
  glm::vec3 FPS_CameraOffset{0.f, 0.1f, 0.15f};
  glm::vec2 FPS_MinMaxAngles{-40.f, 40.f};
  glm::vec3 TPS_CameraOffset{0.f, 2.2f, -3.5f};
  glm::vec2 TPS_MinMaxAngles{5.f, 25.f};
  ObjectRef FPSController;    // the hero's root, found on creation
  float xClamp = 0.f;         // pitch, degrees (third person: down onto the hero)
  float heightDamping = 4.f;  // third person: how fast (per second) the view follows the hero up and down
  Ref<ui::Joystick> dynamicJoystick;
  Ref<PlayerMovement> playerMovement;

  void Fields(FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Levels the camera object and enables its camera.
  void ResetRotation();
  // Fades the friendly characters, trees and bushes standing between a camera at `camera` and the
  // hero or the enemy next to him (within 4 m); gives the others their colours back. The third-person view
  // calls it every frame.
  void FadeBlockers(const glm::vec3& camera);
  // Third person, in a fight (the hero strikes or is struck, and 3 s after): turns the view towards
  // an enemy within 4 m of the hero (found by FadeBlockers) by half its bearing, at most
  // foeTurnLimit degrees, and further out over the shoulder; eases back otherwise.
  void KeepFoeInView(bool behind);
  float foeTurnLimit = 35.f;
  float foeShoulderShift = 0.8f;  // metres further right while a foe is close
  float heroFadeDistance = 1.2f;  // third person: the hero is faded when scenery pulls the view this close
  float minDistance = 3.f;        // third person: the view rises over a wall rather than come closer
  float maxRise = 50.f;           // degrees it may rise over one
  float windowRadius = 1.3f;      // metres round the hero and his foe that scenery in the way opens
  float rise() const { return rise_; }
  float yawOffset() const { return yawOffset_; }

  GameObject* fpsCameraHelper() const { return fpsHelper_.Get(); }
  GameObject* tpsCameraHelper() const { return tpsHelper_.Get(); }

 private:
  // Where the camera goes for the third-person anchor at `wanted`: eased in height, in front of scenery.
  glm::vec3 ThirdPersonPosition(glm::vec3 wanted);

  ObjectRef fpsHelper_;
  ObjectRef tpsHelper_;
  bool placed_ = false;  // the eased height has a start value
  bool foeNear_ = false;
  glm::vec3 foe_{0.f};
  float yawOffset_ = 0.f;  // degrees the view is turned from the hero's facing
  float shoulderShift_ = 0.f;
  float fightLeft_ = 0.f;  // seconds the view still frames the fight
  float easedHeight_ = 0.f;
  float rise_ = 0.f;                    // degrees the view has risen over a wall behind the hero
  std::vector<ObjectRef> fadedPlants_;  // the trees and bushes faded by the last FadeBlockers
};

}  // namespace bf::game
