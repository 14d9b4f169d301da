#include "audio/sound_manager.h"

namespace bf::game {

void SoundManager::MuteSound() { effectsMuted_ = true; }
void SoundManager::UnMuteSound() { effectsMuted_ = false; }
void SoundManager::MuteMusic() { musicMuted_ = true; }
void SoundManager::UnMuteMusic() { musicMuted_ = false; }
void SoundManager::PlaySound(SoundState state) { lastSound_ = state; }

}  // namespace bf::game
