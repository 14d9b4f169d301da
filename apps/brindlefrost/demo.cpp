/*
 * Supplies the command text that leads from the menus into a level, and reports the level by
 * comparing readings of the world. DemoNarrator::Step announces its first reading whole,
 * afterwards prints only what differs from the counts kept in its members, and once a result shows
 * waits for a deadline and quits.
 */
#include "demo.h"

#include "bf/core/application.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "level/references.h"
#include "register.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace bf::app {

// Both presses follow a wait, since scenes and menus take frames to appear. The last number of a
// wait is its limit in seconds.
std::string DemoScript() {
  return "wait-scene 1 60\n"
         "press PlayPlayerMenu\n"
         "wait-tag LevelSelectionMenu 10\n"
         "press OnLevelButtonPress:0\n"
         "wait-tag Player 30\n"
         "bot on\n";
}

namespace {
void Say(const std::string& line) {
  std::printf("[%6.1f s] %s\n", Time::realtimeSinceStartup(), line.c_str());
  // Flushed line by line, so output sent to a pipe or file appears as it happens.
  std::fflush(stdout);
}
}  // namespace

void DemoNarrator::Step() {
  World& world = World::Current();
  if (ended_) {
    if (Time::realtimeSinceStartup() >= endAt_) Application::Quit(0);
    return;
  }
  if (!game::References::Find() || !world.FindWithTag("Player")) return;  // a level is being played
  if (Time::frameCount() % 10 != 0) return;  // a spectator glances, no need to read every frame

  nlohmann::json s;
  game::WriteGameState(s);
  int enemies = 0, friends = 0;
  if (s.contains("npcs"))
    for (const auto& npc : s["npcs"]) {
      const std::string tag = npc.value("tag", "");
      if (tag == "Enemy") ++enemies;
      if (tag == "Friend") ++friends;
    }
  const int fruit = static_cast<int>(world.FindAllWithTag("Fruits").size());
  // A missing or null count becomes -1, for which the quest line below stays silent.
  const int quest = s.value("questCount", nlohmann::json()).is_number() ? s["questCount"].get<int>() : -1;
  const double health =
      s.value("playerHealth", nlohmann::json()).is_number() ? s["playerHealth"].get<double>() : 0;

  if (!started_) {
    started_ = true;
    Say(fmt::format("level 1 starts: {} enemies, {} fruit, quest {} steps; the autoplayer takes the controls",
                    enemies, fruit, quest));
  } else {
    // One line per enemy gone since the last reading: from 5 to 3 prints two lines, both with 3
    // left. A rising count prints nothing.
    for (int i = enemies; i < enemies_; ++i) Say(fmt::format("an enemy is down ({} left)", enemies));
    for (int i = friends; i < friends_; ++i) Say("a new friend joins the hero");
    for (int i = fruit; i < fruit_; ++i) Say(fmt::format("fruit eaten, health {:.0f}", health));
    if (quest != quest_ && quest >= 0) Say(fmt::format("quest: {} step(s) left", quest));
  }
  enemies_ = enemies;
  friends_ = friends;
  fruit_ = fruit;
  quest_ = quest;

  const bool won = world.FindWithTag("LevelComplete") != nullptr;
  const bool lost = world.FindWithTag("LevelFail") != nullptr;
  if (won || lost) {
    Say(won ? fmt::format("level complete, health {:.0f}", health) : "level failed");
    ended_ = true;
    endAt_ = Time::realtimeSinceStartup() + 2.0;
  }
}

}  // namespace bf::app
