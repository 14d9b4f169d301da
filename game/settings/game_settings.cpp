#include "settings/game_settings.h"

#include "bf/base/input_file.h"
#include "bf/core/application.h"
#include "bf/core/data_folder_lock.h"
#include "bf/core/log.h"
#include "bf/graphics/quality_settings.h"
#include "bf/ui/text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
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
std::vector<Listener>& Listeners() {
  static std::vector<Listener> listeners;
  return listeners;
}
int nextListener = 1;

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
  return out;
}

std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    const size_t comma = std::min(s.find(',', start), s.size());
    if (std::string item = Trim(s.substr(start, comma - start)); !item.empty()) out.push_back(item);
    start = comma + 1;
  }
  return out;
}

bool ParseBool(const std::string& v, bool& out) {
  if (v == "true" || v == "on" || v == "yes") return out = true, true;
  if (v == "false" || v == "off" || v == "no") return out = false, true;
  return false;
}

bool ParseFloat(const std::string& v, float& out) {
  const char* b = v.data();
  auto [p, ec] = std::from_chars(b, b + v.size(), out);
  return ec == std::errc() && p == b + v.size() && std::isfinite(out);
}

// One side of a size: digits only, 16..16384 (no sign, no spaces, no overflow into a small number).
bool ParseSide(std::string_view v, int& out) {
  int side = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), side);
  if (v.empty() || v.front() == '-' || ec != std::errc() || p != v.data() + v.size()) return false;
  if (side < 16 || side > 16384) return false;
  out = side;
  return true;
}

// "WxH", each side 16..16384, or "default" for none.
bool ParseSize(const std::string& v, int& w, int& h) {
  if (v == "default") return w = h = 0, true;
  const size_t x = v.find_first_of("xX");
  if (x == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ParseSide(std::string_view(v).substr(0, x), width) ||
      !ParseSide(std::string_view(v).substr(x + 1), height))
    return false;
  w = width;
  h = height;
  return true;
}

// The largest settings file read: a real one is a few kilobytes.
constexpr size_t kMaxSettingsBytes = 1u << 20;

// Removes "<file>.tmp" and "<file>.tmp-PID" of processes that no longer run.
void RemoveStaleTemporaries(const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path target(file);
  const std::string prefix = target.filename().string() + ".tmp";
  std::error_code ec;
  for (const auto& entry :
       fs::directory_iterator(target.has_parent_path() ? target.parent_path() : ".", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
    if (name.size() > prefix.size()) {
      long pid = 0;
      const char* first = name.data() + prefix.size() + 1;
      const char* last = name.data() + name.size();
      auto [p, error] = std::from_chars(first, last, pid);
      if (name[prefix.size()] != '-' || error != std::errc() || p != last || pid <= 0) continue;
      // Another process's temporary is its write in progress while that process runs.
      if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    }
    fs::remove(entry.path(), ec);
    log::Info("removed a stale temporary settings file {}", entry.path().string());
  }
}

}  // namespace

std::string GameSettings::path() {
  if (!path_.empty()) return path_;
  return (std::filesystem::path(Application::persistentDataPath()) / "settings.ini").string();
}

std::string GameSettings::Serialise(const Settings& s) {
  std::ostringstream out;
  out << "# Brindlefrost settings: one \"name = value\" a line. A line that is missing or does not\n"
         "# read well takes its default. Progress is kept in PlayerPrefs.txt, not here.\n";
  out << fmt::format("musicVolume = {}\n", s.musicVolume);
  out << fmt::format("effectsVolume = {}\n", s.effectsVolume);
  out << "fullscreen = " << (s.fullscreen ? "true" : "false") << "\n";
  out << "windowSize = "
      << (s.windowWidth > 0 ? fmt::format("{}x{}", s.windowWidth, s.windowHeight) : std::string("default"))
      << "\n";
  out << "quality = " << s.quality << "\n";
  out << fmt::format("renderScale = {}\n", s.renderScale);
  out << fmt::format("textScale = {}\n", s.textScale);
  out << "showFrameRate = " << (s.showFrameRate ? "true" : "false") << "\n";
  out << "# Controls: keyboard keys and pad buttons by their names, several separated by commas.\n";
  for (const BindableAction& a : BindableActions()) {
    auto keys = s.keys.find(a.name);
    auto pads = s.pads.find(a.name);
    out << "key." << a.name << " = " << (keys != s.keys.end() ? Join(keys->second) : "") << "\n";
    out << "pad." << a.name << " = " << (pads != s.pads.end() ? Join(pads->second) : "") << "\n";
  }
  return out.str();
}

Settings GameSettings::Parse(std::string_view text, std::vector<std::string>& problems) {
  Settings s;
  std::istringstream in{std::string(text)};
  std::string raw;
  int line = 0;
  auto problem = [&](const std::string& what) { problems.push_back(fmt::format("line {}: {}", line, what)); };
  while (std::getline(in, raw)) {
    ++line;
    const std::string l = Trim(raw);
    if (l.empty() || l[0] == '#') continue;
    const auto eq = l.find('=');
    if (eq == std::string::npos) {
      problem(fmt::format("'{}' has no '='", l));
      continue;
    }
    const std::string name = Trim(std::string_view(l).substr(0, eq));
    const std::string value = Trim(std::string_view(l).substr(eq + 1));
    float f = 0.f;
    bool b = false;
    if (name == "musicVolume" || name == "effectsVolume") {
      if (!ParseFloat(value, f) || f < 0.f || f > 1.f) {
        problem(fmt::format("{} '{}' is not a volume from 0 to 1", name, value));
        continue;
      }
      (name == "musicVolume" ? s.musicVolume : s.effectsVolume) = f;
    } else if (name == "renderScale" || name == "textScale") {
      const bool render = name == "renderScale";
      const float lo = render ? 0.25f : 0.5f, hi = 2.f;
      if (!ParseFloat(value, f) || f < lo || f > hi) {
        problem(fmt::format("{} '{}' is not a scale from {} to {}", name, value, lo, hi));
        continue;
      }
      (render ? s.renderScale : s.textScale) = f;
    } else if (name == "fullscreen" || name == "showFrameRate") {
      if (!ParseBool(value, b)) {
        problem(fmt::format("{} '{}' is neither true nor false", name, value));
        continue;
      }
      (name == "fullscreen" ? s.fullscreen : s.showFrameRate) = b;
    } else if (name == "windowSize") {
      int w = 0, h = 0;
      if (!ParseSize(value, w, h)) {
        problem(fmt::format("windowSize '{}' is not WxH (16 to 16384 each) or default", value));
        continue;
      }
      s.windowWidth = w;
      s.windowHeight = h;
    } else if (name == "quality") {
      if (value != "Auto" && QualitySettings::IndexOf(value) < 0) {
        problem(fmt::format("quality '{}' is not Auto or a quality level", value));
        continue;
      }
      s.quality = value;
    } else if (name.rfind("key.", 0) == 0 || name.rfind("pad.", 0) == 0) {
      const bool pad = name[0] == 'p';
      const std::string action = name.substr(4);
      if (!FindBindableAction(action)) {
        problem(fmt::format("'{}' is no action that can be bound", action));
        continue;
      }
      std::vector<std::string> inputs = Split(value);
      const auto wrongKind = std::find_if(inputs.begin(), inputs.end(),
                                          [pad](const std::string& i) { return IsPadButton(i) != pad; });
      if (wrongKind != inputs.end()) {
        problem(fmt::format("'{}' is not a {}", *wrongKind, pad ? "pad button" : "keyboard key"));
        continue;
      }
      (pad ? s.pads : s.keys)[action] = std::move(inputs);
    } else {
      problem(fmt::format("'{}' is no setting", name));
    }
  }
  // One input for two actions, or a key the game keeps: the controls go back to the defaults.
  for (const auto* table : {&s.keys, &s.pads})
    for (const auto& [action, inputs] : *table)
      for (const std::string& input : inputs)
        if (std::string why = BindingConflict(s.keys, s.pads, action, input); !why.empty()) {
          problems.push_back(fmt::format("{} for {}: the controls are back to their defaults", why, action));
          s.keys = DefaultKeyBindings();
          s.pads = DefaultPadBindings();
          return s;
        }
  return s;
}

Expected<void> GameSettings::Load(const std::string& file) {
  path_ = file;
  const std::string where = path();
  Expected<void> result;
  // A run killed between writing the temporary file and renaming it leaves it behind; the settings
  // file itself is whole. Only the owner of the data folder tidies it.
  if (DataFolderLock::writeRefusal().empty()) RemoveStaleTemporaries(where);
  current_ = Settings{};
  if (InputFileMissing(where)) {
    log::Info("settings: no file at {}; the defaults hold", where);
  } else if (Expected<std::string> text = ReadInputFile(where, kMaxSettingsBytes); !text) {
    log::Warning("settings: {}; the defaults hold", text.error());
    result = Unexpected(text.error());
  } else {
    std::vector<std::string> problems;
    current_ = Parse(*text, problems);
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
  return fmt::format("{}.tmp-{}", path(), ::getpid());
}

bool GameSettings::Save() {
  const std::filesystem::path target(path());
  std::error_code ec;
  if (const std::string& refusal = DataFolderLock::writeRefusal(); !refusal.empty()) {
    log::Info("the settings are not written: {}", refusal);
    return false;
  }
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // A temporary file of this process renamed over the old one: a crash mid-write never leaves half
  // a file, and two processes never write into one temporary.
  const std::string tmp = TemporaryPath();
  const std::string text = Serialise(current_);
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    log::Warning("cannot write the settings file {}: {}", tmp, std::strerror(errno));
    return false;
  }
  const bool wrote = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                     fsync(fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed || std::rename(tmp.c_str(), target.c_str()) != 0) {
    log::Warning("cannot write the settings file {}: {}", target.string(), std::strerror(errno));
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

void GameSettings::Apply() {
  ApplyBindings(current_.keys, current_.pads);
  ui::SetTextScale(current_.textScale);
  if (current_.quality != "Auto")
    if (const int level = QualitySettings::IndexOf(current_.quality); level >= 0)
      QualitySettings::SetQualityLevel(level, true);
}

void GameSettings::Change(const std::function<void(Settings&)>& edit) {
  Settings next = current_;
  edit(next);
  next.musicVolume = std::clamp(next.musicVolume, 0.f, 1.f);
  next.effectsVolume = std::clamp(next.effectsVolume, 0.f, 1.f);
  next.renderScale = std::clamp(next.renderScale, 0.25f, 2.f);
  next.textScale = std::clamp(next.textScale, 0.5f, 2.f);
  if (next == current_) return;
  current_ = std::move(next);
  Apply();
  Save();
  // A copy: a listener may add or remove listeners.
  const std::vector<Listener> listeners = Listeners();
  for (const Listener& l : listeners) l.fn(current_);
}

void GameSettings::ResetToDefaults() {
  Change([](Settings& s) {
    Settings defaults;
    defaults.windowWidth = s.windowWidth;
    defaults.windowHeight = s.windowHeight;
    s = defaults;
  });
}

int GameSettings::AddListener(std::function<void(const Settings&)> fn) {
  const int id = nextListener++;
  Listeners().push_back({id, std::move(fn)});
  return id;
}

void GameSettings::RemoveListener(int id) {
  std::erase_if(Listeners(), [id](const Listener& l) { return l.id == id; });
}

void GameSettings::WriteState(nlohmann::json& state) {
  const Settings& s = current_;
  nlohmann::json keys = nlohmann::json::object(), pads = nlohmann::json::object();
  for (const auto& [action, inputs] : s.keys) keys[action] = Join(inputs);
  for (const auto& [action, inputs] : s.pads) pads[action] = Join(inputs);
  state["settings"] = {{"musicVolume", s.musicVolume},
                       {"effectsVolume", s.effectsVolume},
                       {"fullscreen", s.fullscreen},
                       {"windowSize", s.windowWidth > 0 ? fmt::format("{}x{}", s.windowWidth, s.windowHeight)
                                                        : std::string("default")},
                       {"quality", s.quality},
                       {"renderScale", s.renderScale},
                       {"textScale", s.textScale},
                       {"showFrameRate", s.showFrameRate},
                       {"keys", keys},
                       {"pads", pads}};
}

void GameSettings::Reset() {
  current_ = Settings{};
  ui::SetTextScale(1.f);
  path_.clear();
  Listeners().clear();
}

}  // namespace bf::game
