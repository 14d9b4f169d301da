#include "player/player_camera.h"

#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/input/input.h"
#include "flow/constants.h"
#include "level/level_rules.h"
#include "player/player_controller.h"
#include "player/player_movement.h"
#include "world/camera_fade.h"
#include "world/enemy_ai.h"
#include "world/level_link.h"
#include "world/scene_bridge.h"
#include "world/see_through_volume.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace bf::game {

void PlayerCamera::Fields(FieldVisitor& v) {
  v("SwitchPerspectiveInput", SwitchPerspectiveInput);
  v("mouseSensitivity", mouseSensitivity);
  v("cameraPerspective", cameraPerspective);
  v("CharacterAnimator", CharacterAnimator);
  v("FPS_CameraOffset", FPS_CameraOffset);
  v("FPS_MinMaxAngles", FPS_MinMaxAngles);
  v("TPS_CameraOffset", TPS_CameraOffset);
  v("TPS_MinMaxAngles", TPS_MinMaxAngles);
  v("heightDamping", heightDamping);
  v("steerOnScreen", steerOnScreen);
  v("viewFollowRate", viewFollowRate);
  v("dynamicJoystick", dynamicJoystick);
  v("playerMovement", playerMovement);
}

void PlayerCamera::OnCreate() {
  xClamp = 0.f;
  if (auto* movement = gameObject().GetComponentInParent<PlayerMovement>())
    FPSController = ObjectRef(&movement->gameObject());
  scene::SetCameraEnabled(gameObject(), false);
}

void PlayerCamera::OnStart() {
  GameObject* animated = CharacterAnimator.Get();
  if (!animated) return;
  World& world = gameObject().world();
  GameObject& fps = world.CreateObject("_fpsCameraHelper");
  if (Transform* head = scene::HeadBone(*animated)) fps.transform().SetParent(head, false);
  fps.transform().SetLocalPosition(glm::vec3(0.f));
  fpsHelper_ = ObjectRef(&fps);
  GameObject& tps = world.CreateObject("_tpsCameraHelper");
  if (GameObject* root = FPSController.Get()) tps.transform().SetParent(&root->transform(), false);
  tps.transform().SetLocalPosition(glm::vec3(0.f));
  tpsHelper_ = ObjectRef(&tps);
}

void PlayerCamera::OnUpdate() {
  // Paused: the view holds still. (Re-deriving the pose from its own Euler angles would also creep by a
  // rounding step each paused frame, and a paused run would no longer replay like one never paused.)
  if (Time::deltaTime() <= 0.f) return;
  const PlayerMovement* movement = playerMovement.Get();
  if (level::IsLevelPreview()) return;
  const bool frozen = movement && movement->stopMovement;
  if (!frozen && Input::GetButtonDown(SwitchPerspectiveInput))
    cameraPerspective = cameraPerspective == CameraPerspective::FirstPerson ? CameraPerspective::ThirdPerson
                                                                            : CameraPerspective::FirstPerson;
  const bool first = cameraPerspective == CameraPerspective::FirstPerson;
  GameObject* root = FPSController.Get();
  const ui::Joystick* stick = scene::FindStick(gameObject().world(), dynamicJoystick);
  const glm::vec2 pushed = stick ? glm::vec2(stick->Horizontal(), stick->Vertical()) : glm::vec2(0.f);
  if (root) FollowHeading(pushed, root->transform().eulerAngles().y, first);
  // The third-person view keeps its own compass direction round the hero (viewYaw_), so it does
  // not swing with every turn he makes.
  const glm::quat around =
      glm::angleAxis(glm::radians(first || !root ? 0.f : viewYaw_ - root->transform().eulerAngles().y),
                     glm::vec3(0.f, 1.f, 0.f));
  // The view keeps framing the fight while the hero strikes (and the rest waits): that is when a
  // friend in the way or the hero himself would hide the enemy.
  if (CharacterAnimator) {
    FadeBlockers(first ? glm::vec3(1e9f) : transform().position());
    KeepFoeInView(!first);
    if (GameObject* anchor = (first ? fpsHelper_ : tpsHelper_).Get()) {
      anchor->transform().SetLocalPosition(
          first ? FPS_CameraOffset : around * (TPS_CameraOffset + glm::vec3(shoulderShift_, 0.f, 0.f)));
      glm::vec3 position = anchor->transform().position();
      if (!first) position = ThirdPersonPosition(position);
      transform().SetPosition(position);
    }
  }
  if (frozen) return;
  const glm::vec2 limits = first ? FPS_MinMaxAngles : TPS_MinMaxAngles;
  xClamp = std::clamp(xClamp, limits.x, limits.y);
  const glm::vec3 euler = transform().eulerAngles();
  // Behind the hero the camera looks down on it; at the eyes it looks level by default.
  // Risen over a wall, the view tips down by as much, so the hero stays where he was on screen.
  transform().SetEulerAngles(glm::vec3(first ? -xClamp : xClamp + rise_, euler.y, euler.z));
  const float h = HeroStick(pushed).x;
  if (!root) return;
  // The view was placed for this frame; the hero's turn must not carry it round with him.
  const glm::vec3 placed = transform().position();
  const glm::quat facing = transform().rotation();
  root->transform().Rotate(glm::vec3(0.f, h * mouseSensitivity * Time::deltaTime(), 0.f), true);
  if (!first) {
    transform().SetPosition(placed);
    transform().SetRotation(facing);
  }
}

namespace {
// The signed turn in degrees (-180..180] from yaw `from` to yaw `to`.
float Turn(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}
// The part `fraction` of `remaining` to go this frame, or all of it once it is too small to see, so
// an easing view comes to rest instead of creeping on for ever.
float EaseStep(float remaining, float fraction, float unseen) {
  return std::abs(remaining) <= unseen ? remaining : remaining * fraction;
}
}  // namespace

void PlayerCamera::FollowHeading(glm::vec2 pushed, float heroYaw, bool first) {
  if (first || !steerOnScreen || !viewYawSet_) {
    viewYaw_ = heroYaw;
    viewYawSet_ = true;
    return;
  }
  // Pushed roughly up the screen, the player walks on ahead: the view swings in behind the hero,
  // slowly; so it does once the stick has been let go a moment. Held any other way, it keeps still,
  // so the hero walks a straight line on the screen.
  releasedFor_ = glm::length(pushed) < 0.1f ? releasedFor_ + Time::deltaTime() : 0.f;
  const bool ahead =
      glm::length(pushed) > 0.2f && std::abs(glm::degrees(std::atan2(pushed.x, pushed.y))) < 35.f;
  // In a fight the fight decides where the view looks (KeepFoeInView).
  const bool fight = foeNear_ && !LevelRules::IsRaceLevel(Constants::selectedLevel);
  if (!ahead && (releasedFor_ < recentreAfter || fight)) return;
  viewYaw_ +=
      EaseStep(Turn(viewYaw_, heroYaw), std::clamp(viewFollowRate * Time::deltaTime(), 0.f, 1.f), 0.2f);
}

glm::vec2 PlayerCamera::HeroStick(glm::vec2 screen) const {
  const GameObject* root = FPSController.Get();
  if (!steerOnScreen || cameraPerspective == CameraPerspective::FirstPerson || !root) return screen;
  const float amount = std::min(glm::length(screen), 1.f);
  if (amount < 1e-3f) return glm::vec2(0.f);
  // Where the stick points on the screen, as a compass direction, and how far the hero must turn.
  const float wanted = viewYaw_ + glm::degrees(std::atan2(screen.x, screen.y));
  const float turn = Turn(root->transform().eulerAngles().y, wanted);
  // Pulled back against the way he faces, he backs off, still facing it (out of a swing's reach at
  // once); any other way he turns to it and walks on.
  if (std::abs(turn) > 135.f) {
    const float away = Turn(root->transform().eulerAngles().y, wanted + 180.f);
    return {std::clamp(away / 25.f, -1.f, 1.f) * 0.5f * amount,
            -amount * std::abs(std::cos(glm::radians(turn)))};
  }
  const float h = std::clamp(turn / 25.f, -1.f, 1.f) * std::max(amount, 0.5f);
  const float v = amount * std::clamp(std::cos(glm::radians(turn)), 0.f, 1.f);
  return {h, v};
}

glm::vec2 PlayerCamera::ScreenStick(glm::vec2 heroRelative) const {
  const GameObject* root = FPSController.Get();
  if (!steerOnScreen || cameraPerspective == CameraPerspective::FirstPerson || !root) return heroRelative;
  const float amount = std::min(glm::length(heroRelative), 1.f);
  if (amount < 1e-3f) return glm::vec2(0.f);
  const float yaw =
      root->transform().eulerAngles().y + glm::degrees(std::atan2(heroRelative.x, heroRelative.y));
  const float onScreen = glm::radians(Turn(viewYaw_, yaw));
  return glm::vec2(std::sin(onScreen), std::cos(onScreen)) * amount;
}

glm::vec3 PlayerCamera::ThirdPersonPosition(glm::vec3 wanted) {
  GameObject* root = FPSController.Get();
  if (!root) return wanted;
  // The height eases after the hero's, so a jump does not throw the whole view up and down.
  const float dt = Time::deltaTime();
  if (!placed_) {
    easedHeight_ = wanted.y;
    placed_ = true;
  } else {
    easedHeight_ += (wanted.y - easedHeight_) * std::clamp(heightDamping * dt, 0.f, 1.f);
  }
  wanted.y = easedHeight_;
  const glm::vec3 head = root->transform().position() + glm::vec3(0.f, 1.6f, 0.f);
  const glm::vec3 back = wanted - head;
  const float full = glm::length(back);
  if (full <= 1e-3f) return wanted;
  // A wall or a roof behind the hero does not push the view into his back: the camera rises over
  // it along an arc about his head, keeping its distance, to the lowest angle (in 10 degree steps)
  // from which it sees him from at least minDistance away. The rise eases, quickly up and slowly
  // back down, so the view never jumps.
  const float keep = std::min(minDistance, full);
  const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), back));
  const auto raised = [&](float degrees) { return glm::angleAxis(glm::radians(-degrees), side) * back; };
  float needed = 0.f;
  for (float degrees = 0.f; degrees <= maxRise; degrees += 10.f) {
    if (scene::ClearDistance(head, head + raised(degrees), 0.3f) >= keep) {
      // A few degrees more than the first clear arc, so the eased view does not graze the edge.
      needed = degrees > 0.f ? std::min(degrees + 5.f, maxRise) : 0.f;
      break;
    }
    needed = maxRise;
  }
  const float rate = needed > rise_ ? 6.f : 1.5f;
  rise_ += (needed - rise_) * std::clamp(rate * Time::deltaTime(), 0.f, 1.f);
  const glm::vec3 way = raised(rise_);
  // Whatever still stands in the way while the view rises (or above the highest arc) pulls it in.
  const float clear = scene::ClearDistance(head, head + way, 0.3f);
  // Pulled in right behind him, the camera would see the inside of his shirt: he is faded then,
  // so what lies ahead still shows.
  CameraFade::Set(*root, clear < heroFadeDistance);
  return head + way * (clear / full);
}

namespace {

// Metres from `p` to the segment a-b, and whether p lies between its ends.
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, bool& between) {
  const glm::vec3 ab = b - a;
  const float t = glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f);
  between = t > 0.f && t < 1.f;
  return glm::length(p - (a + ab * std::clamp(t, 0.f, 1.f)));
}

}  // namespace

void PlayerCamera::FadeBlockers(const glm::vec3& camera) {
  GameObject* root = FPSController.Get();
  if (!root) return;
  World& world = gameObject().world();
  const glm::vec3 lift(0.f, 1.f, 0.f);
  const glm::vec3 hero = root->transform().position();
  // What the view must show: the hero, and the enemy nearest him if one is close enough to fight.
  std::vector<glm::vec3> shown = {hero + lift};
  float nearest = fightRange;
  glm::vec3 foe(0.f);
  std::vector<GameObject*> friends;
  for (enemyAI* npc : world.FindObjectsOfType<enemyAI>()) {
    GameObject& o = npc->gameObject();
    if (!o.activeInHierarchy()) continue;
    if (o.tag() == "Enemy") {
      const float d = glm::distance(o.transform().position(), hero);
      if (d < nearest) {
        nearest = d;
        foe = o.transform().position() + lift;
      }
    } else {
      friends.push_back(&o);
    }
  }
  foeNear_ = nearest < fightRange;
  foe_ = foe - lift;
  if (foeNear_) shown.push_back(foe);
  // Scenery in the way opens a window round each of them (a far-off first-person camera shows none).
  if (auto* view = gameObject().GetComponent<Camera>()) {
    const bool near = glm::distance(camera, hero) < 100.f;
    view->cutaways[0] = near ? glm::vec4(hero + lift, windowRadius) : glm::vec4(0.f);
    view->cutaways[1] = near && foeNear_ ? glm::vec4(foe, windowRadius) : glm::vec4(0.f);
    view->nearCutaway = near ? nearClearance : 0.f;
  }
  for (GameObject* o : friends) {
    bool blocks = false;
    // The body from the knees to the top of the head, against each line of sight, and right by the
    // lens (where he would fill a corner of the picture).
    for (const float height : {0.5f, 1.0f, 1.4f, 1.8f}) {
      const glm::vec3 body = o->transform().position() + glm::vec3(0.f, height, 0.f);
      if (glm::distance(body, camera) < nearClearance) blocks = true;
      for (const glm::vec3& target : shown) {
        bool between = false;
        if (DistanceToSegment(body, camera, target, between) < 0.6f && between) blocks = true;
      }
    }
    CameraFade::Set(*o, blocks);
  }
  // Trees and bushes in the way fade too. The first-person view passes a camera far off: it sees
  // from the eyes, past every crown, so nothing is faded for it.
  const bool behind = glm::distance(camera, hero) < 100.f;
  std::vector<ObjectRef> faded;
  if (behind) {
    for (SeeThroughVolume* plant : world.FindObjectsOfType<SeeThroughVolume>()) {
      // In the way of a line of sight, or right by the lens (where it would fill a corner).
      const bool blocks = plant->Crosses(camera, camera, nearClearance) ||
                          std::any_of(shown.begin(), shown.end(), [&](const glm::vec3& target) {
                            return plant->Crosses(camera, target);
                          });
      if (!blocks) continue;
      CameraFade::Set(plant->gameObject(), true, FadeStyle::Window);
      faded.emplace_back(&plant->gameObject());
    }
  }
  // Only the plants faded last frame can need their colours back: most are never touched.
  for (const ObjectRef& was : fadedPlants_) {
    GameObject* o = was.Get();
    if (o && std::none_of(faded.begin(), faded.end(), [&](const ObjectRef& now) { return now.Get() == o; }))
      CameraFade::Set(*o, false);
  }
  fadedPlants_ = std::move(faded);
}

void PlayerCamera::KeepFoeInView(bool behind) {
  GameObject* root = FPSController.Get();
  // A beaten hero is the picture: the view stays on him as he falls.
  const PlayerController* hero = root ? root->GetComponent<PlayerController>() : nullptr;
  // A fight is on while an enemy is within fightRange of the hero (he may come at him from the side or
  // from behind). The racers beside him in a race are no fight.
  const bool fighting = behind && root && foeNear_ && !(hero && hero->isDead) &&
                        !LevelRules::IsRaceLevel(Constants::selectedLevel);
  const float ease = std::clamp(5.f * Time::deltaTime(), 0.f, 1.f);
  if (fighting) {
    // The view swings round the hero (it keeps its distance and him in the middle) until the foe
    // stands beside or ahead of him, not between him and the camera (low on the screen, over the
    // stick), and lies within foeTurnLimit of straight ahead from the camera: both of them in the
    // picture, clear of the stick and the buttons at the sides. It stays there after the fight.
    const float yaw = glm::radians(viewYaw_);
    const glm::vec3 forward(std::sin(yaw), 0.f, std::cos(yaw));
    const auto bearing = [&](const glm::vec3& from, const glm::vec3& at) {
      const glm::vec3 to = at - from;
      return glm::degrees(
          std::atan2(glm::dot(glm::cross(forward, to), glm::vec3(0.f, 1.f, 0.f)), glm::dot(forward, to)));
    };
    const glm::vec3 eye = transform().position();
    const float fromCamera = bearing(eye, foe_);
    const float fromHero = bearing(root->transform().position(), foe_);
    const float sideways = fromCamera - std::clamp(fromCamera, -foeTurnLimit, foeTurnLimit);
    const float round = fromHero - std::clamp(fromHero, -foeBesideLimit, foeBesideLimit);
    float swing = std::abs(round) > std::abs(sideways) ? round : sideways;
    // Right behind him from the camera, the foe is hidden by the hero's own back: the view steps
    // aside until they stand apart on the screen (the foe then shows past his shoulder).
    const float apart = fromCamera - bearing(eye, root->transform().position());
    if (swing == 0.f && std::abs(apart) < foeApartDegrees && std::abs(fromHero) < 90.f)
      swing = (apart >= 0.f ? 1.f : -1.f) * (foeApartDegrees - std::abs(apart));
    viewYaw_ += EaseStep(swing, ease, 0.2f);
  }
  // Further out over the shoulder while a foe is close, so the hero's head does not hide it.
  shoulderShift_ += EaseStep((fighting ? foeShoulderShift : 0.f) - shoulderShift_, ease, 0.005f);
  const glm::vec3 local = transform().localEulerAngles();
  const float around = behind && root ? Turn(root->transform().eulerAngles().y, viewYaw_) : 0.f;
  transform().SetLocalEulerAngles(glm::vec3(local.x, around, 0.f));
}

void PlayerCamera::ResetRotation() {
  transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  scene::SetCameraEnabled(gameObject(), true);
}

}  // namespace bf::game
