#pragma once
// One level as the designer writes it: a file under assets/levels/ with its content, quest, texts,
// start pose, preview camera, weather, radar radius, length, place on the map and rules. The
// campaign file lists the levels in order (docs/level.md says how to add one).
#include "bf/core/fields.h"
#include "flow/game_manager_enums.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace bf::game {

// The full-screen ad loaded while the level runs and shown when the player leaves its result.
enum class LevelEndAd { Interstitial = 0, Video = 1 };
inline std::span<const std::string_view> EnumNames(LevelEndAd*) {
  static constexpr std::array<std::string_view, 2> kNames = {"Interstitial", "Video"};
  return kNames;
}

struct LevelDefinition {
  std::string levelNo;    // a label for people ("Level 4")
  TemplateRef levelData;  // the content, spawned at the world origin
  int questCount = 0;
  std::string levelDescription;                        // the preview card's text
  std::string hint;                                    // shown as the level starts; empty: none
  EnvironmentType environment = EnvironmentType::Day;  // the gameplay scene it is played in
  std::string dayType;  // the weather: "Day", "Night" or "Rain"; empty: the scene's own
  glm::vec3 startPosition{0.f};
  glm::vec3 startRotation{0.f};  // Euler degrees
  glm::vec3 previewPosition{0.f, 9.f, -22.f};
  glm::vec3 previewRotation{22.f, 0.f, 0.f};
  float previewFieldOfView = 55.f;
  float radarRadius = 30.f;    // metres the radar shows around the hero
  float intendedLength = 0.f;  // seconds of play a careful player is meant to need
  glm::vec2 mapSlot{0.f};      // the level's node on the map (the menu generator reads it)

  // Rules.
  bool fruitIsQuestStep = false;       // eating fruit takes a quest step
  bool heroStopsToEat = true;          // the hero stands still while he eats
  bool killIsQuestStep = true;         // beating an enemy takes a quest step
  bool friendIsQuestStep = true;       // befriending takes a quest step
  bool companion = false;              // a companion joins the hero at start
  bool race = false;                   // racers, the finish line, fruit as a speed boost, no attack buttons
  bool enemiesComeOneAtATime = false;  // a level to learn on: one enemy comes for the hero at a time
  float damageScale = 10.f;            // multiplier of the hub's level-scaled damage
  LevelEndAd levelEndAd = LevelEndAd::Interstitial;

  void Fields(FieldVisitor& v);
};

}  // namespace bf::game
