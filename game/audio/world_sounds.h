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

// Plays one clip of `clips` (picked at random) once at `at`, at `volume` (0..1).
void PlayWorldSound(GameObject& at, const std::vector<std::string>& clips, float volume = 1.f);

}  // namespace bf::game
