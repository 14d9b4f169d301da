/*
 * Keeps the settings in force for the session and carries them between memory, the settings file
 * and the engine. Load picks the file, which later saves then use, and applies what it read
 * without telling the listeners. Change is the path for edits while the game runs: it clamps,
 * compares, applies, saves and then notifies, in that order.
 */
#include "settings/game_settings.h"

#include "settings/quality_names.h"

#include "bf/base/input_file.h"
#include "bf/base/log.h"
#include "bf/base/parse_number.h"
#include "bf/core/application.h"
#include "bf/core/data_folder_lock.h"
#include "bf/core/session.h"
#include "bf/core/storage.h"
#include "bf/graphics/quality_settings.h"
#include "bf/ui/text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bf::game {

namespace {

struct Listener {
  int id;
  std::function<void(const Settings&)> fn;
};
// Who hears of a change, for the session.
struct Listening {
  std::vector<Listener> listeners;
  // Ids start at 1 and only grow within a session, so 0 never names a listener and a removed id is
  // not handed out again.
  int nextListener = 1;
};
std::vector<Listener>& Listeners() {
  return Session::Get<Listening>().listeners;
}

// The largest settings file read: a real one is a few kilobytes.
constexpr size_t kMaxSettingsBytes = 1u << 20;

}  // namespace

bool IsQualityLevelName(std::string_view name) {
  return QualitySettings::IndexOf(std::string(name)) >= 0;
}

std::string GameSettings::path() {
  if (!Kept().path.empty()) return Kept().path;
  return (std::filesystem::path(Application::configPath()) / "settings.ini").string();
}

Expected<void> GameSettings::Load(const std::string& file) {
  // Stored first, because path() on the next line reads it; an empty name selects the default
  // file.
  Kept().path = file;
  const std::string where = path();
  Expected<void> result;
  // A run killed between writing the temporary file and renaming it leaves it behind; the settings
  // file itself is whole. Only the owner of the data folder tidies it.
  if (DataFolderLock::writeRefusal().empty())
    for (const std::string& stale : RemoveStaleTemporaryFiles(where))
      log::Info("removed a stale temporary settings file {}", stale);
  // The defaults go in before the file is looked at, so a missing or unreadable file needs no
  // further handling.
  Kept().current = Settings{};
  if (InputFileMissing(where)) {
    log::Info("settings: no file at {}; the defaults hold", where);
  } else if (Expected<std::string> text = ReadInputFile(where, kMaxSettingsBytes); !text) {
    log::Warning("settings: {}; the defaults hold", text.error());
    // Only an unreadable file is returned as an error; a missing one or one with bad lines still
    // counts as success.
    result = Unexpected(text.error());
  } else {
    std::vector<std::string> problems;
    Kept().current = Parse(*text, problems);
    if (!problems.empty()) {
      std::string all;
      for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
      log::Warning("settings file {}: {}; those take their defaults", where, all);
    }
  }
  Apply();
  return result;
}

std::string GameSettings::TemporaryPath() {
  return TemporaryFileFor(path());
}

bool GameSettings::Save() {
  const std::filesystem::path target(path());
  std::error_code ec;
  if (const std::string& refusal = DataFolderLock::writeRefusal(); !refusal.empty()) {
    log::Info("the settings are not written: {}", refusal);
    return false;
  }
  // A failure here is not checked, as the write below then fails and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // A temporary file renamed over the old one: a crash mid-write never leaves half a file.
  if (const Expected<void> written = storage::WriteFileAtomically(target.string(), Serialise(Kept().current));
      !written) {
    log::Warning("cannot write the settings file {}", written.error());
    return false;
  }
  return true;
}

void GameSettings::Apply() {
  ApplyBindings(Kept().current.keys, Kept().current.pads);
  ui::SetTextScale(Kept().current.textScale);
  // "Auto" and unknown names leave the engine's present level in place.
  if (Kept().current.quality != "Auto")
    if (const int level = QualitySettings::IndexOf(Kept().current.quality); level >= 0)
      QualitySettings::SetQualityLevel(level, true);
}

void GameSettings::Change(const std::function<void(Settings&)>& edit) {
  Settings next = Kept().current;
  edit(next);
  next.musicVolume = std::clamp(next.musicVolume, 0.f, 1.f);
  next.effectsVolume = std::clamp(next.effectsVolume, 0.f, 1.f);
  next.renderScale = std::clamp(next.renderScale, 0.25f, 2.f);
  next.textScale = std::clamp(next.textScale, 0.5f, 2.f);
  // Compared after clamping: a musicVolume of 1.2 asked for when it is already 1 becomes 1, so
  // nothing is applied, written or announced.
  if (next == Kept().current) return;
  Kept().current = std::move(next);
  Apply();
  // If the write fails, the new settings still hold for the session and the listeners still hear
  // of them.
  Save();
  // A copy: a listener may add or remove listeners.
  const std::vector<Listener> listeners = Listeners();
  // A listener removed during this loop is still called once from the copy, and an added one waits
  // for the next change.
  for (const Listener& l : listeners) l.fn(Kept().current);
}

void GameSettings::ResetToDefaults() {
  // Going through Change means a reset is saved and announced like any edit.
  Change([](Settings& s) {
    Settings defaults;
    defaults.windowWidth = s.windowWidth;
    defaults.windowHeight = s.windowHeight;
    s = defaults;
  });
}

int GameSettings::AddListener(std::function<void(const Settings&)> fn) {
  const int id = Session::Get<Listening>().nextListener++;
  Listeners().push_back({id, std::move(fn)});
  return id;
}

void GameSettings::RemoveListener(int id) {
  std::erase_if(Listeners(), [id](const Listener& l) { return l.id == id; });
}

}  // namespace bf::game
