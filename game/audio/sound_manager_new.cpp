/*
 * Turns enumeration keys into clip names and plays them on three sources: music and environment
 * loop, everything else is a one-shot on the effects source. Awake prepares all of it in a fixed
 * order, first the sources, then the maps, then the opening track. Each play method looks its key
 * up and hands the clip to PlayLooping or PlayOnce, where an empty name means silence. Mutes act
 * on the sources alone and no record of them is kept here.
 */
#include "audio/sound_manager_new.h"

#include "bf/core/game_object.h"
#include "bf/core/transform.h"
#include "bf/core/world.h"

namespace bf::game {
namespace {
template <class Map, class Key>
const std::string& Lookup(const Map& map, Key key) {
  // Static because the function returns a reference, which must outlive the call when the key is
  // missing.
  static const std::string none;
  // Uses find because the maps are const here and indexing would insert missing keys.
  auto it = map.find(key);
  return it == map.end() ? none : it->second;
}
}  // namespace

void SoundManagerNew::Fields(FieldVisitor& v) {
  v("sfxAudioSource", sfxAudioSource);
  v("bgmAudioSource", bgmAudioSource);
  v("envAudioSource", envAudioSource);
  v("mainMenuMusic", mainMenuMusic);
  v("gameplayMusic", gameplayMusic);
  v("NightMode", NightMode);
  v("RainMode", RainMode);
  v("playerRun", playerRun);
  v("playerJump", playerJump);
  v("playerAttack", playerAttack);
  v("playerDeath", playerDeath);
  v("playerHit", playerHit);
  v("playerEat", playerEat);
  v("levelSuccess", levelSuccess);
  v("levelFail", levelFail);
  v("buttonClick", buttonClick);
  v("collectible", collectible);
  v("upgrade", upgrade);
  v("isDualAudio", isDualAudio);
}

void SoundManagerNew::Awake() {
  SingletonForScripts<SoundManagerNew>::Awake();
  gameObject().world().MarkPersistent(gameObject());
  // Fills a source slot from a direct child of that name; deeper descendants are not searched. A
  // slot already set is kept. The loop does not stop at a match, so with two children named "SFX"
  // that both have a source, the last one wins.
  auto child = [this](Ref<audio::AudioSource>& slot, const char* name) {
    if (slot) return;
    for (Transform* c : transform().children())
      if (c->gameObject().name() == name)
        if (auto* s = c->gameObject().GetComponent<audio::AudioSource>()) slot = Ref<audio::AudioSource>(s);
  };
  child(sfxAudioSource, "SFX");
  child(bgmAudioSource, "BGM");
  child(envAudioSource, "Environment");
  // The maps hold copies of the clip names, so changing mainMenuMusic or another field after this
  // point has no effect on what plays.
  bgmSounds = {{BGM::NONE, ""}, {BGM::MAIN_MENU, mainMenuMusic}, {BGM::GAME_PLAY, gameplayMusic}};
  playerSounds = {{PlayerSound::NONE, ""},
                  {PlayerSound::PLAYER_RUN, playerRun},
                  {PlayerSound::PLAYER_JUMP, playerJump},
                  {PlayerSound::PLAYER_ATTACK, playerAttack},
                  {PlayerSound::PLAYER_DEATH, playerDeath},
                  {PlayerSound::PLAYER_HIT, playerHit},
                  {PlayerSound::PLAYER_EAT, playerEat}};
  // Holds only the silent entry, so PlayNPCSound makes no sound until keys and clips are added.
  npcSounds = {{NPCSound::NONE, ""}};
  envSounds = {{EnvironmentSound::NONE, ""},
               {EnvironmentSound::NIGHT_MODE, NightMode},
               {EnvironmentSound::RAIN_MODE, RainMode}};
  follySounds = {{FollySound::NONE, ""}};
  gameSounds = {{GameSound::NONE, ""},
                {GameSound::LEVEL_SUCCESS, levelSuccess},
                {GameSound::LEVEL_FAIL, levelFail},
                {GameSound::BUTTON_CLICK, buttonClick},
                {GameSound::COLLECTIBLE, collectible},
                {GameSound::UPGRADE, upgrade}};
  // Has to stay last: it needs the music source found and bgmSounds filled, or the opening track
  // would not play.
  PlayBGMSound(isDualAudio ? BGM::MAIN_MENU : BGM::GAME_PLAY);
}

const std::string& SoundManagerNew::GetBGMSound(BGM key) const {
  return Lookup(bgmSounds, key);
}
const std::string& SoundManagerNew::GetPlayerSound(PlayerSound key) const {
  return Lookup(playerSounds, key);
}
const std::string& SoundManagerNew::GetNPCSound(NPCSound key) const {
  return Lookup(npcSounds, key);
}
const std::string& SoundManagerNew::GetEnvironmentSound(EnvironmentSound key) const {
  return Lookup(envSounds, key);
}
const std::string& SoundManagerNew::GetFollySound(FollySound key) const {
  return Lookup(follySounds, key);
}
const std::string& SoundManagerNew::GetGameSound(GameSound key) const {
  return Lookup(gameSounds, key);
}

// Replaces whatever the source was playing. Asking for the track already on calls Play again, as
// there is no check for it.
void SoundManagerNew::PlayLooping(audio::AudioSource* source, const std::string& clip) {
  if (!source) return;
  source->SetClip(clip);
  source->SetLoop(true);
  // An empty clip stops the source, which makes a NONE key the way to silence it:
  // PlayBGMSound(BGM::NONE) ends the music.
  if (clip.empty())
    source->Stop();
  else
    source->Play();
}

void SoundManagerNew::PlayOnce(const std::string& clip) {
  // An empty name is skipped and does not stop effects already sounding, unlike in PlayLooping.
  if (audio::AudioSource* sfx = sfxAudioSource.Get(); sfx && !clip.empty()) sfx->PlayOneShot(clip);
}

void SoundManagerNew::PlayBGMSound(BGM key) {
  PlayLooping(bgmAudioSource.Get(), GetBGMSound(key));
}
void SoundManagerNew::PlayEnvironmentSound(EnvironmentSound key) {
  PlayLooping(envAudioSource.Get(), GetEnvironmentSound(key));
}
void SoundManagerNew::PlayPlayerSound(PlayerSound key) {
  PlayOnce(GetPlayerSound(key));
}
void SoundManagerNew::PlayNPCSound(NPCSound key) {
  PlayOnce(GetNPCSound(key));
}
void SoundManagerNew::PlayGameSound(GameSound key) {
  PlayOnce(GetGameSound(key));
}

void SoundManagerNew::SetStateBasedBGM(SoundState soundState) {
  // Goes through PlayBGMSound, so repeating the same state calls Play on its track again.
  if (soundState == SoundState::MENUSOUND)
    PlayBGMSound(BGM::MAIN_MENU);
  else if (soundState == SoundState::GAMEPLAYSOUND)
    PlayBGMSound(BGM::GAME_PLAY);
}

void SoundManagerNew::MuteSFX() {
  if (auto* s = sfxAudioSource.Get()) s->SetMute(true);
  // Rain and night sounds follow the effects switch, not the music switch.
  if (auto* s = envAudioSource.Get()) s->SetMute(true);
}
void SoundManagerNew::UnMuteSFX() {
  if (auto* s = sfxAudioSource.Get()) s->SetMute(false);
  if (auto* s = envAudioSource.Get()) s->SetMute(false);
}
void SoundManagerNew::MuteBGM() {
  if (auto* s = bgmAudioSource.Get()) s->SetMute(true);
}
void SoundManagerNew::UnMuteBGM() {
  if (auto* s = bgmAudioSource.Get()) s->SetMute(false);
}
void SoundManagerNew::MuteAudio() {
  MuteSFX();
  MuteBGM();
}
// Clears all three mutes whatever was set before: MuteSFX, then MuteAudio, then UnMuteAudio leaves
// the effects audible. A caller with separate switches must apply them again afterwards.
void SoundManagerNew::UnMuteAudio() {
  UnMuteSFX();
  UnMuteBGM();
}

}  // namespace bf::game
