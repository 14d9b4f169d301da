#pragma once
// The HUD's radar: on a UI rectangle, one marker per tracked object at that object's horizontal
// offset from the hero, scaled so that `radarRadius` metres reach the rectangle's edge. With
// `markerCompassing` the picture turns with the hero, so whatever lies ahead is drawn straight up.
// It also keeps an optional overhead mini-map camera above the hero and turns compass needles.
// The marker list belongs to the program: objects register and unregister through the shared
// calls (BinnacleTrackedObjectScript does so for its object), whether a radar exists or not.
#include "bf/core/component.h"
#include "bf/core/session.h"
#include "world/radar_object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace bf::game {

class BinnacleScript : public Component {
 public:
  ObjectRef player;                          // the hero: the radar's centre and the source of its heading
  ObjectRef playerCamera;                    // only checked for at start
  ObjectRef miniMapCamera;                   // optional overhead camera kept above the hero
  TemplateRef defaulMarkerImage;             // marker for tracked objects that bring none of their own
  float radarRadius = 20.f;                  // metres that reach the radar's edge; the level's value at start
  std::vector<float> radarRadiusPerLevel;    // by level index, survival's 24 included
  bool markerCompassing = true;              // turn the picture with the hero's heading
  float northModifier = 0.f;                 // heading offset in degrees
  std::vector<ObjectRef> compassingObjects;  // HUD pieces turned with the heading
  std::vector<ObjectRef> reverseCompassingObjects;  // HUD pieces turned against it
  // Largest distance drawn, as a fraction of the radar's half-size: a farther object sits on that
  // ring in its true direction instead of beyond the radar. 0 draws it wherever it falls, outside
  // the radar's rectangle included.
  float markerClamp = 0.f;
  ObjectRef radarLayer;  // the child "__RadarLayer", found at start; the icons live under it

  // What the radar keeps between its starts, in the session.
  struct Markers {
    TemplateRef fallbackMarkerImage;
    std::vector<RadarObject> radarMarkers;
  };
  // Set by the most recent radar start from defaulMarkerImage; used by registrations without a marker.
  static inline TemplateRef& fallbackMarkerImage = Session::Get<Markers>().fallbackMarkerImage;
  // Every registered marker, in registration order.
  static inline std::vector<RadarObject>& radarMarkers = Session::Get<Markers>().radarMarkers;

  void Fields(FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

  // Adds a marker for `owner` from `image` (fallbackMarkerImage when empty). Without either, or
  // when the template cannot be spawned, the object gets no marker. Callable with no radar.
  static void RegisterRadarObject(ObjectRef owner, const TemplateRef& image);
  // Removes, and destroys the icons of, every marker of `owner`; the others keep their order.
  static void RemoveRadarObject(ObjectRef owner);
  // Where a marker goes, in the radar's layout units from its centre (x right, y up): `offset` is
  // the object's world position minus the hero's, `heroYaw` the hero's heading in degrees and
  // `size` the radar rectangle's size.
  [[nodiscard]] glm::vec2 MarkerPosition(const glm::vec3& offset, float heroYaw, glm::vec2 size) const;

 private:
  void DrawMarkers();
  void PlaceMiniMapCamera();
  void TurnCompass(GameObject& needle, bool reversed) const;
  [[nodiscard]] float HeroYaw() const;
  [[nodiscard]] glm::vec2 RadarSize() const;

  bool started_ = false;  // the start ran to its end (a short radius table stops it early)
};

}  // namespace bf::game
