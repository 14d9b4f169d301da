/*
 * Chooses and plays the music track, plays one-shot effects, and keeps mutes and volumes in step
 * with settings and window focus. Mutes act on single sources, plus the mixer's World group for
 * level sounds, while volumes and the focus silence act on the mixer, so neither overwrites the
 * other. OnStart sets the first track and registers the listeners that OnRemove takes away;
 * OnUpdate then follows the scene and advances the music dip.
 */
#include "audio/sound_manager.h"

#include "bf/audio/mixer.h"
#include "bf/core/application.h"
#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "flow/constants.h"
#include "progress/user_prefs.h"
#include "settings/game_settings.h"

namespace bf::game {

void SoundManager::Fields(FieldVisitor& v) {
  v("_soundDatabase", _soundDatabase);
  v("gamePlayEffectsSource", gamePlayEffectsSource);
  v("BackgroundSoundSource", BackgroundSoundSource);
  v("runSoundSource", runSoundSource);
  v("healthSoundSource", healthSoundSource);
  v("isDualSound", isDualSound);
}

// Looked up on each call and may be null, so callers test the result.
audio::AudioSource* SoundManager::musicSource() const {
  return gameObject().GetComponent<audio::AudioSource>();
}

void SoundManager::SetMuted(const Ref<audio::AudioSource>& source, bool muted) {
  if (audio::AudioSource* s = source.Get()) s->SetMute(muted);
}

void SoundManager::Awake() {
  SoundManager* current = _instance.Get();
  if (current && current != this && !current->_soundDatabase && _soundDatabase) {
    carriedEffectsMute_ = current->effectsMuted_;
    carriedMusicMute_ = current->musicMuted_;
    gameObject().world().Remove(current->gameObject());
    _instance = Ref<SoundManager>(this);
  }
  SingeltonBase<SoundManager>::Awake();
}

void SoundManager::OnStart() {
  gameObject().world().MarkPersistent(gameObject());
  SetMusicVolume(GameSettings::musicVolume());
  SetEffectsVolume(GameSettings::effectsVolume());
  settingsListener_ = GameSettings::AddListener([this](const Settings& s) {
    SetMusicVolume(s.musicVolume);
    SetEffectsVolume(s.effectsVolume);
  });
  // Sets the state for a start without focus; the listener handles the changes after that.
  SetAllMuted(!Application::focused());
  focusListener_ = Application::AddFocusListener([this](bool focused) { SetAllMuted(!focused); });
  audio::AudioSource* music = musicSource();
  const SoundDatabase* db = _soundDatabase.get();
  if (music && db) music->SetClip(isDualSound ? db->menuBGSound : db->gamePlayBGSound);
  isGamePlaySound = !isDualSound;
  if (!UserPrefs::isSound) {
    // The effects switch silences the music too here, whatever the music switch says, until a caller
    // applies the music switch.
    if (music) music->SetMute(true);
    SetMuted(gamePlayEffectsSource, true);
    SetMuted(BackgroundSoundSource, true);
    SetMuted(runSoundSource, true);
    SetMuted(healthSoundSource, true);
    audio::Mixer::Get().SetGroupMuted(audio::Group::World, true);
    effectsMuted_ = musicMuted_ = true;
  }
  // Started even when muted, so that lifting the mute later is enough to hear the track.
  if (music && !music->isPlaying()) music->Play();
  // Recording the current scene first makes the call below return at once when levelMusic is off,
  // which leaves the track chosen above in place.
  followedScene_ = gameObject().world().scenes().activeSceneIndex();
  FollowTheScene();  // the level track setting, for a service that starts in a level
  if (carriedEffectsMute_) MuteSound();
  if (carriedMusicMute_) MuteMusic();
}

void SoundManager::OnUpdate() {
  FollowTheScene();
  // The step that brings the gain back to 0 dB still applies the volume before the dip counts as
  // idle, so the music ends at its full setting.
  if (duck_.idle()) return;
  duck_.Advance(Time::unscaledDeltaTime());
  ApplyMusicVolume();
}

// Runs every frame but acts only on a change of scene or setting. With levelMusic off, a scene
// change is merely recorded and the track plays on.
void SoundManager::FollowTheScene() {
  const int scene = gameObject().world().scenes().activeSceneIndex();
  const bool levelMusic = GameSettings::Get().levelMusic;
  if (scene == followedScene_ && levelMusic == followedLevelMusic_) return;
  // Read before it is overwritten, to tell a setting just switched off, which restores the start
  // track, from one that was off already.
  const bool wasFollowing = followedLevelMusic_;
  followedScene_ = scene;
  followedLevelMusic_ = levelMusic;
  const SoundDatabase* db = _soundDatabase.get();
  if (!db) return;
  if (levelMusic) {
    const bool inLevel = scene == Constants::GamePlay || scene == Constants::GamePlay2;
    PlayMusic(inLevel ? db->gamePlayBGSound : db->menuBGSound);
    isGamePlaySound = inLevel;
  } else if (wasFollowing) {  // switched off: back to the track chosen at start
    PlayMusic(isDualSound ? db->menuBGSound : db->gamePlayBGSound);
    isGamePlaySound = !isDualSound;
  }
}

void SoundManager::DuckMusic(Duck kind) {
  if (effectsMuted_ || GameSettings::effectsVolume() <= 0.f) return;
  duck_.Trigger(kind);
}

// The callbacks hold a pointer to this object, so they must be gone before it is. An id of 0 means
// that nothing was registered.
void SoundManager::OnRemove() {
  if (settingsListener_) GameSettings::RemoveListener(settingsListener_);
  if (focusListener_) Application::RemoveFocusListener(focusListener_);
  settingsListener_ = focusListener_ = 0;
}

// The gate covers the mute states too: while isSound is false, UNMUTESOUND does nothing here, so a
// caller switching the sound on must set the flag first or call UnMuteSound itself. The state is
// recorded even when it plays nothing.
void SoundManager::PlaySound(SoundState state) {
  if (!UserPrefs::isSound) return;
  lastSound_ = state;
  const SoundDatabase* db = _soundDatabase.get();
  switch (state) {
    case SoundState::BUTTONCLICKSOUND:
      ButtonClickSound();
      break;
    case SoundState::MUTESOUND:
      MuteSound();
      break;
    case SoundState::UNMUTESOUND:
      UnMuteSound();
      break;
    case SoundState::MUTEMUSIC:
      MuteMusic();
      break;
    case SoundState::UNMUTEMUSIC:
      UnMuteMusic();
      break;
    case SoundState::LEVELFAIL:
      if (db) PlayEffect(db->levelFailSound);
      DuckMusic(Duck::LevelEnd);
      break;
    case SoundState::LEVELCOMPLETIONSOUND:
      if (db) PlayEffect(db->levelCompleteSound);
      DuckMusic(Duck::LevelEnd);
      break;
    case SoundState::POWERUP:
      if (db) PlayEffect(db->powerupSound);
      break;
    default:
      break;  // HUMANKILLSOUND, MENUSOUND, GAMEPLAYSOUND and unknown values: nothing
  }
}

void SoundManager::MuteSound() {
  SetMuted(gamePlayEffectsSource, true);
  SetMuted(runSoundSource, true);
  SetMuted(healthSoundSource, true);
  audio::Mixer::Get().SetGroupMuted(audio::Group::World, true);
  effectsMuted_ = true;
}

void SoundManager::UnMuteSound() {
  SetMuted(gamePlayEffectsSource, false);
  SetMuted(runSoundSource, false);
  SetMuted(healthSoundSource, false);
  audio::Mixer::Get().SetGroupMuted(audio::Group::World, false);
  effectsMuted_ = false;
}

void SoundManager::MuteMusic() {
  if (audio::AudioSource* music = musicSource()) music->SetMute(true);
  musicMuted_ = true;
}

void SoundManager::UnMuteMusic() {
  if (audio::AudioSource* music = musicSource()) music->SetMute(false);
  musicMuted_ = false;
}

// Going through MuteMusic keeps musicMuted_ in step with the source. effectsMuted_ does not
// change, as the effects source can still be heard.
void SoundManager::muteMusicExceptEffectSource() {
  MuteMusic();
  SetMuted(BackgroundSoundSource, true);
  SetMuted(runSoundSource, true);
  SetMuted(healthSoundSource, true);
}

void SoundManager::setGameLevelSounds(SoundState soundState) {
  if (soundState == SoundState::GAMEPLAYSOUND)
    PlayGamePlaySound();
  else if (soundState == SoundState::MENUSOUND)
    PlayMenuBGSound();
}

void SoundManager::ButtonClickSound() {
  if (const SoundDatabase* db = _soundDatabase.get()) PlayEffect(db->buttonClickSound);
}

void SoundManager::PlayEffect(const std::string& clip) {
  if (audio::AudioSource* fx = gamePlayEffectsSource.Get()) fx->PlayOneShot(clip);
}

void SoundManager::PlayMenuBGSound() {
  if (const SoundDatabase* db = _soundDatabase.get()) PlayMusic(db->menuBGSound);
  isGamePlaySound = false;
}

void SoundManager::PlayGamePlaySound() {
  if (const SoundDatabase* db = _soundDatabase.get()) PlayMusic(db->gamePlayBGSound);
  isGamePlaySound = true;
}

// The music source's mute (the Music switch) is left as it is: a muted track starts silently.
void SoundManager::PlayMusic(const std::string& clip) {
  audio::AudioSource* music = musicSource();
  if (!music) return;
  // Both tests are needed: the same clip goes on without a restart while it plays, but starts
  // again if it had been stopped.
  if (music->clip == clip && music->isPlaying()) return;  // back to the menu from its own map, say
  music->SetClip(clip);
  music->Play();
}

void SoundManager::dontPlaySound() {
  if (audio::AudioSource* music = musicSource()) music->Stop();
}

void SoundManager::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  ApplyMusicVolume();
}

// The setting and the dip are kept apart and multiplied here, so a volume changed during a dip
// keeps the dip, and the end of the dip returns to the new volume. A setting of 0.8 under a -6 dB
// dip (gain about 0.5) gives about 0.4.
void SoundManager::ApplyMusicVolume() {
  audio::Mixer::Get().SetGroupVolume(audio::Group::Music, musicVolume_ * duck_.gain());
}

void SoundManager::SetEffectsVolume(float volume) {
  audio::Mixer::Get().SetGroupVolume(audio::Group::Effects, volume);
  audio::Mixer::Get().SetGroupVolume(audio::Group::World, volume);
}

void SoundManager::SetAllMuted(bool muted) {
  audio::Mixer::Get().SetAllMuted(muted);
}
void SoundManager::SetAllPaused(bool paused) {
  audio::Mixer::Get().SetAllPaused(paused);
}

}  // namespace bf::game
