/*
 * Turns successive overlap snapshots into enter and exit events by comparing sorted lists. Update
 * and Forget both leave current_ sorted and unique, which the next comparison depends on.
 */
#include "trigger_tracker.h"

#include <algorithm>
#include <iterator>

namespace bf::physics::detail {
namespace {

void Append(const std::vector<OverlapPair>& pairs, TriggerEventKind kind, std::vector<TriggerEvent>& events) {
  for (const auto& [trigger, other] : pairs) events.push_back({trigger, other, kind});
}

}  // namespace

void TriggerTracker::Update(std::vector<OverlapPair> now, std::vector<TriggerEvent>& events) {
  std::sort(now.begin(), now.end());
  // std::unique drops only neighbouring duplicates, so the sort has to come first. With current_
  // {A, B} and now {B, C}, A exits, C enters and B gives no event.
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::vector<OverlapPair> exits;
  std::vector<OverlapPair> enters;
  std::set_difference(current_.begin(), current_.end(), now.begin(), now.end(), std::back_inserter(exits));
  std::set_difference(now.begin(), now.end(), current_.begin(), current_.end(), std::back_inserter(enters));
  Append(exits, TriggerEventKind::kExit, events);
  Append(enters, TriggerEventKind::kEnter, events);
  current_ = std::move(now);
}

// A pair dropped here counts as new, so it enters again if the next Update still lists it.
void TriggerTracker::Forget(BodyId body, std::vector<TriggerEvent>& events) {
  const auto involves = [body](const OverlapPair& pair) { return pair.first == body || pair.second == body; };
  std::vector<OverlapPair> gone;
  std::copy_if(current_.begin(), current_.end(), std::back_inserter(gone), involves);
  current_.erase(std::remove_if(current_.begin(), current_.end(), involves), current_.end());
  Append(gone, TriggerEventKind::kExit, events);
}

}  // namespace bf::physics::detail
