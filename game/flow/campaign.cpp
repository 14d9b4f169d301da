/*
 * Builds a map of level definitions keyed by level index from the campaign file and the level
 * files it lists, and keeps the campaign in use in the session. Load fills the map, Current
 * chooses between the campaign set by Use and a cache per asset folder, and the table functions
 * flatten the map into vectors.
 */
#include "flow/campaign.h"

#include "bf/core/assets.h"
#include "bf/core/session.h"
#include "bf/core/world.h"

#include <algorithm>

namespace bf::game {

namespace {
struct CampaignFile {
  std::vector<AssetPath> levels;
  AssetPath survival;
  int survivalIndex = 24;
  void Fields(FieldVisitor& v) {
    v("levels", levels);
    v("survival", survival);
    v("survivalIndex", survivalIndex);
  }
};

LevelDefinition ReadLevel(AssetDatabase& db, const AssetPath& path) {
  LevelDefinition level;
  db.LoadFields(path.path, [&level](FieldVisitor& v) { level.Fields(v); });
  return level;
}
}  // namespace

std::shared_ptr<const Campaign> Campaign::Load(AssetDatabase& db, const std::string& path) {
  auto campaign = std::make_shared<Campaign>();
  CampaignFile file;
  // On failure the caller gets an empty campaign rather than a null pointer: length 0, and Level
  // returns nullptr for any index.
  if (!db.Exists(path) || !db.LoadFields(path, [&file](FieldVisitor& v) { file.Fields(v); })) return campaign;
  campaign->campaignLength_ = static_cast<int>(file.levels.size());
  for (size_t i = 0; i < file.levels.size(); ++i)
    campaign->levels_[static_cast<int>(i)] = ReadLevel(db, file.levels[i]);
  if (!file.survival.empty()) {
    campaign->survivalIndex_ = file.survivalIndex;
    // Stored after the campaign's levels, so it would replace one of them if survivalIndex were
    // below their count.
    campaign->levels_[file.survivalIndex] = ReadLevel(db, file.survival);
  }
  return campaign;
}

namespace {
// The session's campaigns: the one chosen, else one per asset folder as read.
struct Campaigns {
  std::shared_ptr<const Campaign> chosen;
  std::map<std::string, std::shared_ptr<const Campaign>> byFolder;
};
Campaigns& InSession() {
  return Session::Get<Campaigns>();
}
}  // namespace

// Replacing the choice drops the session's share of the old campaign, so a reference to it from
// Current() lasts only while another owner holds it.
void Campaign::Use(std::shared_ptr<const Campaign> campaign) {
  InSession().chosen = std::move(campaign);
}

const Campaign& Campaign::Current() {
  static const Campaign kNone;
  Campaigns& campaigns = InSession();
  if (campaigns.chosen) return *campaigns.chosen;
  World* world = World::CurrentOrNull();
  if (!world || !world->assets()) return kNone;
  // A reference into the map, so the assignment below fills the cache. Load's result is not null
  // even on failure, so a failed read is cached too and not repeated.
  std::shared_ptr<const Campaign>& campaign = campaigns.byFolder[world->assets()->root()];
  if (!campaign) campaign = Load(*world->assets());
  return *campaign;
}

const LevelDefinition* Campaign::Level(int index) const {
  auto it = levels_.find(index);
  return it == levels_.end() ? nullptr : &it->second;
}

std::vector<EnvironmentType> Campaign::Environments() const {
  std::vector<EnvironmentType> out;
  // Load stores an entry for each index below campaignLength_, so at() finds them all.
  for (int i = 0; i < campaignLength_; ++i) out.push_back(levels_.at(i).environment);
  return out;
}

std::vector<std::string> Campaign::Hints() const {
  std::vector<std::string> out;
  for (const auto& [index, level] : levels_) {
    if (index < 0) continue;
    // With levels 0 to 9 and survival at 24, the result has 25 entries, and 10 to 23 stay empty
    // strings.
    out.resize(std::max(out.size(), static_cast<size_t>(index) + 1));
    out[static_cast<size_t>(index)] = level.hint;
  }
  return out;
}

std::vector<float> Campaign::RadarRadii(float fill) const {
  std::vector<float> out;
  for (const auto& [index, level] : levels_) {
    if (index < 0) continue;
    out.resize(std::max(out.size(), static_cast<size_t>(index) + 1), fill);
    out[static_cast<size_t>(index)] = level.radarRadius;
  }
  return out;
}

}  // namespace bf::game
