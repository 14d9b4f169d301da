#pragma once
// A self-contained sound catalogue: small enumerations of named sounds mapped to clips, played on
// three sources of its own (effects, music, environment). Nothing in the game drives it: the game's
// music, effects and switches go through SoundManager. Its operations are the whole surface a caller
// would use. The three sources are found at creation among this object's children by name ("SFX",
// "BGM", "Environment") when the scene does not set them.
#include "bf/audio/audio_source.h"
#include "flow/game_manager_enums.h"
#include "flow/singleton_base.h"

#include <map>
#include <string>

namespace bf::game {

class SoundManagerNew : public SingletonForScripts<SoundManagerNew> {
 public:
  enum class BGM { NONE = 0, MAIN_MENU = 1, GAME_PLAY = 2 };
  enum class PlayerSound {
    NONE = 0,
    PLAYER_RUN = 1,
    PLAYER_JUMP = 2,
    PLAYER_ATTACK = 3,
    PLAYER_DEATH = 4,
    PLAYER_HIT = 5,
    PLAYER_EAT = 6
  };
  enum class NPCSound { NONE = 0 };
  enum class EnvironmentSound { NONE = 0, NIGHT_MODE = 1, RAIN_MODE = 2 };
  enum class FollySound { NONE = 0 };
  enum class GameSound {
    NONE = 0,
    LEVEL_SUCCESS = 1,
    LEVEL_FAIL = 2,
    BUTTON_CLICK = 3,
    COLLECTIBLE = 4,
    UPGRADE = 5
  };

  // The catalogue, built at creation. A NONE key maps to no clip.
  std::map<BGM, std::string> bgmSounds;
  std::map<PlayerSound, std::string> playerSounds;
  std::map<NPCSound, std::string> npcSounds;
  std::map<EnvironmentSound, std::string> envSounds;
  std::map<FollySound, std::string> follySounds;
  std::map<GameSound, std::string> gameSounds;

  bool isDualAudio = true;  // the music started at creation: true the menu's, false the level's

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  void PlayBGMSound(BGM key);
  void PlayEnvironmentSound(EnvironmentSound key);
  void PlayPlayerSound(PlayerSound key);
  void PlayNPCSound(NPCSound key);
  void PlayGameSound(GameSound key);
  // MENUSOUND plays MAIN_MENU, GAMEPLAYSOUND plays GAME_PLAY; other states leave the music as it is.
  void SetStateBasedBGM(SoundState soundState);
  void MuteSFX();  // the effects and the environment source
  void UnMuteSFX();
  void MuteBGM();
  void UnMuteBGM();
  void MuteAudio();
  void UnMuteAudio();

  audio::AudioSource* sfxSource() const { return sfxAudioSource.Get(); }
  audio::AudioSource* bgmSource() const { return bgmAudioSource.Get(); }
  audio::AudioSource* envSource() const { return envAudioSource.Get(); }

 private:
  const std::string& GetBGMSound(BGM key) const;
  const std::string& GetPlayerSound(PlayerSound key) const;
  const std::string& GetNPCSound(NPCSound key) const;
  const std::string& GetEnvironmentSound(EnvironmentSound key) const;
  const std::string& GetFollySound(FollySound key) const;
  const std::string& GetGameSound(GameSound key) const;
  static void PlayLooping(audio::AudioSource* source, const std::string& clip);
  void PlayOnce(const std::string& clip);

  Ref<audio::AudioSource> sfxAudioSource;
  Ref<audio::AudioSource> bgmAudioSource;
  Ref<audio::AudioSource> envAudioSource;
  std::string mainMenuMusic, gameplayMusic;
  std::string NightMode, RainMode;
  std::string playerRun, playerJump, playerAttack, playerDeath, playerHit, playerEat;
  std::string levelSuccess, levelFail, buttonClick, collectible, upgrade;
};

}  // namespace bf::game
