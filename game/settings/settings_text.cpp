/*
 * Turns settings into the text of settings.ini and back, and copies the current settings into the
 * state file's JSON. Parse starts from default settings and replaces a value only after the whole
 * of its line has been accepted, so a bad line costs one setting and adds one message to
 * `problems`. The small parsers in the unnamed namespace judge single values and report failure by
 * returning false. Bindings are judged twice: line by line for their kind, then all together for
 * conflicts once the text is read. Serialise and Parse must agree on names, ranges and the word
 * "default", or a saved value is lost on the next read.
 */
#include "settings/game_settings.h"
#include "settings/quality_names.h"

#include "bf/base/parse_number.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

// The settings file's text: what Save writes and Load reads, and the settings in the state file.
// It needs no engine facility beyond the input names, so that the fuzz target reads it alone.
namespace bf::game {

namespace {

// Strips spaces, tabs and carriage returns, so a file with Windows line ends reads the same. Text
// made only of these gives an empty string.
std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// The separator goes in front of an item once `out` holds something, so there is no trailing
// comma. An empty list gives an empty string, which Split turns back into an empty list.
std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// Empty items are dropped: "W,, Up," gives "W" and "Up".
std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  // `start` may equal the size, as after a trailing comma, and substr still accepts that. The last
  // item sets `comma` to the size, so the next `start` is one past it and the loop ends.
  while (start <= s.size()) {
    const size_t comma = std::min(s.find(',', start), s.size());
    if (std::string item = Trim(s.substr(start, comma - start)); !item.empty()) out.push_back(item);
    start = comma + 1;
  }
  return out;
}

// Matches exact lower-case words only, and leaves `out` untouched for anything else.
bool ParseBool(const std::string& v, bool& out) {
  if (v == "true" || v == "on" || v == "yes") return out = true, true;
  if (v == "false" || v == "off" || v == "no") return out = false, true;
  return false;
}

bool ParseFloat(const std::string& v, float& out) {
  const char* b = v.data();
  auto [p, ec] = bf::ParseNumber(b, b + v.size(), out);
  // The number must use up the whole text, so "0.5x" fails. Infinity and NaN are refused here
  // because a NaN would pass the callers' range checks: both `f < lo` and `f > hi` are false for
  // it.
  return ec == std::errc() && p == b + v.size() && std::isfinite(out);
}

// One side of a size: digits only, 16..16384 (no sign, no spaces, no overflow into a small number).
bool ParseSide(std::string_view v, int& out) {
  int side = 0;
  // A value too large for an int comes back as an error in `ec` rather than wrapped round, and `p`
  // stops at the first character that is no digit, so "1080p" is refused by the end check.
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), side);
  if (v.empty() || v.front() == '-' || ec != std::errc() || p != v.data() + v.size()) return false;
  if (side < 16 || side > 16384) return false;
  out = side;
  return true;
}

// "WxH", each side 16..16384, or "default" for none.
bool ParseSize(const std::string& v, int& w, int& h) {
  // Zero by zero stands for no chosen size. Serialise tests for a width above 0 and writes
  // "default" otherwise, so the pair survives a save and a load.
  if (v == "default") return w = h = 0, true;
  // Splits at the first x only: "1920x1080" gives 1920 and 1080, while "1920x1080x2" leaves
  // "1080x2" as the second side, which ParseSide refuses.
  const size_t x = v.find_first_of("xX");
  if (x == std::string::npos) return false;
  int width = 0, height = 0;
  if (!ParseSide(std::string_view(v).substr(0, x), width) ||
      !ParseSide(std::string_view(v).substr(x + 1), height))
    return false;
  // Written only when both sides are good, so a failed call never leaves half a size behind.
  w = width;
  h = height;
  return true;
}

}  // namespace

// Floats are written with the fewest digits that read back as the same float, so saving and
// loading again does not make them drift.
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
  out << "levelMusic = " << (s.levelMusic ? "true" : "false") << "\n";
  out << "language = " << s.language << "\n";
  out << "# Controls: keyboard keys and pad buttons by their names, several separated by commas.\n";
  // Every bindable action gets both lines, even with nothing bound. Parse reads an empty value as
  // an empty list, so an action the player has cleared stays cleared instead of regaining its
  // default.
  for (const BindableAction& a : BindableActions()) {
    auto keys = s.keys.find(a.name);
    auto pads = s.pads.find(a.name);
    out << "key." << a.name << " = " << (keys != s.keys.end() ? Join(keys->second) : "") << "\n";
    out << "pad." << a.name << " = " << (pads != s.pads.end() ? Join(pads->second) : "") << "\n";
  }
  return out.str();
}

// Never fails as a whole: the result is always a complete Settings. When a name appears twice the
// later good line wins, and a later bad one leaves the earlier value in place.
Settings GameSettings::Parse(std::string_view text, std::vector<std::string>& problems) {
  Settings s;
  std::istringstream in{std::string(text)};
  std::string raw;
  int line = 0;
  auto problem = [&](const std::string& what) { problems.push_back(fmt::format("line {}: {}", line, what)); };
  while (std::getline(in, raw)) {
    ++line;
    const std::string l = Trim(raw);
    // A '#' starts a comment only at the beginning of a line. In "fullscreen = on # note" the
    // value is "on # note", which is refused.
    if (l.empty() || l[0] == '#') continue;
    // Only the first '=' divides the line, so a value may itself contain one.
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
      // Both ends are allowed. The render scale may go down to 0.25, the text scale only to 0.5.
      const float lo = render ? 0.25f : 0.5f, hi = 2.f;
      if (!ParseFloat(value, f) || f < lo || f > hi) {
        problem(fmt::format("{} '{}' is not a scale from {} to {}", name, value, lo, hi));
        continue;
      }
      (render ? s.renderScale : s.textScale) = f;
    } else if (name == "fullscreen" || name == "showFrameRate" || name == "levelMusic") {
      if (!ParseBool(value, b)) {
        problem(fmt::format("{} '{}' is neither true nor false", name, value));
        continue;
      }
      (name == "fullscreen" ? s.fullscreen : name == "showFrameRate" ? s.showFrameRate : s.levelMusic) = b;
    } else if (name == "language") {
      // "system" or a language code: letters, then an optional "_" and region ("pt_BR").
      const bool code = !value.empty() && value.size() <= 16 &&
                        std::all_of(value.begin(), value.end(),
                                    [](unsigned char c) { return std::isalpha(c) || c == '_'; });
      // Only the shape is checked, not whether such a language exists. "pt-BR" fails because of
      // its hyphen.
      if (!code) {
        problem(fmt::format("language '{}' is neither system nor a language code such as de", value));
        continue;
      }
      s.language = value;
    } else if (name == "windowSize") {
      int w = 0, h = 0;
      if (!ParseSize(value, w, h)) {
        problem(fmt::format("windowSize '{}' is not WxH (16 to 16384 each) or default", value));
        continue;
      }
      s.windowWidth = w;
      s.windowHeight = h;
    } else if (name == "quality") {
      // "Auto" is accepted here because it is a choice of its own, beside the names
      // IsQualityLevelName is asked about.
      if (value != "Auto" && !IsQualityLevelName(value)) {
        problem(fmt::format("quality '{}' is not Auto or a quality level", value));
        continue;
      }
      s.quality = value;
    } else if (name.rfind("key.", 0) == 0 || name.rfind("pad.", 0) == 0) {
      // Both prefixes are four characters long, so the first letter tells them apart and the
      // action's name starts at index 4.
      const bool pad = name[0] == 'p';
      const std::string action = name.substr(4);
      if (!FindBindableAction(action)) {
        problem(fmt::format("'{}' is no action that can be bound", action));
        continue;
      }
      std::vector<std::string> inputs = Split(value);
      // One input of the wrong kind refuses the whole line, and the action keeps the inputs it
      // had. A pad button is wrong on a "key." line, and anything else is wrong on a "pad." line.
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
          // The message is built first because `action` refers into the maps replaced below.
          // Returning straight after is needed too, since the loops still hold iterators into the
          // old maps. Both maps are reset together, while the other settings keep what was read.
          // This check waits for the end of the text because a binding from the file can also
          // clash with the default of an action the file leaves out.
          problems.push_back(fmt::format("{} for {}: the controls are back to their defaults", why, action));
          s.keys = DefaultKeyBindings();
          s.pads = DefaultPadBindings();
          return s;
        }
  return s;
}

namespace {
// The number a float setting is written as in settings.ini ("0.3"), as the JSON number closest to it:
// the float itself would come out as 0.30000001192092896.
double AsWritten(float value) {
  // The shortest text for the float 0.3 is "0.3", and reading that as a double gives the double
  // nearest to 0.3.
  const std::string text = fmt::format("{}", value);
  double exact = value;
  bf::ParseNumber(text.data(), text.data() + text.size(), exact);
  return exact;
}
}  // namespace

void GameSettings::WriteState(nlohmann::json& state) {
  const Settings& s = Kept().current;
  // Created as objects so that empty maps appear as {} and not as null.
  nlohmann::json keys = nlohmann::json::object(), pads = nlohmann::json::object();
  for (const auto& [action, inputs] : s.keys) keys[action] = Join(inputs);
  for (const auto& [action, inputs] : s.pads) pads[action] = Join(inputs);
  // Replaces any earlier "settings" entry whole. The window size and the joined bindings take the
  // same text form as in settings.ini, so the two can be compared directly.
  state["settings"] = {{"musicVolume", AsWritten(s.musicVolume)},
                       {"effectsVolume", AsWritten(s.effectsVolume)},
                       {"fullscreen", s.fullscreen},
                       {"windowSize", s.windowWidth > 0 ? fmt::format("{}x{}", s.windowWidth, s.windowHeight)
                                                        : std::string("default")},
                       {"quality", s.quality},
                       {"renderScale", AsWritten(s.renderScale)},
                       {"textScale", AsWritten(s.textScale)},
                       {"showFrameRate", s.showFrameRate},
                       {"levelMusic", s.levelMusic},
                       {"language", s.language},
                       {"keys", keys},
                       {"pads", pads}};
}

}  // namespace bf::game
