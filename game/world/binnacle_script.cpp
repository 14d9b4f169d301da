/*
 * Draws the radar's markers, places the overhead camera and turns the compass pieces, all from the
 * hero's position and heading. Tracked objects enter a shared list through the static calls, and
 * each frame DrawMarkers walks that list, moves the icons under the radar's layer and positions
 * them with MarkerPosition. OnStart must succeed first, because OnUpdate does nothing until
 * `started_` is set. An object registered without its own image depends on the fallback that a
 * radar's start has stored, so it gets no marker if it comes before the first such start.
 */
#include "world/binnacle_script.h"

#include "bf/base/log.h"
#include "bf/core/world.h"
#include "bf/graphics/camera.h"
#include "bf/ui/rect_transform.h"
#include "flow/constants.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace bf::game {

TemplateRef BinnacleScript::fallbackMarkerImage;
std::vector<RadarObject> BinnacleScript::radarMarkers;

void BinnacleScript::Fields(FieldVisitor& v) {
  v("player", player);
  v("playerCamera", playerCamera);
  v("miniMapCamera", miniMapCamera);
  v("defaulMarkerImage", defaulMarkerImage);
  v("radarRadius", radarRadius);
  v("radarRadiusPerLevel", radarRadiusPerLevel);
  v("markerCompassing", markerCompassing);
  v("northModifier", northModifier);
  v("compassingObjects", compassingObjects);
  v("reverseCompassingObjects", reverseCompassingObjects);
  v("markerClamp", markerClamp);
}

void BinnacleScript::OnStart() {
  const int level = Constants::selectedLevel;
  // The check comes before anything is stored, so a level without a radius also leaves the shared
  // fallback image as it was.
  if (level < 0 || static_cast<size_t>(level) >= radarRadiusPerLevel.size()) {
    // Without a radius the picture would mean nothing: no radar on this level.
    log::Error("RADAR: radarRadiusPerLevel has no entry for level index {}", level);
    return;
  }
  radarRadius = radarRadiusPerLevel[static_cast<size_t>(level)];
  if (!defaulMarkerImage.empty()) {
    fallbackMarkerImage = defaulMarkerImage;
  } else {
    log::Error(
        "RADAR: You need to an image to the \"Default Marker Image\" public variable, it can be an "
        "image file or a rect prefab.\n You must do this or any tracked object without a custom "
        "marker will not display");
  }
  // A missing player or camera is only reported. The start still completes, and the methods that
  // need the player check for it each frame.
  if (!player) log::Error("RADAR: You must assign a player!");
  if (!playerCamera) log::Error("RADAR: You must assign a playerCamera!");
  if (Transform* layer = transform().Find("__RadarLayer")) radarLayer = layer->gameObject().ref();
  started_ = true;
}

void BinnacleScript::OnUpdate() {
  if (!started_) return;
  DrawMarkers();
  PlaceMiniMapCamera();
  // HeroYaw uses `player` without a check, so the needles may be turned only when it is set.
  if (!player) return;
  for (const ObjectRef& o : compassingObjects)
    if (o) TurnCompass(*o, false);
  for (const ObjectRef& o : reverseCompassingObjects)
    if (o) TurnCompass(*o, true);
}

void BinnacleScript::RegisterRadarObject(ObjectRef owner, const TemplateRef& image) {
  const TemplateRef& chosen = image.empty() ? fallbackMarkerImage : image;
  World* world = World::CurrentOrNull();
  if (chosen.empty() || !world || !owner) return;
  GameObject* icon = world->Instantiate(chosen);
  if (!icon) return;  // the spawn has logged which template failed
  // The icon is not placed under the radar here, since there may be no radar yet; DrawMarkers does
  // that on its first pass.
  radarMarkers.emplace_back(icon->ref(), owner);
}

void BinnacleScript::RemoveRadarObject(ObjectRef owner) {
  std::erase_if(radarMarkers, [&](const RadarObject& m) {
    if (!(m.owner() == owner)) return false;
    // The icon may already be gone, for instance with its scene. The entry is dropped from the
    // list either way.
    if (GameObject* icon = m.icon().Get()) icon->world().Remove(*icon);
    return true;
  });
}

void BinnacleScript::ResetStatics() {
  radarMarkers.clear();
  fallbackMarkerImage = {};
}

// Takes a polar position, a bearing and a fraction of the radius, to an offset from the centre.
// With radius 20, size 200 by 200, no north offset and heading 0, an object 10 m towards +z has f
// = 0.5 and angle -270, which gives (0, 50), straight up. The same distance towards +x has angle
// -180 and gives (50, 0), to the right. If the hero then faces +x, compassing subtracts 90 and
// that object moves to straight up.
glm::vec2 BinnacleScript::MarkerPosition(const glm::vec3& offset, float heroYaw, glm::vec2 size) const {
  const float d = std::hypot(offset.x, offset.z);
  const float bearing = glm::degrees(std::atan2(offset.x, offset.z));  // 0 towards +z, 90 towards +x
  float angle = bearing - 270.f + northModifier;
  if (markerCompassing) angle -= heroYaw;
  // A radius of zero or less puts every marker at the centre instead of dividing by it.
  float f = radarRadius > 0.f ? d / radarRadius : 0.f;
  // The clamp shortens the distance but keeps the angle: at 40 m with radius 20, a clamp of 1
  // brings f from 2 down to 1.
  if (markerClamp > 0.f) f = std::min(f, markerClamp);
  const float phi = glm::radians(angle);
  return {-0.5f * f * std::cos(phi) * size.x, 0.5f * f * std::sin(phi) * size.y};
}

// Measured like the bearing in MarkerPosition, 0 towards +z and 90 towards +x, so the two can be
// subtracted. The caller must make sure `player` is set.
float BinnacleScript::HeroYaw() const {
  // From the facing direction rather than Euler angles, so that a hero turned past 180 degrees
  // gives one continuous heading.
  const glm::vec3 forward = player->transform().forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

glm::vec2 BinnacleScript::RadarSize() const {
  const auto* rect = gameObject().GetComponent<ui::RectTransform>();
  if (!rect) return {0.f, 0.f};
  // Before the layout has run, the authored size stands in for the laid-out one. Without a
  // rectangle the size is zero and the markers gather at the centre.
  return rect->laidOut() ? rect->rectSize() : rect->sizeDelta;
}

void BinnacleScript::DrawMarkers() {
  GameObject* layer = radarLayer.Get();
  GameObject* hero = player.Get();
  if (!layer || !hero) return;
  const glm::vec3 centre = hero->transform().position();
  const float yaw = HeroYaw();
  const glm::vec2 size = RadarSize();
  for (const RadarObject& marker : radarMarkers) {
    GameObject* icon = marker.icon().Get();
    GameObject* owner = marker.owner().Get();
    // An entry whose icon or owner has gone is passed over but stays in the list until
    // RemoveRadarObject is called for its owner.
    if (!icon || !owner) continue;
    if (icon->transform().parent() != &layer->transform())
      icon->transform().SetParent(&layer->transform(), false);
    // An object switched off (a pick-up waiting to come back) shows no marker while it is off.
    if (icon->activeSelf() != owner->activeInHierarchy()) icon->SetActive(owner->activeInHierarchy());
    auto* rect = icon->GetComponent<ui::RectTransform>();
    if (!rect) continue;
    // MarkerPosition counts from the radar's centre, so anchors and pivot are forced there
    // whatever the marker's template was authored with.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = MarkerPosition(owner->transform().position() - centre, yaw, size);
  }
}

void BinnacleScript::PlaceMiniMapCamera() {
  GameObject* hero = player.Get();
  GameObject* cameraObject = miniMapCamera.Get();
  if (!hero || !cameraObject) return;
  Transform& t = cameraObject->transform();
  if (t.parent() != &hero->transform()) t.SetParent(&hero->transform(), true);
  const glm::vec3 p = hero->transform().position();
  // The height is a fixed world height of 10, not 10 above the hero.
  t.SetPosition({p.x, 10.f, p.z});
  // Set every frame, so a change of `radarRadius` during play reaches the camera and the markers
  // together.
  if (auto* camera = cameraObject->GetComponent<Camera>()) camera->SetOrthographicSize(radarRadius);
  // A pitch of 90 looks straight down. With compassing on, a heading of 90 and a north offset of
  // 10 give a yaw of 80; with it off the yaw stays at -10, however the hero turns.
  t.SetEulerAngles({90.f, markerCompassing ? HeroYaw() - northModifier : -northModifier, 0.f});
}

void BinnacleScript::TurnCompass(GameObject& needle, bool reversed) const {
  // Flipping the axis reverses the turn: a heading of 30 turns a reversed piece by -30 about +z.
  const glm::vec3 axis = reversed ? glm::vec3(0, 0, -1) : glm::vec3(0, 0, 1);
  needle.transform().SetRotation(glm::angleAxis(glm::radians(HeroYaw() - northModifier), axis));
}

}  // namespace bf::game
