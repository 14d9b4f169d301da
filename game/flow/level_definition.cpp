/*
 * Ties each field of a level definition to its key in a level file; campaign loading runs a
 * visitor through it to fill a fresh definition.
 */
#include "flow/level_definition.h"

namespace bf::game {

// The strings are what the visitor matches on, so renaming a key here means renaming it in the
// level files too.
void LevelDefinition::Fields(FieldVisitor& v) {
  v("levelNo", levelNo);
  v("levelData", levelData);
  v("questCount", questCount);
  v("levelDescription", levelDescription);
  v("hint", hint);
  v("environment", environment);
  v("dayType", dayType);
  v("startPosition", startPosition);
  v("startRotation", startRotation);
  v("previewPosition", previewPosition);
  v("previewRotation", previewRotation);
  v("previewFieldOfView", previewFieldOfView);
  v("radarRadius", radarRadius);
  v("intendedLength", intendedLength);
  v("mapSlot", mapSlot);
  v("fruitIsQuestStep", fruitIsQuestStep);
  v("heroStopsToEat", heroStopsToEat);
  v("killIsQuestStep", killIsQuestStep);
  v("friendIsQuestStep", friendIsQuestStep);
  v("companion", companion);
  v("race", race);
  v("enemiesComeOneAtATime", enemiesComeOneAtATime);
  v("damageScale", damageScale);
  v("levelEndAd", levelEndAd);
}

}  // namespace bf::game
