#pragma once
// Sounds that happen somewhere in the level: swings, blows, hurts, a new friend, an animal's call. Each
// plays once on a spatial source of the object it belongs to (added the first time), in the World group,
// so it fades with distance from the camera and follows the Sound switch with the other effects. The
// ones that matter to the fight (a blow landing, the hero hurt or going down, a new friend) dip the
// music under them.
#include "audio/music_duck.h"

#include <optional>
#include <string>
#include <vector>

namespace bf {
class GameObject;
}

namespace bf::game {

struct WorldSound {
  std::vector<std::string> clips;  // bare names: assets/audio/<name>.ogg
  std::optional<Duck> duck;        // how the music makes room for it, if at all
};

// The level's moments.
namespace worldsound {
inline const WorldSound kSwing = {{"whoosh_1", "whoosh_2"}, std::nullopt};
inline const WorldSound kBlow = {{"blow_1", "blow_2"}, Duck::Hit};
inline const WorldSound kHeroHurt = {{"hit_1"}, Duck::Hit};
inline const WorldSound kHeroDown = {{"hero_down"}, Duck::Death};
inline const WorldSound kSpecial = {{"special_attack"}, Duck::Hit};
inline const WorldSound kBefriend = {{"befriend"}, Duck::QuestStep};
inline const WorldSound kEat = {{"eat"}, std::nullopt};
}  // namespace worldsound

// Plays one of the sound's clips once at `at`, at `volume` (0..1), and dips the music if it asks to.
void PlayWorldSound(GameObject& at, const WorldSound& sound, float volume = 1.f);
// Plays one clip of `clips` once at `at`, at `volume` (0..1); the music does not dip.
void PlayWorldSound(GameObject& at, const std::vector<std::string>& clips, float volume = 1.f);

}  // namespace bf::game
