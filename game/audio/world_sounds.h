#pragma once
// Sounds that happen somewhere in the level: swings, blows, hurts, a new friend, an animal's call. Each
// plays once on a spatial source of the object it belongs to (added the first time), in the World group,
// so it fades with distance from the camera and follows the Sound switch with the other effects.
#include <string>
#include <vector>

namespace bf {
class GameObject;
}

namespace bf::game {

// The clips of the level's moments (bare names: assets/audio/<name>.ogg).
namespace worldsound {
inline const std::vector<std::string> kSwing = {"whoosh_1", "whoosh_2"};
inline const std::vector<std::string> kBlow = {"blow_1", "blow_2"};
inline const std::vector<std::string> kHeroHurt = {"hit_1"};
inline const std::vector<std::string> kHeroDown = {"hero_down"};
inline const std::vector<std::string> kSpecial = {"special_attack"};
inline const std::vector<std::string> kBefriend = {"befriend"};
inline const std::vector<std::string> kEat = {"eat"};
}  // namespace worldsound

// How much a sound may differ from one play to the next: its pitch is drawn from
// pitch * [1 - pitchSpread, 1 + pitchSpread] and its volume from volume * [1 - volumeSpread, 1].
struct SoundVariation {
  float pitch = 1.f;
  float pitchSpread = 0.f;
  float volumeSpread = 0.f;
};
// Blows: no two sound quite alike. A killing blow is heavier: lower and at full strength.
inline constexpr SoundVariation kBlowVariation{1.f, 0.12f, 0.25f};
inline constexpr SoundVariation kKillVariation{0.72f, 0.05f, 0.f};

// Plays one clip of `clips` (picked at random) once at `at`, at `volume` (0..1).
void PlayWorldSound(GameObject& at, const std::vector<std::string>& clips, float volume = 1.f);
// The same with the pitch and volume varied within `variation`.
void PlayWorldSound(GameObject& at, const std::vector<std::string>& clips, float volume,
                    const SoundVariation& variation);

// The n-th value of the sounds' own sequence in [0, 1): spread evenly and out of step with the clips'
// turns. It is not the game's random service, whose draws would change what the level does.
float SoundSequence(unsigned n);

}  // namespace bf::game
