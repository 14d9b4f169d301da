#pragma once
// The player's settings that are not progress: volumes, the window, the quality level, the render
// scale, the text size, the frame-rate counter and the controls. They live in a file of their own, apart from
// the save file (settings.ini in the config folder unless --settings names another), one "name = value" a
// line, so a person can read and edit it; the save file never holds them and is never touched here.
//
// Other parts of the game read the settings through Get() and hear of changes through
// AddListener (the sound manager: musicVolume() and effectsVolume(), 0..1, to multiply into its
// music and effects sources).
#include "bf/base/expected.h"
#include "bf/core/session.h"
#include "settings/key_bindings.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bf::game {

struct Settings {
  float musicVolume = 1.f;    // 0..1
  float effectsVolume = 1.f;  // 0..1
  bool fullscreen = false;
  int windowWidth = 0;  // the window's last size; 0 x 0: the command line's or the default size
  int windowHeight = 0;
  std::string quality = "Auto";  // "Auto" (the device decides) or a quality level's name
  float renderScale = 1.f;       // the 3D view's resolution per side, 0.25..2 (the menu: 50, 75, 100 %)
  float textScale = 1.f;         // every text's size, 0.5..2 (the menu: Small 0.85, Normal 1, Large 1.25)
  bool showFrameRate = false;
  // The level's own track in levels and the menu's in the menus, instead of the one track chosen at
  // start that plays through everything.
  bool levelMusic = false;
  // The texts' language: "system" (the environment's, bf/core/catalogue.h) or a language code such as
  // "de"; one without a catalogue falls back to the system's. Read at start-up.
  std::string language = "system";
  BindingTable keys = DefaultKeyBindings();
  BindingTable pads = DefaultPadBindings();

  bool operator==(const Settings&) const = default;
};

// The steps of the settings menu.
inline constexpr float kRenderScales[] = {0.5f, 0.75f, 1.f};
struct TextSize {
  const char* name;
  float scale;
};
inline constexpr TextSize kTextSizes[] = {{"Small", 0.85f}, {"Normal", 1.f}, {"Large", 1.25f}};

class GameSettings {
 public:
  static const Settings& Get() { return Kept().current; }
  static float musicVolume() { return Kept().current.musicVolume; }
  static float effectsVolume() { return Kept().current.effectsVolume; }

  // Changes the settings through `edit`; when anything changed, applies the controls and the
  // quality level, writes the file and tells the listeners. Main thread only.
  static void Change(const std::function<void(Settings&)>& edit);
  // Back to the defaults, keeping the window's size (the reset of the settings menu).
  static void ResetToDefaults();

  // Calls `fn` with the new settings after every change, until RemoveListener with the id.
  static int AddListener(std::function<void(const Settings&)> fn);
  static void RemoveListener(int id);

  // Reads `path` (empty: settings.ini in the config folder) and applies it. A missing file gives
  // the defaults; a damaged one keeps what reads well and says what did not in one log line. Something
  // that is not a regular file of at most 1 MB (a FIFO, a device, a folder) is not read: the
  // defaults hold and the error says why. A stale temporary file beside it is removed.
  static Expected<void> Load(const std::string& path = {});
  // Where Save writes before renaming: "<file>.tmp-PID", one per process.
  static std::string TemporaryPath();
  // Writes the file atomically; false (with a warning) when it cannot.
  static bool Save();
  static std::string path();

  // The file's text, and its reading: problems are "line N: what is wrong" texts.
  static std::string Serialise(const Settings& s);
  static Settings Parse(std::string_view text, std::vector<std::string>& problems);

  // The "settings" object of the state file.
  static void WriteState(nlohmann::json& state);
  // Applies the controls, the quality level and the text size again (after the engine reloaded its levels).
  static void Apply();

 private:
  // The settings in force and their file, kept by the session.
  struct InForce {
    Settings current;
    std::string path;
  };
  static InForce& Kept() { return Session::Get<InForce>(); }
};

}  // namespace bf::game
