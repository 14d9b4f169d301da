/*
 * Turns a text of commands into checked records and plays them against the running game.
 * ParseScript gives nothing if one line is bad, so the runner can rely on argument counts and
 * number ranges. ScriptRunner::Step hands commands to Run until one has to wait; next_ marks the
 * place, and waiting_ with the two start values tells how long the current command has waited.
 * User interface, focus and output work goes through the hooks, and a failed command ends the
 * script and asks the application to quit.
 */
#include "script.h"

#include "bf/base/log.h"
#include "bf/base/parse_number.h"
#include "bf/core/application.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/input/input.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>

namespace bf::app {
namespace {

// How many numbers each verb takes, and how many of them are optional (a trailing timeout).
struct VerbShape {
  int words;     // leading word arguments (ids, names, files)
  int numbers;   // required numbers after them
  int optional;  // optional trailing numbers
};
// A verb needs both an entry here and a branch in ScriptRunner::Run. The shape {1, 0, 1} of
// wait-tag means one word, then perhaps a timeout.
const std::map<std::string, VerbShape> kVerbs = {
    {"wait", {0, 1, 0}},       {"wait-frames", {0, 1, 0}}, {"wait-scene", {0, 1, 1}},
    {"wait-tag", {1, 0, 1}},   {"wait-no-tag", {1, 0, 1}}, {"press", {1, 0, 0}},
    {"key", {1, 0, 0}},        {"hold", {1, 1, 0}},        {"joystick", {0, 2, 0}},
    {"quit", {0, 0, 0}},       {"tap", {0, 2, 0}},         {"swipe", {0, 5, 0}},
    {"screenshot", {1, 0, 0}}, {"bot", {1, 0, 0}},         {"focus", {1, 0, 0}},
    {"state", {1, 0, 0}}};

enum class NumberText { Ok, NotANumber, OutOfRange };

NumberText ParseNumber(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto [p, ec] = bf::ParseNumber(b, e, out);
  // Checked before the range, so a number with trailing characters is reported as not a number,
  // however large it is.
  if (p != e) return NumberText::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberText::OutOfRange;
  return ec == std::errc() && std::isfinite(out) ? NumberText::Ok : NumberText::NotANumber;
}

// Verbs whose numbers go to the game as floats (pixels, stick axes, seconds of a drag).
bool TakesFloats(const std::string& verb) {
  return verb == "tap" || verb == "swipe" || verb == "joystick";
}

// A float holds the number: it neither overflows nor shrinks to nothing (0 itself is fine).
bool FitsFloat(double v) {
  // The lower limit is the smallest normal float, so 1e-50 is refused just as 1e39 is.
  const double a = std::fabs(v);
  return a == 0.0 || (a >= std::numeric_limits<float>::min() && a <= std::numeric_limits<float>::max());
}

// The largest frame count or build index a script may name: far beyond any real run, and every
// value up to it converts to the integer types the runner compares with.
constexpr double kLargestWholeNumber = std::numeric_limits<int32_t>::max();

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName,
                                                      std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Cuts at the first #, even inside a word; without one, find gives npos and the whole line
    // stays. The uncut line is kept for messages.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    // Returns nullopt, so that one return statement both sets the message and ends the parse.
    auto fail = [&](const std::string& why) {
      error = fmt::format("{}:{}: {}: '{}'", fileName, lineNo, why, raw);
      return std::nullopt;
    };
    auto it = kVerbs.find(w[0]);
    if (it == kVerbs.end()) return fail("unknown command");
    const VerbShape shape = it->second;
    const int given = static_cast<int>(w.size()) - 1;
    const int minArgs = shape.words + shape.numbers;
    if (given < minArgs || given > minArgs + shape.optional)
      return fail(
          fmt::format("'{}' takes {}{} argument(s)", w[0], minArgs,
                      shape.optional ? fmt::format(" or {}", minArgs + shape.optional) : std::string()));
    ScriptCommand c;
    c.line = lineNo;
    c.text = raw;
    c.verb = w[0];
    c.args.assign(w.begin() + 1, w.end());
    // For "wait-scene 1 60" minArgs is 1: i = 0 stores 1 as number, i = 1 stores 60 as timeout.
    // For "wait-tag Player 30" the loop starts at i = 1, past the word, and 30 becomes both number
    // and timeout; Run reads only the timeout there.
    for (int i = shape.words; i < given; ++i) {
      const std::string& word = w[static_cast<size_t>(i) + 1];
      double v = 0;
      const NumberText parsed = ParseNumber(word, v);
      if (parsed == NumberText::NotANumber) return fail(fmt::format("'{}' is not a number", word));
      if (TakesFloats(c.verb) && (parsed == NumberText::OutOfRange || !FitsFloat(v)))
        return fail(fmt::format("'{}' is out of range (a number between {:g} and {:g} in size, or 0)", word,
                                std::numeric_limits<float>::min(), std::numeric_limits<float>::max()));
      if (parsed == NumberText::OutOfRange) return fail(fmt::format("'{}' is out of range", word));
      c.numbers.push_back(v);
      if (i == shape.words) c.number = v;
      if (i >= minArgs) c.timeout = v;
    }
    // Comes before the whole number checks, so "wait-frames -1" is reported as a negative
    // duration; the lower bound below matters for wait-scene.
    if ((c.verb == "wait" || c.verb == "hold" || c.verb == "wait-frames") && c.number < 0)
      return fail("negative duration");
    if (c.verb == "wait-frames" || c.verb == "wait-scene") {
      const char* what = c.verb == "wait-frames" ? "frames" : "a build index";
      if (c.number != std::floor(c.number)) return fail(fmt::format("{} must be a whole number", what));
      if (c.number < 0 || c.number > kLargestWholeNumber)
        return fail(fmt::format("{} must be from 0 to {:.0f}", what, kLargestWholeNumber));
    }
    if (c.verb == "bot" && c.args[0] != "on" && c.args[0] != "off") return fail("'bot' takes on or off");
    if (c.verb == "focus" && c.args[0] != "lost" && c.args[0] != "gained")
      return fail("'focus' takes lost or gained");
    out.push_back(std::move(c));
  }
  return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, ScriptHooks hooks)
    : commands_(std::move(commands)), fileName_(std::move(fileName)), hooks_(std::move(hooks)) {}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  log::Error("script {}:{}: {}: '{}'", fileName_, c.line, why, c.text);
  // Leaves no command to run. Run still returns true after a failure, so Step moves next_ one past
  // this; the less-than test in its loop allows for that.
  next_ = commands_.size();
  waiting_ = false;
  Application::Quit(3);
}

void ScriptRunner::Step() {
  const double now = Time::realtimeSinceStartup();
  // Keys are released before new commands run, and also after the last command. A hold begun in
  // this call is therefore not looked at until the next one, so even "hold" with 0 seconds keeps
  // its key down between two calls.
  std::erase_if(holds_, [&](const auto& h) {
    if (now < h.second) return false;
    Input::SetKey(h.first, false);
    return true;
  });
  // Run commands until one has to wait for a later frame (bounded, so a long script of instant
  // commands cannot stall a frame forever).
  for (int budget = 0; budget < 64 && next_ < commands_.size() && !Application::quitRequested(); ++budget) {
    if (!Run(commands_[next_])) return;
    ++next_;
    waiting_ = false;
  }
}

// Returns true when the command is over, also through failure, and false to be called again with
// it at the next Step. Only the wait verbs can return false.
bool ScriptRunner::Run(const ScriptCommand& c) {
  World& world = World::Current();
  const double now = Time::realtimeSinceStartup();
  // Only the first call for a command sets the start; Step clears waiting_ when it moves on, so
  // the next command gets its own.
  if (!waiting_) {
    waiting_ = true;
    waitStart_ = now;
    waitStartFrame_ = Time::frameCount();
  }
  const double waited = now - waitStart_;
  // Used after the condition was found unmet, so a condition that comes true just as the limit
  // runs out still succeeds.
  auto timedOut = [&](const std::string& what) {
    if (waited < c.timeout) return false;
    Fail(c, fmt::format("timed out after {} s waiting for {}", c.timeout, what));
    return true;
  };
  const std::string& verb = c.verb;
  // An empty string from a hook means success. A failure returns true as well, because Fail has
  // already ended the script.
  auto hookResult = [&](const std::string& err) {
    if (!err.empty()) Fail(c, err);
    return true;
  };

  // The small allowance absorbs rounding in the subtraction: 0.9999999995 s passes for "wait 1"
  // instead of costing another frame.
  if (verb == "wait") return waited + 1e-9 >= c.number;
  // The parser bounded these numbers, so the conversions below are exact.
  if (verb == "wait-frames") return Time::frameCount() - waitStartFrame_ >= static_cast<long>(c.number);
  if (verb == "wait-scene") {
    if (world.scenes().activeSceneIndex() == static_cast<int>(c.number)) return true;
    return timedOut(fmt::format("scene {}", c.number));
  }
  if (verb == "wait-tag") {
    if (world.FindWithTag(c.args[0])) return true;
    return timedOut(fmt::format("an active object tagged '{}'", c.args[0]));
  }
  if (verb == "wait-no-tag") {
    if (!world.FindWithTag(c.args[0])) return true;
    return timedOut(fmt::format("no active object tagged '{}'", c.args[0]));
  }
  if (verb == "quit") {
    Application::Quit(0);
    return true;
  }
  if (verb == "key" || verb == "hold") {
    // The word is tried as a binding name first, and the first key of a non-empty binding is used.
    // Without a binding, Left_Shift becomes Left Shift.
    const auto* binding = Input::Binding(c.args[0]);
    // Key names with a space ("Left Shift", "Pad A") are written with '_' in scripts.
    std::string key = binding && !binding->empty() ? binding->front() : c.args[0];
    if (!binding) std::replace(key.begin(), key.end(), '_', ' ');
    if (verb == "key") {
      Input::Tap(key);
    } else {
      Input::SetKey(key, true);
      // The script does not pause for a hold: the next command can run in the same frame while the
      // key is down.
      holds_.emplace_back(key, now + c.number);
    }
    return true;
  }
  // A hook may be left unset; its verb then fails the script with this text instead of calling an
  // empty function.
  auto missing = [&](const char* what) { return fmt::format("'{}' is not available: {}", verb, what); };
  if (verb == "press")
    return hookResult(hooks_.press ? hooks_.press(c.args[0])
                                   : missing("this build has no user interface toolkit"));
  // The parser checked that every float argument fits a float.
  auto f = [&](size_t i) { return static_cast<float>(c.numbers.at(i)); };
  if (verb == "tap")
    return hookResult(hooks_.tap ? hooks_.tap(f(0), f(1))
                                 : missing("this build has no user interface toolkit"));
  if (verb == "swipe")
    return hookResult(hooks_.swipe ? hooks_.swipe(f(0), f(1), f(2), f(3), f(4))
                                   : missing("this build has no user interface toolkit"));
  if (verb == "screenshot")
    return hookResult(hooks_.screenshot ? hooks_.screenshot(c.args[0])
                                        : missing("this build has no renderer"));
  if (verb == "state")
    return hookResult(hooks_.state ? hooks_.state(c.args[0]) : missing("this run writes no state"));
  if (verb == "joystick")
    return hookResult(hooks_.joystick ? hooks_.joystick(f(0), f(1))
                                      : missing("this build has no on-screen joystick"));
  // The parser lets through only lost and gained, so one comparison settles both; the same holds
  // for on and off below.
  if (verb == "focus")
    return hookResult(hooks_.focus ? hooks_.focus(c.args[0] == "gained")
                                   : missing("this build has no window"));
  if (verb == "bot")
    return hookResult(hooks_.bot ? hooks_.bot(c.args[0] == "on") : missing("this build has no autoplayer"));
  // Reached by a verb that has no branch above, such as one added to kVerbs alone.
  Fail(c, "unknown command");
  return true;
}

}  // namespace bf::app
