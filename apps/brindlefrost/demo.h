#pragma once
// The demo that runs when there is no display to show the game on: the autoplayer plays level 1
// while a narrator prints what happens, read from the world as a spectator would.
#include <string>

namespace bf::app {

// The script of the demo: through the menus to level 1, the autoplayer on, until the result popup.
std::string DemoScript();

// Prints the level's start, kills, new friends, fruit eaten and the outcome, and ends the run two
// seconds after the result popup opens. Call once a frame.
class DemoNarrator {
 public:
  void Step();

 private:
  bool started_ = false;
  bool ended_ = false;
  double endAt_ = 0.0;
  int enemies_ = -1, friends_ = -1, fruit_ = -1, quest_ = -1;  // last counts seen (friends: still to win)
};

}  // namespace bf::app
