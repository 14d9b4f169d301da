#pragma once
// Puts its object on the radar with its own marker, from its start until it is removed: a beaten
// enemy keeps his until his body goes a few seconds later, and a befriended wanderer, now a
// companion, keeps his for as long as he walks beside the hero.
#include "bf/core/component.h"

namespace bf::game {

class BinnacleTrackedObjectScript : public Component {
 public:
  TemplateRef radarMarkerImage;  // this object's marker; empty uses the radar's default

  void Fields(FieldVisitor& v) override { v("radarMarkerImage", radarMarkerImage); }
  void OnStart() override;
  void OnRemove() override;

 private:
  bool registered_ = false;
};

}  // namespace bf::game
