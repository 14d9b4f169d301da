#pragma once
// The racers' routes of the race level: element i is the list of waypoints racer i runs through,
// in the behaviour trees' list-of-scene-objects form.
#include "bf/core/component.h"

#include <vector>

namespace bf::game {

class Levels : public Component {
 public:
  std::vector<std::vector<ObjectRef>> objects;

  void Fields(FieldVisitor& v) override { v("objects", objects); }

  // Route `i`; nullptr when there is none (the caller reports it).
  const std::vector<ObjectRef>* GetPoints(int i) const;
};

}  // namespace bf::game
