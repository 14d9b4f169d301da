/*
 * Opens and closes the two cross-promotion panels and answers the back key for them. Dismissing
 * the category panel, by its button or the back key, also moves the game on to a level-end popup
 * when AdsManager's flags say a level was completed or failed. Either panel reference may be
 * empty, so its pointer is tested before use. LoadCP is a timed routine that ends up asking
 * TapdaqManager for a rewarded ad.
 */
#include "ads/tapdaq_ui_manager.h"

#include "ads/ads_manager.h"
#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"

namespace bf::game {

namespace {
// The table is indexed by the enum's number, so both must keep the same order. A value outside it,
// negative ones included once cast to size_t, gives "?".
std::string_view Name(AdTypes t) {
  static constexpr std::string_view n[] = {"CPOverAll", "CPCategory", "Video", "Interstitial", "Rewarded"};
  const auto i = static_cast<size_t>(t);
  return i < std::size(n) ? n[i] : "?";
}
std::string_view Name(AdSizes s) {
  static constexpr std::string_view n[] = {"Small", "Medium", "Large"};
  const auto i = static_cast<size_t>(s);
  return i < std::size(n) ? n[i] : "?";
}
}  // namespace

void TapdaqUIManager::OnCreate() {
  HiddenOverall = true;
  (void)CanShowOverall;
  // One panel for the whole run: the first copy is kept across scene loads, a later one (each
  // main menu brings its own) removes itself.
  World& world = gameObject().world();
  int copies = 0;
  for (TapdaqUIManager* panel : world.FindObjectsOfType<TapdaqUIManager>(true))
    if (panel != this) ++copies;
  if (copies == 0)
    world.MarkPersistent(gameObject());
  else
    world.Remove(gameObject());
}

bool TapdaqUIManager::WantsBackKey() const {
  const GameObject* category = Category.Get();
  const GameObject* overall = Overall.Get();
  return (category && category->activeSelf()) || (overall && overall->activeSelf());
}

// One press closes one panel: with both open, the first closes category and the second overall.
void TapdaqUIManager::OnBackKey() {
  if (GameObject* category = Category.Get(); category && category->activeSelf())
    CancelCategory();
  else
    HideOverAll();
}

void TapdaqUIManager::HideOverAll() {
  GameObject* overall = Overall.Get();
  if (!overall || !overall->activeSelf()) return;
  overall->SetActive(false);
  HiddenOverall = true;
}

void TapdaqUIManager::ShowCategory() {
  log::Info("Tapdaq : Show Category");
  if (GameObject* category = Category.Get()) category->SetActive(true);
}

void TapdaqUIManager::ShowOverallLarge() {
  log::Info("Tapdaq : Show Overall large");
  if (GameObject* category = Category.Get()) category->SetActive(true);
}

// Completion is tested first, so it wins if both flags are set; with neither set the panel just
// closes.
void TapdaqUIManager::GetitNowCategory() {
  if (GameObject* category = Category.Get()) category->SetActive(false);
  if (AdsManager::isLevelComplete)
    AdsManager::Instance()->ShowLevelEnd();
  else if (AdsManager::isLevelFail)
    AdsManager::Instance()->ShowLevelEndOnFail();
}

void TapdaqUIManager::CancelCategory() {
  GetitNowCategory();
}

void TapdaqUIManager::OnAdAvailableDelegate(AdTypes adtype, AdSizes adsize) {
  log::Info("gt >> OnAdAvailableDelegate adtype {} adsize : {}", Name(adtype), Name(adsize));
  log::Info("gt >> OnAdAvailableDelegate(Inside) Hidden {}", HiddenOverall ? "True" : "False");
}

void TapdaqUIManager::RequestRewardedAd() {
  TapdaqManager::Instance()->LoadRewardedVideo();
}

// The waits add up: the request goes out about 7 s after the start (2 + 5), and the routine ends
// about 6 s later.
Routine TapdaqUIManager::LoadCP() {
  co_await WaitForSeconds{2.f};
  co_await WaitForSeconds{5.f};
  RequestRewardedAd();
  co_await WaitForSeconds{3.f};
  co_await WaitForSeconds{3.f};
}

void OverallStart::OnEnable() {
  TapdaqUIManager* panel = gameObject().world().FindObjectOfType<TapdaqUIManager>();
  if (panel && panel->HiddenOverall) panel->ShowOverAll();
}

}  // namespace bf::game
