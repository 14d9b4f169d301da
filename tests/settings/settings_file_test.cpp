// The settings file: what it writes reads back the same; a damaged or missing file gives the
// defaults for what does not read, with one log line; bindings that clash are refused.
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/session.h"
#include "bf/input/input.h"
#include "bf/ui/text.h"
#include "register.h"
#include "settings/game_settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bf::game {
namespace {

// Gives each test a folder named after it and points the persistent data path there, so Load()
// without an argument works on this folder's settings.ini. Session and input are reset before and
// after, as both hold state outside the fixture.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    Session::StartFresh();
    Input::Reset();
    Input::InstallDefaultBindings();
    dir = std::filesystem::temp_directory_path() /
          ("bf-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left; an old settings.ini would spoil the test of a
    // missing file.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Session::StartFresh();
    Input::Reset();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before a following Load reads it.
  void Write(const std::string& text) { std::ofstream(dir / "settings.ini") << text; }
  std::string Read() const {
    std::ifstream in(dir / "settings.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

TEST_F(SettingsFile, WhatIsWrittenReadsBackTheSameAndBindsTheControls) {
  GameSettings::Load();
  GameSettings::Change([](Settings& s) {
    s.musicVolume = 0.3f;
    s.effectsVolume = 0.f;
    s.fullscreen = true;
    s.windowWidth = 1024;
    s.windowHeight = 600;
    s.quality = "Fastest";
    s.renderScale = 0.75f;
    s.textScale = 0.85f;
    s.showFrameRate = true;
    s.keys["Jump"] = {"Q"};
    s.pads["Attack"] = {"Pad LeftShoulder"};
    s.pads["Run"] = {"Pad Start"};
  });
  // A copy, since the settings held by GameSettings are reset and loaded anew before the
  // comparison.
  const Settings written = GameSettings::Get();
  EXPECT_NE(Read().find("key.Jump = Q\n"), std::string::npos) << Read();
  Session::StartFresh();  // a new program run
  Input::Reset();
  Input::InstallDefaultBindings();
  // Comes after the default bindings are installed, so that the keys from the file replace them;
  // the other way round Jump would be back on its default.
  GameSettings::Load();
  EXPECT_EQ(GameSettings::Get(), written);
  EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(ui::TextScale(), 0.85f) << "the text size applies as the file is read";
  Input::Tap("Q");
  // A tap becomes visible to GetButtonDown at the next BeginFrame. The extra one further down ends
  // the Q press, so it cannot be mistaken for an answer to Space.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Input::BeginFrame();
  Input::Tap("Space");
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetButtonDown("Jump")) << "the old key is no longer Jump";
}

// A first start is not an error, but it is mentioned: exactly one log line, and no file until
// something is changed.
TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndWritesNothing) {
  log::Capture capture;
  GameSettings::Load();
  EXPECT_EQ(GameSettings::Get(), Settings{});
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.ini"));
  EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(SettingsFile, DamagedLinesTakeTheirDefaultsWithOneLogLineNamingThem) {
  Write(
      "musicVolume = 0.4\n"
      "effectsVolume = loud\n"
      "fullscreen = maybe\n"
      "windowSize = 5x5\n"
      "quality = Stunning\n"
      "key.Fly = G\n"
      "pad.Jump = Space\n"
      "just some words\n"
      "showFrameRate = on\n"
      "renderScale = 0.1\n"
      "textScale = huge\n"
      "textScale = 1.25\n");
  log::SetMuted(true);
  log::Capture capture;
  GameSettings::Load();
  log::SetMuted(false);
  const Settings& s = GameSettings::Get();
  EXPECT_FLOAT_EQ(s.musicVolume, 0.4f);
  EXPECT_TRUE(s.showFrameRate);
  Settings defaults;
  EXPECT_EQ(s.effectsVolume, defaults.effectsVolume);
  EXPECT_EQ(s.fullscreen, defaults.fullscreen);
  EXPECT_EQ(s.windowWidth, 0);
  EXPECT_EQ(s.quality, "Auto");
  EXPECT_EQ(s.pads, defaults.pads);
  EXPECT_EQ(s.renderScale, defaults.renderScale);
  EXPECT_FLOAT_EQ(s.textScale, 1.25f);
  // All nine faults share one line of log, which is why the names are looked for in a single text.
  ASSERT_EQ(capture.lines().size(), 1u);
  const std::string& line = capture.lines().front().text;
  for (const char* named :
       {"line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8", "line 10", "line 11"})
    EXPECT_NE(line.find(named), std::string::npos) << named << " in: " << line;
  EXPECT_EQ(line.find("line 1:"), std::string::npos);
  EXPECT_EQ(line.find("line 9"), std::string::npos);
  EXPECT_EQ(line.find("line 12"), std::string::npos);
}

TEST_F(SettingsFile, BindingsThatClashOrTakeTheGamesOwnKeysAreRefused) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"key.Jump = K\n", "K is already Special attack"},
      {"key.Attack = Escape\n", "Escape is the back key"},
      {"key.Run = W\n", "W moves the hero"},
      {"pad.Jump = Pad B\n", "B is the back button"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    // Parse works on text alone and hands its complaints back in the vector, so these cases need
    // neither a file nor a log capture.
    const Settings s = GameSettings::Parse(c.text, problems);
    // A refused binding leaves the whole table as it was by default, not with the action left
    // unbound.
    EXPECT_EQ(s.keys, DefaultKeyBindings()) << c.text;
    EXPECT_EQ(s.pads, DefaultPadBindings()) << c.text;
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.why), std::string::npos) << problems[0];
  }
  const Settings settings;
  // BindingConflict returns the reason as text, or an empty string when the input may be used.
  // Space already belongs to Jump, and an action does not clash with itself.
  EXPECT_EQ(BindingConflict(settings.keys, settings.pads, "Jump", "Space"), "") << "its own key";
  EXPECT_EQ(BindingConflict(settings.keys, settings.pads, "Jump", "Q"), "");
  EXPECT_EQ(BindingConflict(settings.keys, settings.pads, "Jump", "Pad X"), "X is already Attack");
}

TEST_F(SettingsFile, TheDefaultsAreTheGamesOwnBindings) {
  // The engine's and the HUD's defaults, against the table the settings reset to.
  const Settings defaults;
  ApplyBindings(defaults.keys, defaults.pads);
  Input::Reset();
  for (const BindableAction& a : BindableActions()) {
    const auto* bound = Input::Binding(a.name);
    ASSERT_NE(bound, nullptr) << a.name;
    // Keys first, then pads. The vectors are compared in order, so a table with the same inputs in
    // another order fails.
    std::vector<std::string> expected = a.keys;
    expected.insert(expected.end(), a.pads.begin(), a.pads.end());
    EXPECT_EQ(*bound, expected) << a.name;
  }
  Input::InstallDefaultBindings();
  for (const char* engine : {"Run", "Jump", "Switch"}) {
    const BindableAction* a = FindBindableAction(engine);
    std::vector<std::string> expected = a->keys;
    expected.insert(expected.end(), a->pads.begin(), a->pads.end());
    EXPECT_EQ(*Input::Binding(engine), expected) << engine << " differs from the engine's default";
  }
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenLeavesTheSettingsInForceAndSaysSo) {
  // Loading with a path also makes it the place where Change writes. It is done before the
  // blocking file exists, so the load meets nothing but a missing file.
  GameSettings::Load((dir / "no-such-folder-file" / "x").string());
  std::ofstream(dir / "no-such-folder-file") << "a file where the folder should be";
  log::SetMuted(true);
  log::Capture capture;
  GameSettings::Change([](Settings& s) { s.musicVolume = 0.5f; });
  log::SetMuted(false);
  EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.5f);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot write the settings file"));
}

TEST_F(SettingsFile, AWindowSizeIsReadWithItsRange) {
  struct Case {
    const char* text;
    int width, height;  // 0 x 0: refused, the default holds
  };
  // The refused negative width is 800 - 4294967296, which cut to 32 bits would become 800 and pass
  // for the first case. The accepted ones also show that a capital X may separate the sides.
  const Case cases[] = {
      {"800x600", 800, 600},
      {"16X16384", 16, 16384},
      {"4294967312x4294967396", 0, 0},  // a side beyond int, which wraps to 16x100 in a scanf
      {"-4294966496x600", 0, 0},
      {"800x-600", 0, 0},
      {"800x600px", 0, 0},
      {"800 x 600", 0, 0},
  };
  log::SetMuted(true);
  for (const Case& c : cases) {
    Write(std::string("windowSize = ") + c.text + "\n");
    // Each load must start again from the defaults: the case after 16X16384 expects 0 x 0, not the
    // size read before it.
    GameSettings::Load();
    EXPECT_EQ(GameSettings::Get().windowWidth, c.width) << c.text;
    EXPECT_EQ(GameSettings::Get().windowHeight, c.height) << c.text;
  }
  log::SetMuted(false);
}

TEST_F(SettingsFile, StaleTemporaryFilesGoAtLoadButALiveWritersStays) {
  // One temporary name has no process number and the other has one above what Linux hands out, so
  // neither can belong to a running writer.
  const std::filesystem::path stale[] = {dir / "settings.ini.tmp", dir / "settings.ini.tmp-999999999"};
  // The parent is a process other than this one that is sure to be running, which makes its number
  // a fitting live writer.
  const std::filesystem::path live = dir / ("settings.ini.tmp-" + std::to_string(::getppid()));
  for (const auto& f : stale) std::ofstream(f) << "fullscreen = tr";
  std::ofstream(live) << "being written";
  // Shares its beginning with the temporary names, so a cleanup going by the bare prefix would
  // delete it.
  std::ofstream(dir / "settings.ini.tmpl") << "not ours";
  GameSettings::Load();
  for (const auto& f : stale) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  EXPECT_TRUE(std::filesystem::exists(live)) << "the parent process still runs";
  EXPECT_TRUE(std::filesystem::exists(dir / "settings.ini.tmpl"));
}

// Opening a fifo to read waits for a writer, and /dev/zero has no end, so a loader that simply
// opened and read its path would hang here instead of failing.
TEST_F(SettingsFile, SomethingThatIsNotARegularFileIsRefusedAtOnce) {
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  log::SetMuted(true);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.string()}) {
    const Expected<void> loaded = GameSettings::Load(path);
    ASSERT_FALSE(loaded) << path;
    EXPECT_NE(loaded.error().find("not a regular file"), std::string::npos) << loaded.error();
    EXPECT_EQ(GameSettings::Get(), Settings{}) << path;
  }
  log::SetMuted(false);
  EXPECT_TRUE(GameSettings::Load()) << "no file at all is the normal first start";
}

}  // namespace
}  // namespace bf::game
