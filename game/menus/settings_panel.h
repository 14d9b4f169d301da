#pragma once
// The settings popup's own controls, below its music and sound switches: music and effects
// volume (minus and plus buttons around a bar), fullscreen, the quality level, the render scale,
// the text size, the frame-rate counter and the way to the controls menu. Each control is a button, so the
// mouse, the keyboard's focus ring and the pad's d-pad and A all work it alike. Changes are kept at once.
#include "bf/core/component.h"
#include "bf/ui/image.h"
#include "bf/ui/text.h"

#include <string>

namespace bf::game {

class SettingsPanel : public Component {
 public:
  Ref<ui::Image> musicBar;   // filled to the music volume
  Ref<ui::Text> musicValue;  // "70%"
  Ref<ui::Image> effectsBar;
  Ref<ui::Text> effectsValue;
  ObjectRef fullscreenSwitch;  // its Image shows the state
  ObjectRef frameRateSwitch;
  Ref<ui::Text> qualityLabel;
  Ref<ui::Text> renderScaleLabel;  // "75%"
  Ref<ui::Text> textSizeLabel;     // "Large"
  Ref<ui::Text> versionLabel;      // "Version 0.1.0"
  std::string switchOn = "switch_on", switchOff = "switch_off";
  TemplateRef controlsMenu;  // the controls menu opened by "Controls"

  void Fields(FieldVisitor& v) override;
  void OnStart() override { Show(); }

  // "MusicDown", "MusicUp", "EffectsDown", "EffectsUp" (a tenth each), "Fullscreen",
  // "FrameRate" (switches), "Quality" (the next level, round to "Auto"), "RenderScale" (50, 75,
  // 100 %, round again), "TextSize" (Small, Normal, Large, round again), "Controls".
  void OnSettingPress(const std::string& ID);
  // Shows the settings as they are.
  void Show();

  static constexpr float kVolumeStep = 0.1f;
};

}  // namespace bf::game
