/*
 * Changes one game setting per button press and redraws the whole panel from the stored settings.
 * OnSettingPress turns the ID into a small edit that it hands to GameSettings::Change, and Show
 * then reads everything back through GameSettings::Get. The labels therefore show what is stored
 * and not what a button asked for, and the panel keeps no copy that could drift from it. The
 * helpers at the top work out the next value for the stepped and the cycling controls.
 */
#include "menus/settings_panel.h"

#include "bf/base/version.h"
#include "bf/core/catalogue.h"
#include "bf/core/game_object.h"
#include "bf/graphics/quality_settings.h"
#include "menus/menu_support.h"
#include "settings/game_settings.h"

#include <fmt/format.h>

#include <cmath>

namespace bf::game {

namespace {

// A tenth up or down, kept on the tenths so that the file reads 0.7, not 0.70000005.
float Step(float volume, float by) {
  // For 0.7 and a step of 0.1 the scaled sum rounds to 8 and is divided back to 0.8, so errors do
  // not build up over many presses.
  return std::round((volume + by) * 10.f) / 10.f;
}

std::string Percent(float volume) {
  // Rounds instead of cutting, so a product that falls just short of 70 still reads 70%.
  return std::to_string(static_cast<int>(std::lround(volume * 100.f))) + "%";
}

// "Auto" is handled apart from the named levels and comes before the first of them. With two
// levels A and B the presses run Auto, A, B, Auto. A stored name that is not in the list, or an
// empty list, leads to "Auto".
std::string NextQuality(const std::string& current) {
  const std::vector<std::string> names = QualitySettings::names();
  if (current == "Auto") return names.empty() ? "Auto" : names.front();
  const int at = QualitySettings::IndexOf(current);
  if (at < 0 || at + 1 >= static_cast<int>(names.size())) return "Auto";
  return names[static_cast<size_t>(at) + 1];
}

// The first step above `current`, round to the first: a value from a hand-edited file joins the
// steps where it fits.
template <typename T, size_t N, typename Scale>
const T& NextStep(const T (&steps)[N], float current, Scale scale) {
  // The steps must be in ascending order. With 0.5, 0.75 and 1, a current 0.75 gives 1, 1 wraps to
  // 0.5, and 0.6 gives 0.75. The margin of 0.001 keeps rounding noise from returning the current
  // step again, which would leave the button stuck.
  for (const T& step : steps)
    if (scale(step) > current + 1e-3f) return step;
  return steps[0];
}

std::string TextSizeName(float scale) {
  // Compared with a tolerance because the scale is a float. One that matches no entry is shown as
  // a percentage instead of a name.
  for (const TextSize& size : kTextSizes)
    if (std::abs(size.scale - scale) < 1e-3f) return size.name;
  return Percent(scale);
}

}  // namespace

void SettingsPanel::Fields(FieldVisitor& v) {
  v("musicBar", musicBar);
  v("musicValue", musicValue);
  v("effectsBar", effectsBar);
  v("effectsValue", effectsValue);
  v("fullscreenSwitch", fullscreenSwitch);
  v("frameRateSwitch", frameRateSwitch);
  v("qualityLabel", qualityLabel);
  v("renderScaleLabel", renderScaleLabel);
  v("textSizeLabel", textSizeLabel);
  v("versionLabel", versionLabel);
  v("switchOn", switchOn);
  v("switchOff", switchOff);
  v("controlsMenu", controlsMenu);
}

// Each edit reads the old value inside the callback, from the settings object it is given, so it
// builds on what is stored and not on what the panel displays. An ID that matches no branch still
// clicks and redraws.
void SettingsPanel::OnSettingPress(const std::string& ID) {
  PlayClick();
  if (ID == "MusicDown" || ID == "MusicUp") {
    const float by = ID == "MusicUp" ? kVolumeStep : -kVolumeStep;
    GameSettings::Change([by](Settings& s) { s.musicVolume = Step(s.musicVolume, by); });
  } else if (ID == "EffectsDown" || ID == "EffectsUp") {
    const float by = ID == "EffectsUp" ? kVolumeStep : -kVolumeStep;
    GameSettings::Change([by](Settings& s) { s.effectsVolume = Step(s.effectsVolume, by); });
  } else if (ID == "Fullscreen") {
    GameSettings::Change([](Settings& s) { s.fullscreen = !s.fullscreen; });
  } else if (ID == "FrameRate") {
    GameSettings::Change([](Settings& s) { s.showFrameRate = !s.showFrameRate; });
  } else if (ID == "Quality") {
    GameSettings::Change([](Settings& s) { s.quality = NextQuality(s.quality); });
  } else if (ID == "RenderScale") {
    GameSettings::Change([](Settings& s) {
      s.renderScale = NextStep(kRenderScales, s.renderScale, [](float f) { return f; });
    });
  } else if (ID == "TextSize") {
    GameSettings::Change([](Settings& s) {
      s.textScale = NextStep(kTextSizes, s.textScale, [](const TextSize& t) { return t.scale; }).scale;
    });
  } else if (ID == "Controls") {
    // The one branch that changes no setting: the controls menu is spawned and this panel stays
    // open.
    SpawnMenu(controlsMenu);
  }
  Show();
}

// Every control is looked up and tested on its own, so a template may leave some unset and the
// others are still filled.
void SettingsPanel::Show() {
  const Settings& s = GameSettings::Get();
  if (ui::Image* bar = musicBar.Get()) bar->SetFillAmount(s.musicVolume);
  if (ui::Text* t = musicValue.Get()) t->SetText(Percent(s.musicVolume));
  if (ui::Image* bar = effectsBar.Get()) bar->SetFillAmount(s.effectsVolume);
  if (ui::Text* t = effectsValue.Get()) t->SetText(Percent(s.effectsVolume));
  auto showSwitch = [this](ObjectRef button, bool on) {
    if (GameObject* o = button.Get())
      if (auto* image = o->GetComponent<ui::Image>()) image->SetSprite(on ? switchOn : switchOff);
  };
  showSwitch(fullscreenSwitch, s.fullscreen);
  showSwitch(frameRateSwitch, s.showFrameRate);
  if (ui::Text* t = qualityLabel.Get()) t->SetText(s.quality);
  if (ui::Text* t = renderScaleLabel.Get()) t->SetText(Percent(s.renderScale));
  if (ui::Text* t = textSizeLabel.Get()) t->SetText(TextSizeName(s.textScale));
  if (ui::Text* t = versionLabel.Get()) t->SetText(fmt::format("{} {}", Translate("Version"), kVersion));
}

}  // namespace bf::game
