/*
 * Switches the world's Autoplayer on and off through its object's active state, creating the
 * object the first time it is enabled.
 */
#include "player/bot.h"

#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "player/autoplayer.h"

namespace bf::game {

namespace {
Autoplayer* Find(World& world) {
  return world.FindObjectOfType<Autoplayer>(true);
}
}  // namespace

void SetBotEnabled(bool enabled) {
  World& world = World::Current();
  Autoplayer* bot = Find(world);
  // Disabling without a bot creates nothing, and enabling again reuses the inactive one.
  if (!bot && enabled) {
    GameObject& o = world.CreateObject("Autoplayer");
    world.MarkHiddenAndNotSaved(o);
    bot = o.AddComponent<Autoplayer>();
  }
  if (bot) bot->gameObject().SetActive(enabled);
}

bool BotEnabled() {
  World* world = World::CurrentOrNull();
  Autoplayer* bot = world ? Find(*world) : nullptr;
  return bot && bot->gameObject().activeInHierarchy();
}

}  // namespace bf::game
