// The sound manager's and the catalogue's rules, heard on the mixer's output rather than read from flags.
#include "audio/sound_manager.h"
#include "audio/sound_manager_new.h"
#include "audio/world_sounds.h"
#include "audio_fixture.h"
#include "bf/audio/audio_source.h"
#include "bf/audio/clip_library.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/game_object.h"
#include "bf/core/transform.h"
#include "bf/core/world.h"
#include "progress/user_prefs.h"
#include "register.h"
#include "settings/game_settings.h"

#include <cmath>
#include <filesystem>
#include <map>

namespace bf::game {
namespace {

using audio::AudioSource;
using audio::testing::Mix;
using audio::testing::Peak;
using audio::testing::Rms;

// Puts a game world on top of the open mixer, with a sound manager built by hand. Tests pass time
// in two ways: Mix() renders sound and so moves playback on, while world_->Frame() runs the
// components.
class SoundManagerTest : public audio::testing::MixerTest {
 protected:
  void SetUp() override {
    MixerTest::SetUp();
    // Preferences and services live in statics, so they are reset before the world is built and
    // again after it is gone; otherwise a mute from one test would reach the next.
    ResetGameStatics();
    audio::ForgetClips();
    world_ = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_ASSET_DIR));
  }
  void TearDown() override {
    // The world goes first, so that its audio sources are destroyed while the mixer is still open.
    world_.reset();
    ResetGameStatics();
    MixerTest::TearDown();
  }

  // Adds a child object that carries one AudioSource. The world owns it, so the pointer is good
  // only until world_ is reset.
  AudioSource* Child(GameObject& parent, const char* name) {
    GameObject& o = world_->CreateObject(name, &parent.transform());
    return o.AddComponent<AudioSource>();
  }

  // The sound manager as the main menu scene holds it: the music on its object, four children.
  SoundManager* MakeManager() {
    GameObject& o = world_->CreateObject("SoundManager");
    o.SetActive(false);  // filled in first, created when switched on, as a scene load does
    // No clip is set here: the menu track that the tests find on this source is the manager's own
    // choice.
    AudioSource* music = o.AddComponent<AudioSource>();
    music->group = audio::Group::Music;
    music->loop = true;
    SoundManager* sm = o.AddComponent<SoundManager>();
    sm->_soundDatabase.asset = DataAsset<SoundDatabase>::Load("data/SoundDatabase.yaml");
    sm->gamePlayEffectsSource = Ref<AudioSource>(Child(o, "Effects"));
    // Kept in the fixture because this rain loop plays from the start. A test that measures the
    // music or an effect by itself has to mute it first, or the output is never silent.
    background_ = Child(o, "Background");
    background_->clip = "ambience_rain";
    background_->loop = true;
    background_->playOnAwake = true;
    sm->BackgroundSoundSource = Ref<AudioSource>(background_);
    sm->runSoundSource = Ref<AudioSource>(Child(o, "Run"));
    sm->healthSoundSource = Ref<AudioSource>(Child(o, "Health"));
    o.SetActive(true);
    world_->Frame(1.f / 60);  // starts
    return sm;
  }

  std::unique_ptr<World> world_;
  AudioSource* background_ = nullptr;
};

TEST_F(SoundManagerTest, StartPlaysTheMenuMusicAndEveryoneHearsIt) {
  SoundManager* sm = MakeManager();
  ASSERT_NE(sm->musicSource(), nullptr);
  EXPECT_EQ(sm->musicSource()->clip, "music_menu");
  EXPECT_TRUE(sm->musicSource()->isPlaying());
  EXPECT_GT(Rms(Mix(0.5)), 0.01);
}

TEST_F(SoundManagerTest, AStandInMadeBeforeTheSceneGivesWayToTheScenesManager) {
  SoundManager* early = SoundManager::Instance();  // someone asked before any scene held the service
  early->MuteSound();
  SoundManager* sm = MakeManager();
  EXPECT_EQ(SoundManager::Instance(), sm);
  EXPECT_GT(Rms(Mix(0.5)), 0.01) << "the scene's manager plays its music";
  EXPECT_TRUE(sm->gamePlayEffectsSource->mute) << "and keeps the mute asked of the stand-in";
}

TEST_F(SoundManagerTest, WithSoundOffAtStartEverySourceIsSilentAndPlaySoundIsShut) {
  // Set before MakeManager, because the switches are applied when the manager starts. Music is
  // left on, so the silence below can only come from the sound switch.
  UserPrefs::isSound = false;
  UserPrefs::isMusic = true;
  SoundManager* sm = MakeManager();
  EXPECT_TRUE(sm->musicSource()->isPlaying()) << "muted, not stopped";
  // The two unmute states are in the list on purpose: with the sound off, PlaySound must not let
  // even these through.
  for (SoundState s : {SoundState::BUTTONCLICKSOUND, SoundState::POWERUP, SoundState::LEVELCOMPLETIONSOUND,
                       SoundState::UNMUTESOUND, SoundState::UNMUTEMUSIC})
    sm->PlaySound(s);
  // The peak is compared with exactly 0, as a muted source adds nothing to the mix; a small
  // threshold would let a faint leak pass.
  EXPECT_EQ(Peak(Mix(1.0)), 0.f) << "music muted by the effects switch, and the gate shut";
  // Only the direct operations unmute: the music comes back, the click stays shut out.
  sm->UnMuteMusic();
  // Mixed and thrown away, so that the half second measured next holds nothing of the moment of
  // the change.
  Mix(0.05);
  EXPECT_GT(Rms(Mix(0.5)), 0.01);
  EXPECT_TRUE(background_->mute) << "the background source is never unmuted";
}

TEST_F(SoundManagerTest, EffectsPlayOnceOnTheEffectsSourceAndFollowItsMute) {
  SoundManager* sm = MakeManager();
  // Music and rain are muted first, so that any peak measured further down belongs to the effect.
  sm->MuteMusic();
  background_->SetMute(true);
  Mix(0.1);
  // The baseline must be silent, or the peaks in the loop would prove nothing; hence ASSERT.
  ASSERT_EQ(Peak(Mix(0.2)), 0.f);
  AudioSource* fx = sm->gamePlayEffectsSource.Get();
  for (SoundState s : {SoundState::BUTTONCLICKSOUND, SoundState::LEVELFAIL, SoundState::LEVELCOMPLETIONSOUND,
                       SoundState::POWERUP}) {
    sm->PlaySound(s);
    // The count is read before any mixing, while the shot has just begun. The 3 s mixed next
    // outlast each of these effects, so the count must then be back at 0.
    EXPECT_EQ(fx->oneShotsPlaying(), 1) << int(s);
    EXPECT_GT(Peak(Mix(3.0)), 0.05) << "state " << int(s) << " heard";
    EXPECT_EQ(fx->oneShotsPlaying(), 0);
  }
  for (SoundState s : {SoundState::HUMANKILLSOUND, SoundState::MENUSOUND, SoundState::GAMEPLAYSOUND}) {
    sm->PlaySound(s);
    EXPECT_EQ(Peak(Mix(0.3)), 0.f) << "state " << int(s) << " makes no sound";
  }
  EXPECT_EQ(sm->musicSource()->clip, "music_menu") << "MENUSOUND and GAMEPLAYSOUND change no music";
  // A one-shot started on the muted effects source is silent.
  sm->MuteSound();
  sm->PlaySound(SoundState::BUTTONCLICKSOUND);
  EXPECT_EQ(Peak(Mix(0.3)), 0.f);
}

TEST_F(SoundManagerTest, MutingTheMusicKeepsItsPlaceAndTheOtherGroupsAreLeftAlone) {
  SoundManager* sm = MakeManager();
  Mix(1.0);
  // Muting must not pause: with 2 s mixed under the mute, the place moves from about 1 s to about
  // 3 s. A pause would leave it at 1 s and a restart would put it near 0.
  const double before = sm->musicSource()->time();
  sm->MuteMusic();
  Mix(2.0);
  sm->UnMuteMusic();
  EXPECT_NEAR(sm->musicSource()->time(), before + 2.0, 0.05) << "resumed where it would be, not restarted";
  // The Music switch touches the music only; the background stays as it was.
  EXPECT_FALSE(background_->mute);
  // Silences the background and the run sound along with the music, and spares the effects source.
  sm->muteMusicExceptEffectSource();
  EXPECT_TRUE(background_->mute);
  EXPECT_FALSE(sm->gamePlayEffectsSource->mute);
  EXPECT_TRUE(sm->runSoundSource->mute);
  // Both unmutes together free the run source but not the background, so muting the background
  // lasts for the rest of the manager's life here.
  sm->UnMuteMusic();
  sm->UnMuteSound();
  EXPECT_TRUE(background_->mute) << "nothing unmutes the background again";
  EXPECT_FALSE(sm->runSoundSource->mute);
}

TEST_F(SoundManagerTest, SetGameLevelSoundsSwitchesTheTrackFromItsStart) {
  SoundManager* sm = MakeManager();
  Mix(1.0);
  // A state that is not a music state must change neither the clip nor the place, which is still
  // about 1 s in.
  sm->setGameLevelSounds(SoundState::LEVELFAIL);
  EXPECT_EQ(sm->musicSource()->clip, "music_menu");
  EXPECT_GT(sm->musicSource()->time(), 0.9) << "another state leaves the music alone";
  sm->setGameLevelSounds(SoundState::GAMEPLAYSOUND);
  EXPECT_EQ(sm->musicSource()->clip, "music_level");
  Mix(0.5);
  // Had the new track taken over the old place, this would read about 1.5 s and not 0.5 s.
  EXPECT_NEAR(sm->musicSource()->time(), 0.5, 0.05);
  EXPECT_GT(Rms(Mix(0.5)), 0.01);
  sm->setGameLevelSounds(SoundState::MENUSOUND);
  EXPECT_EQ(sm->musicSource()->clip, "music_menu");
}

TEST_F(SoundManagerTest, AskingForTheTrackThatPlaysLetsItGoOn) {
  SoundManager* sm = MakeManager();
  background_->SetMute(true);
  Mix(1.0);
  // The menu track already plays, so asking for it again must not send it back to 0.
  sm->setGameLevelSounds(SoundState::MENUSOUND);
  EXPECT_GT(sm->musicSource()->time(), 0.9) << "the menu track is not restarted by the menu";
  // Muted before the track changes, to show that the new clip takes over the mute rather than
  // starting audibly.
  sm->MuteMusic();
  sm->setGameLevelSounds(SoundState::GAMEPLAYSOUND);
  EXPECT_EQ(sm->musicSource()->clip, "music_level");
  EXPECT_EQ(Peak(Mix(0.5)), 0.f) << "the Music switch holds for the new track";
  EXPECT_TRUE(sm->isGamePlaySoundChosen());
}

// The settings file's volumes: the music follows musicVolume from the start, and the next change is
// heard at once; effectsVolume reaches the effects.
TEST_F(SoundManagerTest, TheSettingsVolumesAreTheMastersFromStartAndOnEveryChange) {
  // The persistent data path points at a folder of this test's own, which is removed at the end.
  const auto dir = std::filesystem::temp_directory_path() / "bf-sound-settings";
  std::filesystem::create_directories(dir);
  Application::SetPersistentDataPath(dir.string());
  // Returns the loudness of the first second of music at the given volume. The volume is changed
  // before the manager exists, so what is measured is the value picked up at the start, not a
  // later change.
  auto musicRms = [this](float volume) {
    // Reset on its own line, because the assignment alone would build the new world while the old
    // one was still alive.
    world_.reset();  // a fresh start of the service, the music from its beginning
    world_ = std::make_unique<World>(std::make_shared<AssetDatabase>(BF_ASSET_DIR));
    GameSettings::Change([volume](Settings& s) { s.musicVolume = volume; });
    MakeManager();
    background_->SetMute(true);
    return Rms(Mix(1.0));
  };
  const double full = musicRms(1.f);
  const double half = musicRms(0.5f);
  ASSERT_GT(full, 0.01);
  // RMS grows in proportion to gain, so volume 0.5 must give half the RMS: the setting is a plain
  // factor on the samples, not a step in decibels.
  EXPECT_NEAR(half / full, 0.5, 0.02);
  GameSettings::Change([](Settings& s) { s.musicVolume = 0.f; });
  Mix(0.05);
  EXPECT_EQ(Peak(Mix(0.5)), 0.f) << "a change is heard at once";

  // This is the manager made by the last musicRms call. Its music is at volume 0 and its
  // background is muted, so from here on only the effects can be heard.
  SoundManager* sm = SoundManager::Instance();
  GameSettings::Change([](Settings& s) { s.effectsVolume = 0.f; });
  sm->PlaySound(SoundState::BUTTONCLICKSOUND);
  EXPECT_EQ(Peak(Mix(0.3)), 0.f) << "no effect at effects volume 0";
  GameSettings::Change([](Settings& s) { s.effectsVolume = 1.f; });
  sm->PlaySound(SoundState::BUTTONCLICKSOUND);
  EXPECT_GT(Peak(Mix(0.3)), 0.05);
  std::filesystem::remove_all(dir);
}

// Without the focus everything is silent; with it back, each switch is as the player left it.
TEST_F(SoundManagerTest, LosingTheFocusSilencesAllAndItsReturnKeepsTheSwitches) {
  SoundManager* sm = MakeManager();
  background_->SetMute(true);
  Application::SetFocused(false);
  EXPECT_EQ(Peak(Mix(0.5)), 0.f) << "the music is silent without the focus";
  // A switch used while the focus is away must be remembered, and the focus coming back must not
  // undo it.
  sm->MuteMusic();  // the player switches the music off meanwhile
  Application::SetFocused(true);
  EXPECT_EQ(Peak(Mix(0.5)), 0.f) << "the music stays off as switched";
  sm->PlaySound(SoundState::BUTTONCLICKSOUND);
  EXPECT_GT(Peak(Mix(0.3)), 0.05) << "the effects are back";
  // The second round starts with the music switched on, to show that the return of the focus
  // brings back what had been playing.
  sm->UnMuteMusic();
  Application::SetFocused(false);
  // The shot is started without the focus, so sounds begun in that time must be silent too, not
  // just those already playing.
  sm->PlaySound(SoundState::BUTTONCLICKSOUND);
  EXPECT_EQ(Peak(Mix(0.5)), 0.f) << "a click without the focus is silent";
  Application::SetFocused(true);
  Mix(0.05);
  EXPECT_GT(Rms(Mix(0.5)), 0.01) << "the music is back";
}

TEST_F(SoundManagerTest, TheSoundSwitchReachesTheLevelsOwnSounds) {
  SoundManager* sm = MakeManager();
  // With music and background muted, any peak below can only be the bird's.
  sm->MuteMusic();
  background_->SetMute(true);
  GameObject& bird = world_->CreateObject("Bird");
  // This source sits on an object of the level and is not one of those handed to the manager; it
  // belongs to the World group, and the sound switch must reach it there.
  AudioSource* call = bird.AddComponent<AudioSource>();
  call->group = audio::Group::World;
  call->spatial = true;
  sm->MuteSound();
  call->PlayOneShot("animal_bird");
  EXPECT_EQ(Peak(Mix(1.0)), 0.f);
  sm->UnMuteSound();
  call->PlayOneShot("animal_bird");
  EXPECT_GT(Peak(Mix(1.0)), 0.02);
}

// The music dips under the moments that matter and comes back; with the effects off it has nothing
// to make room for and stays as it is.
TEST_F(SoundManagerTest, TheMusicDipsUnderTheEffectsThatMatter) {
  SoundManager* sm = MakeManager();
  background_->SetMute(true);
  // The dip is read from the Music group's volume rather than from rendered sound, whose loudness
  // changes with the track itself.
  auto& mixer = audio::Mixer::Get();
  // Runs whole frames of 1/60 s, since the dip moves on with the world's frames; 0.5 s is 30 of
  // them. Adding 0.5 rounds to the nearest count, so a product just under a whole number loses no
  // frame.
  auto frames = [this](float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) world_->Frame(1.f / 60);
  };
  const float full = mixer.groupVolume(audio::Group::Music);
  ASSERT_GT(full, 0.f);

  sm->PlaySound(SoundState::LEVELCOMPLETIONSOUND);
  frames(0.5f);
  const float underJingle = mixer.groupVolume(audio::Group::Music) / full;
  // Turns the ratio to full volume into decibels: a ratio of 0.5 is about -6 dB. Dividing by
  // `full` leaves the volume setting out of the comparison.
  EXPECT_NEAR(20 * std::log10(underJingle), ShapeOf(Duck::LevelEnd).depthDb, 0.1);
  frames(4.f);
  EXPECT_FLOAT_EQ(mixer.groupVolume(audio::Group::Music), full) << "back once the jingle is over";

  GameObject& bandit = world_->CreateObject("Bandit");
  PlayWorldSound(bandit, worldsound::kSwing);
  frames(0.1f);
  EXPECT_FLOAT_EQ(mixer.groupVolume(audio::Group::Music), full) << "a swing that misses is no moment";
  PlayWorldSound(bandit, worldsound::kBlow);
  frames(0.1f);
  // A factor of 0.7 is about -3.1 dB, so the blow's dip must be deeper than that within 0.1 s.
  EXPECT_LT(mixer.groupVolume(audio::Group::Music), full * 0.7f) << "a blow that lands is";
  // Lets the blow's dip pass, or what remained of it would spoil the check with the effects off.
  frames(2.f);

  sm->MuteSound();
  sm->PlaySound(SoundState::LEVELFAIL);
  PlayWorldSound(bandit, worldsound::kHeroDown);
  frames(0.5f);
  EXPECT_FLOAT_EQ(mixer.groupVolume(audio::Group::Music), full) << "effects off: the music does not dip";
}

// ---- the catalogue
// ------------------------------------------------------------------------------------------- Sets the string
// fields it is given, as a scene file would.
class SetStrings : public FieldVisitor {
 public:
  explicit SetStrings(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  // A field whose name is in the map takes the value from there; any other keeps what it had, with
  // no error, so a misspelt name in a test's map goes unnoticed.
  void Visit(std::string_view name, std::string& v) override {
    if (auto it = values_.find(std::string(name)); it != values_.end()) v = it->second;
  }
  // The other kinds of field are visited and left as they are. The empty overrides are there to
  // give each function of the interface a body.
  void Visit(std::string_view, bool&) override {}
  void Visit(std::string_view, int&) override {}
  void Visit(std::string_view, float&) override {}
  void Visit(std::string_view, glm::vec2&) override {}
  void Visit(std::string_view, glm::vec3&) override {}
  void Visit(std::string_view, glm::vec4&) override {}
  void Visit(std::string_view, glm::quat&) override {}
  void Visit(std::string_view, ObjectRef&) override {}
  void Visit(std::string_view, TemplateRef&) override {}
  void Visit(std::string_view, AssetPath&) override {}
  void VisitComponentRef(std::string_view, uint64_t&, ComponentFinder, const char*) override {}
  void VisitEnum(std::string_view, int&, std::span<const std::string_view>) override {}
  void VisitList(std::string_view, ListAdapter&) override {}
  // Answers true because this visitor puts values into the fields rather than collecting them.
  bool reading() const override { return true; }

 private:
  std::map<std::string, std::string> values_;
};

// Builds on SoundManagerTest for the open mixer, the world and Child(), but makes no SoundManager:
// the catalogue is tested by itself.
class CatalogueTest : public SoundManagerTest {
 protected:
  SoundManagerNew* MakeCatalogue() {
    GameObject& o = world_->CreateObject("Catalogue");
    o.SetActive(false);  // filled in first, created when switched on, as a scene load does
    // The three sources exist before the component does, and it is handed no reference to them;
    // the tests later reach them through sfxSource(), bgmSource() and envSource().
    for (const char* name : {"SFX", "BGM", "Environment"}) Child(o, name);
    SoundManagerNew* c = o.AddComponent<SoundManagerNew>();
    SetStrings data({{"mainMenuMusic", "music_menu"},
                     {"gameplayMusic", "music_level"},
                     {"RainMode", "ambience_rain"},
                     {"NightMode", "ambience_night"},
                     {"buttonClick", "button_click"},
                     {"levelSuccess", "level_complete"},
                     {"playerJump", "jump_1"}});
    // Must come before SetActive(true): the music starts at creation, and its clip name has to be
    // in place by then.
    c->Fields(data);
    o.SetActive(true);
    return c;
  }
};

TEST_F(CatalogueTest, EveryKeyIsInItsMapAndNoneMapsToNoClip) {
  SoundManagerNew* c = MakeCatalogue();
  // The six maps hold 21 entries while MakeCatalogue fills seven strings, so a key is present
  // whether or not its field was filled in there.
  EXPECT_EQ(c->bgmSounds.size(), 3u);
  EXPECT_EQ(c->playerSounds.size(), 7u);
  EXPECT_EQ(c->npcSounds.size(), 1u);
  EXPECT_EQ(c->envSounds.size(), 3u);
  EXPECT_EQ(c->follySounds.size(), 1u);
  EXPECT_EQ(c->gameSounds.size(), 6u);
  EXPECT_TRUE(c->bgmSounds.at(SoundManagerNew::BGM::NONE).empty());
  EXPECT_EQ(c->gameSounds.at(SoundManagerNew::GameSound::BUTTON_CLICK), "button_click");
}

TEST_F(CatalogueTest, MusicStartsAtCreationLoopsAndStopsOnNone) {
  using BGM = SoundManagerNew::BGM;
  SoundManagerNew* c = MakeCatalogue();
  // No world frame has run yet, so the music must have started at creation and not at the first
  // frame.
  ASSERT_TRUE(c->bgmSource()->isPlaying());
  EXPECT_EQ(c->bgmSource()->clip, "music_menu");
  EXPECT_TRUE(c->bgmSource()->loop);
  EXPECT_GT(Rms(Mix(0.5)), 0.01);
  c->SetStateBasedBGM(SoundState::LEVELFAIL);
  EXPECT_EQ(c->bgmSource()->clip, "music_menu") << "other states leave the music as it was";
  c->SetStateBasedBGM(SoundState::GAMEPLAYSOUND);
  EXPECT_EQ(c->bgmSource()->clip, "music_level");
  // NONE is an order to stop, unlike the unrelated state above, which leaves the track playing.
  c->PlayBGMSound(BGM::NONE);
  EXPECT_FALSE(c->bgmSource()->isPlaying());
  Mix(0.05);
  EXPECT_EQ(Peak(Mix(0.3)), 0.f);
}

// The catalogue as its template fills it: every key names a clip the game has, and the game's sounds
// (the upgrade among them) are heard on its effects source.
TEST_F(CatalogueTest, TheTemplateNamesAClipForEveryKeyAndPlaysTheUpgrade) {
  using GameSound = SoundManagerNew::GameSound;
  // The component types have to be registered before Instantiate can build a template that names
  // them.
  RegisterGameComponents();
  GameObject* o = world_->Instantiate(TemplateRef{"audio/SoundCatalogue"});
  ASSERT_NE(o, nullptr);
  auto* c = o->GetComponent<SoundManagerNew>();
  ASSERT_NE(c, nullptr);
  // A generic lambda, because each map has its own enum as key. Key 0 is NONE, which has no clip
  // by design; the others must name an .ogg file in the audio folder.
  auto everyClipExists = [](const auto& map) {
    for (const auto& [key, clip] : map) {
      if (int(key) == 0) continue;  // NONE
      EXPECT_FALSE(clip.empty()) << "key " << int(key);
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BF_ASSET_DIR) / "audio" / (clip + ".ogg")))
          << clip;
    }
  };
  everyClipExists(c->bgmSounds);
  everyClipExists(c->playerSounds);
  everyClipExists(c->envSounds);
  everyClipExists(c->gameSounds);
  EXPECT_EQ(c->gameSounds.at(GameSound::UPGRADE), "upgrade");
  world_->Frame(1.f / 60);
  // The template's music is muted and the silence confirmed, so the peak below is the upgrade
  // sound and nothing else.
  c->MuteBGM();
  Mix(0.05);
  EXPECT_EQ(Peak(Mix(0.2)), 0.f);
  c->PlayGameSound(GameSound::UPGRADE);
  EXPECT_GT(Peak(Mix(0.5)), 0.05) << "the upgrade is heard";
}

TEST_F(CatalogueTest, MuteSfxSilencesTheEnvironmentLoopTooAndMuteBgmOnlyTheMusic) {
  SoundManagerNew* c = MakeCatalogue();
  c->PlayEnvironmentSound(SoundManagerNew::EnvironmentSound::RAIN_MODE);
  c->MuteBGM();
  Mix(0.05);
  // The environment loop must be heard here; otherwise the silence after MuteSFX would say nothing
  // about it.
  EXPECT_GT(Rms(Mix(0.5)), 0.01) << "the rain goes on under a muted music";
  c->MuteSFX();
  // Started under the mute, so the silence below covers a new one-shot as well as the running rain
  // loop.
  c->PlayGameSound(SoundManagerNew::GameSound::LEVEL_SUCCESS);
  Mix(0.05);
  EXPECT_EQ(Peak(Mix(0.5)), 0.f);
  c->UnMuteAudio();
  // The level-success shot may still be running, so the test compares with this count rather than
  // with 0. Nothing is mixed between the readings, so no shot can end in between.
  const int before = c->sfxSource()->oneShotsPlaying();
  c->PlayPlayerSound(SoundManagerNew::PlayerSound::NONE);  // nothing
  EXPECT_EQ(c->sfxSource()->oneShotsPlaying(), before);
  c->PlayPlayerSound(SoundManagerNew::PlayerSound::PLAYER_JUMP);
  EXPECT_EQ(c->sfxSource()->oneShotsPlaying(), before + 1);
  // As with the music, NONE stops the loop that is playing instead of being ignored.
  c->PlayEnvironmentSound(SoundManagerNew::EnvironmentSound::NONE);
  EXPECT_FALSE(c->envSource()->isPlaying());
}

}  // namespace
}  // namespace bf::game
