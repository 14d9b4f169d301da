#pragma once
// Puts its object on the radar with its own marker. The marker goes when the object is removed,
// and also as soon as the object leaves the quest (a beaten enemy or a befriended wanderer turns
// "Untagged"), so the radar shows what is still to do. An object untagged from the start (the race's
// finish) keeps its marker.
#include "bf/core/component.h"

namespace bf::game {

class BinnacleTrackedObjectScript : public Component {
 public:
  TemplateRef radarMarkerImage;  // this object's marker; empty uses the radar's default

  void Fields(FieldVisitor& v) override { v("radarMarkerImage", radarMarkerImage); }
  void OnStart() override;
  void OnUpdate() override;
  void OnRemove() override;

 private:
  bool registered_ = false;
  bool hadRole_ = false;  // tagged as something other than "Untagged" at start
};

}  // namespace bf::game
