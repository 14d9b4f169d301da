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

// How much a sound may differ from one play to the next: its pitch is drawn from
// pitch * [1 - pitchSpread, 1 + pitchSpread] and its volume from volume * [1 - volumeSpread, 1].
struct SoundVariation {
  float pitch = 1.f;
  float pitchSpread = 0.f;
  float volumeSpread = 0.f;
};
// Blows: no two sound quite alike. A killing blow is heavier: lower and at full strength.
inline constexpr SoundVariation kBlowVariation{1.f, 0.12f, 0.12f};
inline constexpr SoundVariation kKillVariation{0.72f, 0.05f, 0.f};

// Plays one of the sound's clips once at `at`, at `volume` (0..1), and dips the music if it asks to.
void PlayWorldSound(GameObject& at, const WorldSound& sound, float volume = 1.f);
// The same with the pitch and volume varied within `variation`.
void PlayWorldSound(GameObject& at, const WorldSound& sound, float volume, const SoundVariation& variation);
// Plays one clip of `clips` once at `at`, at `volume` (0..1); the music does not dip.
void PlayWorldSound(GameObject& at, const std::vector<std::string>& clips, float volume = 1.f);

// The n-th value of the sounds' own sequence in [0, 1): spread evenly and out of step with the clips'
// turns. It is not the game's random service, whose draws would change what the level does.
float SoundSequence(unsigned n);

}  // namespace bf::game
