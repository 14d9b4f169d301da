#pragma once
// Scripts that drive the game from outside: one command a line, '#' starts a comment, run in game
// frames in order. See the README for the command reference.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bf::app {

struct ScriptCommand {
  int line = 0;      // 1-based line in the script file
  std::string text;  // the line as written (for messages)
  std::string verb;
  std::vector<std::string> args;
  std::vector<double> numbers;  // every numeric argument, in order (range-checked for its verb)
  double number = 0.0;          // first numeric argument, where the verb takes one
  double timeout = 30.0;        // for the wait-* verbs
};

// The largest script file read: a long scripted run is a few kilobytes.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

// Parses a script; on failure returns nullopt and sets `error` to "FILE:LINE: reason".
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName,
                                                      std::string& error);

// What the running game offers to scripts. Features not present return an error text.
struct ScriptHooks {
  // Presses the button that answers to the id; returns an error text, empty on success.
  std::function<std::string(const std::string& id)> press;
  std::function<std::string(float x, float y)> tap;
  std::function<std::string(float x1, float y1, float x2, float y2, float seconds)> swipe;
  std::function<std::string(const std::string& file)> screenshot;
  // Writes the state file (what --state-out writes at exit) now; an error text, empty on success.
  std::function<std::string(const std::string& file)> state;
  std::function<std::string(float h, float v)> joystick;
  std::function<std::string(bool on)> bot;
  // The window gains or loses the focus, as when the player switches to another program.
  std::function<std::string(bool focused)> focus;
};

// Runs a parsed script, a few commands a frame, from the engine's pre-update step.
class ScriptRunner {
 public:
  ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, ScriptHooks hooks);

  // Advances the script; call once a frame before the game's update. Ends the run (Quit) on `quit`
  // with status 0, on a failed wait or press with status 3.
  void Step();
  bool finished() const { return next_ >= commands_.size() && !waiting_; }

 private:
  bool Run(const ScriptCommand& c);  // false: the command waits; call again next frame
  void Fail(const ScriptCommand& c, const std::string& why);

  std::vector<ScriptCommand> commands_;
  std::string fileName_;
  ScriptHooks hooks_;
  size_t next_ = 0;
  bool waiting_ = false;
  double waitStart_ = 0.0;
  long waitStartFrame_ = 0;
  std::vector<std::pair<std::string, double>> holds_;  // key held until this game time
};

}  // namespace bf::app
