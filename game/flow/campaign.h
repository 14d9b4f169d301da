#pragma once
// The levels of the game, read from the campaign file (assets/levels/campaign.yaml): the campaign's
// levels in order, the first at level index 0, and survival's level at its own index. Everything
// that differs from one level to another is read from here by level index.
#include "flow/level_definition.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bf {
class AssetDatabase;
}  // namespace bf

namespace bf::game {

class Campaign {
 public:
  static constexpr const char* kDefaultPath = "levels/campaign.yaml";

  // Reads the campaign file and every level file it names from `db`. Problems are recorded in the
  // database with file, line and field; a level file that cannot be read leaves its index empty.
  static std::shared_ptr<const Campaign> Load(AssetDatabase& db, const std::string& path = kDefaultPath);
  // The campaign in use: the one given to Use(), else the current world's asset folder's (read once
  // per folder); an empty campaign when there is neither.
  static const Campaign& Current();
  // Plays `campaign` whatever the world's assets hold (nullptr: back to the world's own).
  static void Use(std::shared_ptr<const Campaign> campaign);

  // The level at `index`, or nullptr when no level has that index.
  const LevelDefinition* Level(int index) const;
  const std::map<int, LevelDefinition>& levels() const { return levels_; }
  // How many levels the campaign has (indices 0 to length - 1).
  int campaignLength() const { return campaignLength_; }
  int survivalIndex() const { return survivalIndex_; }
  bool IsCampaignLevel(int index) const { return index >= 0 && index < campaignLength_; }
  bool IsSurvivalLevel(int index) const { return index == survivalIndex_; }
  // A campaign level with another one after it.
  bool HasNext(int index) const { return IsCampaignLevel(index) && IsCampaignLevel(index + 1); }

  // Per-level tables indexed by level index (up to survival's), as the scenes' components hold
  // them; an index without a level holds `fill`.
  std::vector<EnvironmentType> Environments() const;
  std::vector<std::string> Hints() const;
  std::vector<float> RadarRadii(float fill) const;

 private:
  std::map<int, LevelDefinition> levels_;
  int campaignLength_ = 0;
  int survivalIndex_ = -1;
};

}  // namespace bf::game
