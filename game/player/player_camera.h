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
  float mouseSensitivity = 300.f;  // degrees per second at full horizontal deflection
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
  // hero or the enemy next to him (within fightRange); gives the others their colours back. The third-person
  // view calls it every frame.
  void FadeBlockers(const glm::vec3& camera);
  // Third person, in a fight (an enemy within fightRange of the hero, found by FadeBlockers): swings the
  // view round the hero until the enemy stands within foeBesideLimit of the view's way from him and,
  // seen from the camera, within foeTurnLimit of straight ahead; and further out over the shoulder.
  void KeepFoeInView(bool behind);
  float fightRange = 6.f;  // metres: an enemy this near the hero is framed with him
  float foeTurnLimit = 18.f;
  float foeBesideLimit = 40.f;
  float foeApartDegrees = 10.f;   // seen from the camera, how far apart the foe and the hero stand    //
                                  // degrees off the view's way from the hero a foe may stand
  float foeShoulderShift = 0.8f;  // metres further right while a foe is close
  float heroFadeDistance = 1.2f;  // third person: the hero is faded when scenery pulls the view this close
  float minDistance = 3.f;        // third person: the view rises over a wall rather than come closer
  float maxRise = 50.f;           // degrees it may rise over one
  float windowRadius = 1.3f;      // metres round the hero and his foe that scenery in the way opens
  float nearClearance = 2.5f;     // metres round the camera in which scenery thins out to nothing
  float rise() const { return rise_; }
  // Third person: the stick steers along the screen (held one way, the hero turns to that way on
  // the screen and walks it in a straight line) and the view keeps its own compass direction,
  // swinging in behind the hero at viewFollowRate (per second) only while the stick is pushed
  // roughly up the screen or after it has rested recentreAfter seconds. Off: the stick turns and
  // walks the hero relative to his own facing.
  bool steerOnScreen = true;
  float viewFollowRate = 2.f;
  float recentreAfter = 0.5f;  // seconds the stick must rest before the view swings in behind him
  // The hero-relative stick (x turns and strafes, y walks on) that the screen stick `screen` means now.
  glm::vec2 HeroStick(glm::vec2 screen) const;
  // The screen stick that means the hero-relative deflection `heroRelative` now (its inverse), for
  // an autoplayer that thinks in the hero's own terms but plays through the player's stick.
  glm::vec2 ScreenStick(glm::vec2 heroRelative) const;
  float viewYaw() const { return viewYaw_; }

  GameObject* fpsCameraHelper() const { return fpsHelper_.Get(); }
  GameObject* tpsCameraHelper() const { return tpsHelper_.Get(); }

 private:
  void FollowHeading(glm::vec2 pushed, float heroYaw, bool first);
  // Where the camera goes for the third-person anchor at `wanted`: eased in height, in front of scenery.
  glm::vec3 ThirdPersonPosition(glm::vec3 wanted);

  ObjectRef fpsHelper_;
  ObjectRef tpsHelper_;
  bool placed_ = false;  // the eased height has a start value
  bool foeNear_ = false;
  glm::vec3 foe_{0.f};
  float shoulderShift_ = 0.f;
  float easedHeight_ = 0.f;
  float rise_ = 0.f;     // degrees the view has risen over a wall behind the hero
  float viewYaw_ = 0.f;  // the third-person view's compass direction, degrees
  bool viewYawSet_ = false;
  float releasedFor_ = 0.f;             // seconds the stick has rested
  std::vector<ObjectRef> fadedPlants_;  // the trees and bushes faded by the last FadeBlockers
};

}  // namespace bf::game
