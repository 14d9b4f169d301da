/*
 * Keeps registered writers in one keyed map and runs them on the same JSON object after the hub's
 * own fields, so a writer that sets an existing name replaces its value.
 */
#include "level/level_state.h"

#include "level/gameplay_manager.h"
#include "level/references.h"

#include <nlohmann/json.hpp>

#include <map>

namespace bf::game {

namespace {
// Built on first use, so registering works even from another file's static initialisers.
std::map<std::string, std::function<void(nlohmann::json&)>>& Writers() {
  static std::map<std::string, std::function<void(nlohmann::json&)>> writers;
  return writers;
}
}  // namespace

void AddLevelStateWriter(const std::string& key, std::function<void(nlohmann::json&)> writer) {
  Writers()[key] = std::move(writer);
}

void WriteLevelState(nlohmann::json& s) {
  References* refs = References::Find();
  if (!refs) return;
  s["playerHealth"] = refs->PlayerHealth();
  GameplayManager* gm = refs->_GameplayManager.Get();
  s["questCount"] = gm ? nlohmann::json(gm->currentQuestCount) : nlohmann::json(nullptr);
  s["levelComplete"] = refs->isLevelComplete();
  s["levelFail"] = refs->isLevelFail();
  for (const auto& [key, writer] : Writers()) writer(s);
}

}  // namespace bf::game
