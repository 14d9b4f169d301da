#pragma once
// A custom leaf node written by game code ("MoveTo", "Seek"). One instance exists per runner and node, so a
// task may keep per-NPC state in its members.
#include "bf/behaviour/context.h"
#include "bf/behaviour/status.h"

namespace bf::bt {

class Task {
 public:
  virtual ~Task() = default;
  // Called when the node becomes active, before its first OnUpdate of that run.
  virtual void OnStart(Context& context) { (void)context; }
  // Called every tick while active; anything but Running ends the run.
  virtual Status OnUpdate(Context& context) = 0;
  // Called once per run: after the final OnUpdate (aborted = false) or when a higher-priority branch, a
  // time limit, Stop or Replace interrupts it (aborted = true).
  virtual void OnEnd(Context& context, bool aborted) {
    (void)context;
    (void)aborted;
  }
};

}  // namespace bf::bt
