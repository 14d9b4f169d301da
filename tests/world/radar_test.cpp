// The radar: where a marker is drawn, and how markers come and go with their objects.
#include "bf/base/log.h"
#include "bf/ui/rect_transform.h"
#include "world/binnacle_script.h"
#include "world/binnacle_tracked_object_script.h"
#include "world_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace bf::game::testing {
namespace {

// One placement: the inputs to MarkerPosition and the point it must return. A clamp of 0 means no
// clamping, as the -200 case shows by lying beyond the edge at 100.
struct ProjectionCase {
  const char* what;
  glm::vec3 offset;  // object minus hero, metres
  float heroYaw;
  bool compassing;
  float north;
  float clamp;
  glm::vec2 expected;  // layout units from the radar's centre, y up
};

// MarkerPosition needs no world and no started radar, only the fields set here, so each case uses
// a radar of its own. The offset's height plays no part: 3 m up is still the centre.
TEST(RadarProjection, PlacesMarkersByOffsetHeadingNorthAndClamp) {
  // Radius 10 m on a 200 x 100 rectangle: 10 m reach 100 units across and 50 up.
  const ProjectionCase cases[] = {
      {"at the hero: the centre", {0, 3, 0}, 40, true, 0, 0, {0, 0}},
      {"east: right", {10, 0, 0}, 0, false, 0, 0, {100, 0}},
      {"north: up", {0, 0, 10}, 0, false, 0, 0, {0, 50}},
      {"twice the radius: beyond the edge", {-20, 0, 0}, 0, false, 0, 0, {-200, 0}},
      {"north 90 turns the picture: north is drawn right", {0, 0, 10}, 0, false, 90, 0, {100, 0}},
      {"the hero's yaw is ignored without compassing", {10, 0, 0}, 90, false, 0, 0, {100, 0}},
      {"compassing: ahead of a hero facing east is up", {10, 0, 0}, 90, true, 0, 0, {0, 50}},
      {"compassing: his left is left", {0, 0, 10}, 90, true, 0, 0, {-100, 0}},
      {"clamped far object sits on the ring", {30, 0, 0}, 0, false, 0, 0.86f, {86, 0}},
      {"clamping keeps the direction", {30, 0, 30}, 0, false, 0, 0.86f, {60.81f, 30.41f}},
      {"clamping leaves near objects alone", {5, 0, 0}, 0, false, 0, 0.86f, {50, 0}},
  };
  for (const ProjectionCase& c : cases) {
    BinnacleScript radar;
    radar.radarRadius = 10;
    // With compassing the hero's heading is drawn up: at yaw 90 he faces east, so an object 10 m
    // east moves from (100, 0) to (0, 50).
    radar.markerCompassing = c.compassing;
    // A positive north turns the picture clockwise, so with 90 an object 10 m north lands at (100,
    // 0) instead of (0, 50).
    radar.northModifier = c.north;
    // The clamp is a share of the radius, applied before the stretch to the rectangle. An offset
    // of (30, 30) over 10 m has length 4.243 and is cut to 0.86, or 0.608 each way, giving 60.81
    // across and 30.41 up.
    radar.markerClamp = c.clamp;
    const glm::vec2 p = radar.MarkerPosition(c.offset, c.heroYaw, {200, 100});
    EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.what;
  }
}

// Sets up a radar with its marker layer and a hero away from the origin, so that mixing up offsets
// and world positions would show. SetUp runs no frame after adding the radar, so a test can still
// change its fields or the level before its start reads them.
class RadarWorld : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    hero = &Object("Hero", {5, 0, 5}, "Player");
    radarObject = &world->CreateObject("Radar");
    radarObject->AddComponent<ui::RectTransform>()->sizeDelta = {170, 170};
    layer = &world->CreateObject("__RadarLayer", &radarObject->transform());
    layer->AddComponent<ui::RectTransform>();
    radar = radarObject->AddComponent<BinnacleScript>();
    radar->player = hero->ref();
    radar->playerCamera = hero->ref();
    radar->defaulMarkerImage = TemplateRef{"hud/RadarDefault"};
    radar->markerCompassing = false;
    radar->radarRadiusPerLevel.assign(25, 20.f);
    radar->radarRadiusPerLevel[24] = 40.f;
  }
  GameObject& Tracked(const std::string& name, const glm::vec3& position, const std::string& tag,
                      const std::string& marker = "") {
    GameObject& o = Object(name, position, tag);
    // Set after AddComponent, so the script has to read it later, when the frames run.
    o.AddComponent<BinnacleTrackedObjectScript>()->radarMarkerImage = TemplateRef{marker};
    return o;
  }
  // Markers live in one static list in order of registration; at() throws on a bad index rather
  // than reading past the end.
  static GameObject* Icon(size_t i) { return BinnacleScript::radarMarkers.at(i).icon().Get(); }

  GameObject* hero = nullptr;
  GameObject* radarObject = nullptr;
  GameObject* layer = nullptr;
  BinnacleScript* radar = nullptr;
};

TEST_F(RadarWorld, TrackedObjectsAreDrawnUnderTheLayerAtTheLevelsScale) {
  Constants::selectedLevel = 24;  // survival's own radius
  GameObject& bandit = Tracked("Bandit", {45, 0, 5}, "Enemy", "hud/RadarEnemy");
  Tracked("Apple", {5, 0, -15}, "Fruits");  // no marker of its own: the radar's default
  Frames(2);
  EXPECT_FLOAT_EQ(radar->radarRadius, 40.f);
  ASSERT_EQ(BinnacleScript::radarMarkers.size(), 2u);
  EXPECT_EQ(Icon(0)->name(), "RadarMarkerEnemy");
  EXPECT_EQ(Icon(1)->name(), "RadarMarkerDefault");
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Icon(i)->transform().parent(), &layer->transform());
  // 40 m east of the hero is the rim (half of 170); 20 m south is half way down.
  EXPECT_NEAR(Icon(0)->GetComponent<ui::RectTransform>()->anchoredPosition.x, 85.f, 1e-3f);
  EXPECT_NEAR(Icon(1)->GetComponent<ui::RectTransform>()->anchoredPosition.y, -42.5f, 1e-3f);
  // The marker follows its object.
  bandit.transform().SetPosition({5, 0, 25});
  Frames(1);
  const glm::vec2 moved = Icon(0)->GetComponent<ui::RectTransform>()->anchoredPosition;
  EXPECT_NEAR(moved.x, 0.f, 1e-3f);
  EXPECT_NEAR(moved.y, 42.5f, 1e-3f);
}

TEST_F(RadarWorld, AMarkerStaysUntilItsObjectIsRemovedWhateverItsTag) {
  GameObject& bandit = Tracked("Bandit", {10, 0, 0}, "Enemy", "hud/RadarEnemy");
  GameObject& wanderer = Tracked("Wanderer", {0, 0, 10}, "Friend", "hud/RadarFriend");
  GameObject& apple = Tracked("Apple", {-10, 0, 0}, "Fruits", "hud/RadarFruit");
  // Has the tag "Untagged" from the start, so getting a marker does not depend on the tag either.
  Tracked("Finish", {0, 0, 90}, "Untagged", "hud/RadarFinish");
  Frames(2);
  ASSERT_EQ(BinnacleScript::radarMarkers.size(), 4u);
  // Copied out, since the list entries will be gone when the icons are checked; a reference turns
  // false once its object is removed.
  const ObjectRef banditIcon = BinnacleScript::radarMarkers[0].icon();
  const ObjectRef appleIcon = BinnacleScript::radarMarkers[2].icon();

  // Beaten, and befriended: both turn "Untagged" and both keep their markers (a companion walks
  // on beside the hero; the beaten bandit's body lies there until it is removed).
  bandit.SetTag("Untagged");
  wanderer.SetTag("Untagged");
  Frames(2);
  ASSERT_EQ(BinnacleScript::radarMarkers.size(), 4u);
  EXPECT_TRUE(banditIcon);
  EXPECT_TRUE(BinnacleScript::radarMarkers[1].icon()->activeInHierarchy()) << "the companion's is drawn";

  world->Remove(apple);   // eaten
  world->Remove(bandit);  // his body goes
  Frames(2);
  ASSERT_EQ(BinnacleScript::radarMarkers.size(), 2u);
  EXPECT_FALSE(appleIcon);
  EXPECT_FALSE(banditIcon);
  // The remaining entries close up in order: the wanderer moves from index 1 to 0, the finish from
  // 3 to 1.
  EXPECT_EQ(BinnacleScript::radarMarkers[0].owner(), wanderer.ref());
  EXPECT_EQ(BinnacleScript::radarMarkers[1].icon()->name(), "RadarMarkerFinish");
}

TEST_F(RadarWorld, OneRemovalTakesEveryMarkerOfItsOwner) {
  GameObject& a = Object("A", {1, 0, 0});
  GameObject& b = Object("B", {2, 0, 0});
  Frames(1);  // the radar's start sets the fallback marker
  BinnacleScript::RegisterRadarObject(a.ref(), {});
  BinnacleScript::RegisterRadarObject(b.ref(), TemplateRef{"hud/RadarFruit"});
  // A second marker for the same owner, with B's in between: removal has to go through the whole
  // list, not stop at the first match.
  BinnacleScript::RegisterRadarObject(a.ref(), TemplateRef{"hud/RadarEnemy"});
  ASSERT_EQ(BinnacleScript::radarMarkers.size(), 3u);
  const ObjectRef first = BinnacleScript::radarMarkers[0].icon();
  const ObjectRef third = BinnacleScript::radarMarkers[2].icon();
  BinnacleScript::RemoveRadarObject(a.ref());
  Frames(1);
  ASSERT_EQ(BinnacleScript::radarMarkers.size(), 1u);
  EXPECT_EQ(BinnacleScript::radarMarkers[0].owner(), b.ref());
  EXPECT_FALSE(first);
  EXPECT_FALSE(third);
}

TEST_F(RadarWorld, WithoutAnyMarkerTemplateAnObjectGetsNoMarker) {
  // No radar has started yet: no fallback, so a registration without its own marker fails.
  GameObject& a = Object("A", {1, 0, 0});
  // SetUp has filled in defaulMarkerImage, but it counts only once the radar starts. The call is
  // static, so a fallback left by an earlier radar would break this test.
  BinnacleScript::RegisterRadarObject(a.ref(), {});
  EXPECT_TRUE(BinnacleScript::radarMarkers.empty());
}

TEST_F(RadarWorld, AShortRadiusTableStopsTheRadarWithAClearError) {
  radar->radarRadiusPerLevel.resize(10);
  Constants::selectedLevel = 24;
  log::Capture capture;
  log::SetMuted(true);
  Tracked("Bandit", {10, 0, 0}, "Enemy", "hud/RadarEnemy");
  Frames(2);
  log::SetMuted(false);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no entry for level index 24"));
  EXPECT_FLOAT_EQ(radar->radarRadius, 20.f);           // the default; nothing of the start ran
  ASSERT_EQ(BinnacleScript::radarMarkers.size(), 1u);  // registered, but never drawn
  // Moving the icon under the layer is the radar's work, so a registered icon stays outside it
  // when the start fails.
  EXPECT_NE(Icon(0)->transform().parent(), &layer->transform());
}

TEST_F(RadarWorld, MissingSceneDataIsLoggedAndTheStartGoesOn) {
  radar->defaulMarkerImage = {};
  radar->playerCamera = {};
  log::Capture capture;
  log::SetMuted(true);
  Frames(1);
  log::SetMuted(false);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Default Marker Image\""));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "RADAR: You must assign a playerCamera!"));
  // The player is still set, so each reference must be checked on its own.
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "RADAR: You must assign a player!"));
  // Finding the layer shows that the start went on past both errors.
  EXPECT_EQ(radar->radarLayer, layer->ref());
}

}  // namespace
}  // namespace bf::game::testing
