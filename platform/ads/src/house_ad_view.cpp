/*
 * Runs the house ad on screen: it counts unscaled time, redraws everything from that count each
 * frame and tells AdMediationSdk when the video ends, the artwork is clicked or the ad is closed.
 * SpawnView sets the kind and times, and OnUpdate then drives the ad until CloseAd. Closing goes
 * through ViewClosed, which removes the view's object.
 */
#include "bf/ads/house_ad_view.h"

#include "bf/ads/ad_mediation_sdk.h"
#include "bf/core/game_object.h"
#include "bf/core/time.h"
#include "bf/input/input.h"
#include "bf/ui/image.h"
#include "bf/ui/rect_transform.h"
#include "bf/ui/text.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace bf {

namespace {

// Gives null for an empty reference or an object without the component, so Refresh can skip a part
// the template lacks.
ui::Text* TextOf(const ObjectRef& r) {
  GameObject* o = r.Get();
  return o ? o->GetComponent<ui::Text>() : nullptr;
}
ui::Image* ImageOf(const ObjectRef& r) {
  GameObject* o = r.Get();
  return o ? o->GetComponent<ui::Image>() : nullptr;
}

constexpr float kSlideSeconds = 1.8f;

}  // namespace

// kind, lengthSeconds and closableAfter are not listed, since SpawnView sets them for each ad.
void HouseAdView::Fields(FieldVisitor& v) {
  v("closeButton", closeButton);
  v("countdownText", countdownText);
  v("countdownRing", countdownRing);
  v("progress", progress);
  v("progressFill", progressFill);
  v("badgeText", badgeText);
  v("headline", headline);
  v("slides", slides);
  v("captions", captions);
}

void HouseAdView::OnEnable() {
  Input::SetBackTakenByOverlay(true);
}

void HouseAdView::OnDisable() {
  Input::SetBackTakenByOverlay(false);
}

void HouseAdView::OnStart() {
  // Each ad starts on the next picture, so that a player sees all of them over a few ads.
  static size_t shownBefore = 0;
  // The count lasts for the whole process. With 3 slides, successive ads start on 0, 1, 2 and then
  // 0 again.
  firstSlide_ = slides.empty() ? 0 : shownBefore++ % slides.size();
  if (GameObject* bar = progress.Get()) bar->SetActive(lengthSeconds > 0.f);
  Refresh();
}

void HouseAdView::OnUpdate() {
  if (closed_) return;
  // The back key belongs to the ad while it shows: it closes the ad once that is allowed.
  if (Input::OverlayBackReleased() && closable()) {
    CloseAd();
    // CloseAd has had this view's object removed, so nothing more is done with it.
    return;
  }
  elapsed_ += Time::unscaledDeltaTime();
  // Reported once per view. Static ads have length 0 and never get here.
  if (!finished_ && lengthSeconds > 0.f && elapsed_ >= lengthSeconds) {
    finished_ = true;
    AdMediationSdk::ViewFinished();
  }
  Refresh();
}

// Sets every part from elapsed_ and the ad's settings alone, so it can be called at any time.
void HouseAdView::Refresh() {
  const bool video = lengthSeconds > 0.f;
  const bool rewarded = kind == static_cast<int>(AdKind::RewardedVideo);
  if (GameObject* close = closeButton.Get()) close->SetActive(closable());
  // With closableAfter 5 and 3.2 seconds elapsed, left is 1.8: the text rounds up to "2" and the
  // ring is filled to 0.36. Rounding up keeps "0" from showing.
  const float left = std::max(0.f, closableAfter - elapsed_);
  if (ui::Text* t = TextOf(countdownText))
    t->SetText(left > 0.f ? fmt::format("{}", static_cast<int>(std::ceil(left))) : "");
  if (GameObject* ring = countdownRing.Get()) ring->SetActive(left > 0.f);
  if (ui::Image* ring = ImageOf(countdownRing))
    ring->SetFillAmount(closableAfter > 0.f ? left / closableAfter : 0.f);
  if (ui::Text* b = TextOf(badgeText))
    b->SetText(rewarded ? (left > 0.f ? "Reward in" : "Reward earned!") : video ? "Video ad" : "Ad");
  if (ui::Image* fill = ImageOf(progressFill))
    fill->SetFillAmount(video ? std::clamp(elapsed_ / lengthSeconds, 0.f, 1.f) : 0.f);

  // The "video": the slides follow one another while it plays, each slowly zooming in.
  if (slides.empty()) return;
  const size_t count = slides.size();
  // Once the video has played, it holds its last picture.
  const float played = video ? std::min(elapsed_, lengthSeconds - 0.01f) : 0.f;
  // With 4.5 seconds played, step is 2; starting from slide 1 of 3, (1 + 2) % 3 shows slide 0. The
  // 0.01 taken off above matters when the length is a multiple of the slide time: a 3.6 second
  // video ends on step 1 instead of jumping to step 2.
  const size_t step = static_cast<size_t>(played / kSlideSeconds);
  const size_t shown = (firstSlide_ + step) % count;
  for (size_t i = 0; i < count; ++i)
    if (GameObject* s = slides[i].Get()) s->SetActive(i == shown);
  if (GameObject* s = slides[shown].Get()) {
    // The part of the slide's time gone by, from 0 to 1. At 4.5 seconds it is 0.9 / 1.8 = 0.5, a
    // zoom of 1.03.
    const float phase = video ? std::fmod(played, kSlideSeconds) / kSlideSeconds : 0.f;
    const float zoom = 1.f + 0.06f * phase;
    s->transform().SetLocalScale({zoom, zoom, 1.f});
  }
  if (shown < captions.size())
    if (ui::Text* h = TextOf(headline)) h->SetText(captions[shown]);
}

// Ignored before the ad may be closed and after the first close, whether it comes from the button
// or the back key.
void HouseAdView::CloseAd() {
  if (!closable() || closed_) return;
  closed_ = true;
  AdMediationSdk::ViewClosed();
}

void HouseAdView::AdClick() {
  AdMediationSdk::ViewClicked();
}

}  // namespace bf
