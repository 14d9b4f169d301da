#pragma once
// The sound manager's clip set: a data asset (assets/data/SoundDatabase.yaml). Clips are named as the
// audio facility finds them (a bare name is assets/audio/<name>.ogg).
#include "bf/core/fields.h"

#include <string>
#include <vector>

namespace bf::game {

// A named list of clips. The data file carries none: nothing in the game plays them.
struct SoundData {
  std::string name;
  std::vector<std::string> clip;
};

class SoundDatabase {
 public:
  std::string buttonClickSound;    // every menu button
  std::string menuBGSound;         // menu music
  std::string gamePlayBGSound;     // in-level music
  std::string levelCompleteSound;  // level-complete jingle
  std::string levelFailSound;      // level-fail jingle
  std::string powerupSound;        // fruit picked up
  std::vector<SoundData> sounds;

  void Fields(FieldVisitor& v) {
    v("buttonClickSound", buttonClickSound);
    v("menuBGSound", menuBGSound);
    v("gamePlayBGSound", gamePlayBGSound);
    v("levelCompleteSound", levelCompleteSound);
    v("levelFailSound", levelFailSound);
    v("powerupSound", powerupSound);
  }
};

}  // namespace bf::game
