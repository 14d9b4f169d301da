// Day, night and rain: each level's entry picks its weather, the scene's own holds otherwise, rain
// brings its shower over the hero, and each weather is heard with its own sounds only.
#include "level_fixture.h"

#include "audio/ambient_caller.h"
#include "bf/audio/audio_source.h"
#include "bf/graphics/render_settings.h"
#include "level/day_and_night_system.h"

#include <set>

namespace bf::game::testing {
namespace {

// Loads a level in the day or the night scene and compares sky, fog, rain object and sounds with
// one expected row. The sounds are compared as a whole set, so a leftover of another weather fails
// as surely as a missing one. Rain rows go on to press Play and check that the shower is over the
// hero.
struct WeatherCase {
  const char* name;
  int scene;
  int level;
  const char* sky;
  bool raining;
  std::set<std::string> sounds;  // the level's own sounds: its loops playing and its callers' clips
};

// Joins two sources: world loops that are playing now, and the clips of callers on active objects,
// which are counted without asking whether they sound at the moment.
std::set<std::string> LevelSounds(World& world) {
  std::set<std::string> heard;
  for (audio::AudioSource* s : world.FindObjectsOfType<audio::AudioSource>())
    if (s->group == audio::Group::World && s->loop && s->isPlaying()) heard.insert(s->clip);
  for (AmbientCaller* caller : world.FindObjectsOfType<AmbientCaller>())
    if (caller->gameObject().activeInHierarchy()) heard.insert(caller->clips.begin(), caller->clips.end());
  return heard;
}

const std::set<std::string> kDryNight = {"ambience_night", "animal_grunt", "animal_bleat"};

class Weather : public LevelWorld, public ::testing::WithParamInterface<WeatherCase> {};

TEST_P(Weather, TheLevelGetsItsPreset) {
  const WeatherCase& c = GetParam();
  DayAndNightSystem::_dayType = DayType::NightTime;  // a previous level's choice must not linger
  Load(c.level, BF_ASSETS, c.scene);
  Run(0.2);
  auto* system = DayAndNightSystem::Find(*world);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(RenderSettings::skyMaterial(), c.sky);
  // Rain is tried first, then night, and day is what remains. The match below is exact, so the fog
  // has to be the preset's own colour.
  const glm::vec4 fog = c.raining                            ? system->RainFog
                        : std::string_view(c.sky) == "Night" ? system->NightFog
                                                             : system->DayFog;
  EXPECT_EQ(RenderSettings::fogColor(), fog);
  GameObject& rain = Obj("Weather/Rain");
  EXPECT_EQ(rain.activeSelf(), c.raining);
  EXPECT_EQ(LevelSounds(*world), c.sounds);
  if (c.raining) {
    // Rain darkens: less light and thicker fog than the day.
    EXPECT_LT(RenderSettings::ambientIntensity(), system->DayLightIntensity);
    EXPECT_GT(RenderSettings::fogDensity(), system->DayFogDepth);
    Press("Play");
    Run(1.0);
    const glm::vec3 hero = Obj("Hero").transform().position();
    EXPECT_NEAR(rain.transform().position().x, hero.x, 0.01f);
    EXPECT_GT(rain.transform().position().y, hero.y + 5.f);
  }
}

// Level 0 takes whatever the scene has, day in one and night in the other. Levels 2 and 4 bring
// night and rain into the day scene; 7 brings rain into the night scene, and 9 is a dry night
// there.
INSTANTIATE_TEST_SUITE_P(
    Levels, Weather,
    ::testing::Values(
        WeatherCase{"day_scene_default", Constants::GamePlay, 0, "Day", false, {"animal_bird"}},
        WeatherCase{"night_scene_default", Constants::GamePlay2, 0, "Night", false, kDryNight},
        WeatherCase{"night_entry_in_the_day_scene", Constants::GamePlay, 2, "Night", false, kDryNight},
        WeatherCase{"dry_night_in_the_night_scene", Constants::GamePlay2, 9, "Night", false, kDryNight},
        WeatherCase{"rain_in_the_day_scene", Constants::GamePlay, 4, "Rain", true, {"ambience_rain"}},
        WeatherCase{"rain_in_the_night_scene", Constants::GamePlay2, 7, "Rain", true, {"ambience_rain"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayTypeNames, ParseTheEntriesWordsAndNothingElse) {
  EXPECT_EQ(ParseDayType("Rain"), DayType::RainTime);
  EXPECT_EQ(ParseDayType("NightTime"), DayType::NightTime);
  EXPECT_EQ(ParseDayType("Day"), DayType::DayTime);
  // Matching is case-sensitive, and an unknown word gives nullopt rather than a default weather.
  EXPECT_EQ(ParseDayType("rain"), std::nullopt);
  EXPECT_EQ(ParseDayType(""), std::nullopt);
}

}  // namespace
}  // namespace bf::game::testing
