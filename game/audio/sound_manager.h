#pragma once
// The game's sound service, one for the whole run. Its object carries the music source; it references
// the effects, background, run and health sources (children of its object, so all five survive scene
// loads). It starts the music once, plays the one-shot effects of some sound states, and mutes or
// unmutes fixed groups of sources when the menus, the loading screen and the levels ask it to. The two
// switches (UserPrefs::isSound, isMusic) are applied by those callers; this class reads only isSound, at
// start and as the gate of PlaySound.
//
// The music is chosen once, at start (isDualSound), and the same track plays through menus and levels.
// With the settings' levelMusic on, the track follows the scene instead: the level track in a gameplay
// scene, the menu track elsewhere, each switched as the scene changes.
//
// The settings' music and effects volumes are its masters from start to end, applied again at once
// whenever they change; while the window is without focus every sound is silent (each source keeps its
// own mute, so the switches come back exactly as the player left them).
//
// Under the effects that matter (blows, deaths, quest steps, the level's end) the music dips a few dB
// and comes back (MusicDuck), on real time, so a pause does not hold it down. With the effects
// switched off or turned to 0 it does not dip: there is nothing for it to make room for.
//
// Muting the effects also silences the sounds placed in the level (steps, blows, animals, weather),
// which play on sources of their own, so the Sound switch reaches them too.
#include "audio/music_duck.h"
#include "audio/sound_database.h"
#include "bf/audio/audio_source.h"
#include "bf/core/data_asset.h"
#include "flow/game_manager_enums.h"
#include "flow/singleton_base.h"

namespace bf::game {

class SoundManager : public SingeltonBase<SoundManager> {
 public:
  DataAsset<SoundDatabase> _soundDatabase;
  Ref<audio::AudioSource> gamePlayEffectsSource;  // every one-shot effect plays here
  Ref<audio::AudioSource> BackgroundSoundSource;  // only ever muted here
  Ref<audio::AudioSource> runSoundSource;
  Ref<audio::AudioSource> healthSoundSource;
  bool isDualSound = true;  // the music chosen at start: true the menu's, false the level's

  void Fields(FieldVisitor& v) override;
  // The singleton's creation step, with one addition: a stand-in that Instance() made on demand before
  // any scene held the service (no clips, no sources) gives way to the scene's, which takes its mute
  // state. Otherwise the real service would remove itself as a duplicate and the game stay silent.
  void Awake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnRemove() override;

  // Does nothing when UserPrefs::isSound is false; otherwise acts by state (clicks, jingles, power-up,
  // and the mute states).
  void PlaySound(SoundState state);
  void MuteSound();    // effects, run and health sources
  void UnMuteSound();  // effects, run and health sources
  void MuteMusic();
  void UnMuteMusic();
  // Mutes the music, background, run and health sources; the effects source is left as it is.
  void muteMusicExceptEffectSource();
  // GAMEPLAYSOUND plays the level music, MENUSOUND the menu music, other states nothing. A track that
  // is already playing goes on where it is. Nothing in the game calls it: the track is chosen at start.
  void setGameLevelSounds(SoundState soundState);

  // Dips the music under an effect of this kind (when the effects are heard at all).
  void DuckMusic(Duck kind);
  // The music's gain from the dip now (1 = none).
  float musicDuckGain() const { return duck_.gain(); }

  // Master volumes (0..1) for a settings screen: the music, and every effect (interface and level).
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  // Everything silent at once, keeping its place (the game in the background), and back.
  void SetAllMuted(bool muted);
  // Everything held where it is, and let go again.
  void SetAllPaused(bool paused);

  // What the switches did last (for the state file and tests; the sources hold the real flags).
  bool effectsMuted() const { return effectsMuted_; }
  bool musicMuted() const { return musicMuted_; }
  // The last state PlaySound acted on (past the isSound gate).
  SoundState lastSound() const { return lastSound_; }
  bool isGamePlaySoundChosen() const { return isGamePlaySound; }
  // The source the music plays on (the one on this object), or nullptr.
  audio::AudioSource* musicSource() const;

 private:
  void ButtonClickSound();
  void PlayMenuBGSound();
  void PlayGamePlaySound();
  void dontPlaySound();
  void PlayEffect(const std::string& clip);
  static void SetMuted(const Ref<audio::AudioSource>& source, bool muted);

  void PlayMusic(const std::string& clip);
  void ApplyMusicVolume();
  // The track for the scene now, when the scene or the levelMusic setting has changed since the last look.
  void FollowTheScene();

  bool isGamePlaySound = false;
  MusicDuck duck_;
  float musicVolume_ = 1.f;  // the settings' music volume, before the dip
  int followedScene_ = -1;   // the scene and setting FollowTheScene last acted on
  bool followedLevelMusic_ = false;
  int settingsListener_ = 0;
  int focusListener_ = 0;
  bool carriedEffectsMute_ = false;  // taken over from a stand-in, applied at start
  bool carriedMusicMute_ = false;
  bool effectsMuted_ = false;
  bool musicMuted_ = false;
  SoundState lastSound_ = SoundState::MUTESOUND;
};

}  // namespace bf::game
