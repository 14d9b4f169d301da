#pragma once
// The game's sound service. It owns the effects sources and the music source; the switches mute
// and unmute them. (Clips and playback arrive with the audio facility.)
#include "flow/game_manager_enums.h"
#include "flow/singleton_base.h"

namespace bf::game {

class SoundManager : public SingeltonBase<SoundManager> {
 public:
  void MuteSound();
  void UnMuteSound();
  void MuteMusic();
  void UnMuteMusic();
  void PlaySound(SoundState state);

  bool effectsMuted() const { return effectsMuted_; }
  bool musicMuted() const { return musicMuted_; }
  SoundState lastSound() const { return lastSound_; }

 private:
  bool effectsMuted_ = false;
  bool musicMuted_ = false;
  SoundState lastSound_ = SoundState::MUTESOUND;
};

}  // namespace bf::game
