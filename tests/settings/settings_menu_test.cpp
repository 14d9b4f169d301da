// The settings popup's controls and the controls menu, through the UI as a player works them:
// by pointer, by the keyboard alone and by the gamepad alone.
#include "bf/core/game_object.h"
#include "bf/core/scene_manager.h"
#include "bf/graphics/quality_settings.h"
#include "bf/input/input.h"
#include "bf/ui/image.h"
#include "bf/ui/text.h"
#include "menu_fixture.h"
#include "menus/frame_rate_counter.h"
#include "menus/menu_navigator.h"
#include "settings/game_settings.h"

#include <fstream>
#include <sstream>

namespace bf::game {
namespace {

// Reaches the settings by pressing buttons from the main menu, then checks three places for each
// change: the settings in force, what the menu shows and the text of the settings file.
class SettingsMenu : public MenuFixture {
 protected:
  void OpenSettings() {
    StartAtMainMenu();
    Press("Settings");
    // A failed ASSERT returns from this helper, not from the test that called it; the failure is
    // still recorded.
    ASSERT_TRUE(Open("LevelSettings"));
  }
  void OpenControls() {
    OpenSettings();
    Press("Controls");
    ASSERT_TRUE(Open("KeyBindings"));
  }
  // A missing object or component gives a text naming the path, so the comparison fails with a
  // readable message instead of following a null pointer.
  std::string TextOf(const std::string& tag, const std::string& path) const {
    GameObject* o = Child(tag, path);
    const auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  std::string SettingsFileText() const {
    std::ifstream in(dir / "settings.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Returns a copy, so a list taken before a rebinding would not change with it. An action that is
  // not in the table makes at() throw.
  std::vector<std::string> Bound(const char* action) const { return GameSettings::Get().keys.at(action); }
};

TEST_F(SettingsMenu, EachControlChangesItsSettingShowsItAndKeepsItInTheSettingsFileOnly) {
  OpenSettings();
  // Kept to compare at the end, after every control has been worked.
  const std::string save = SaveText();
  // Each press takes off 0.1, so three of them bring the volume from 1 to 0.7.
  for (int i = 0; i < 3; ++i) Press("MusicDown");
  EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.7f);
  EXPECT_EQ(TextOf("LevelSettings", "Card/MusicValue"), "70%");
  EXPECT_FLOAT_EQ(Child("LevelSettings", "Card/MusicBar/Fill")->GetComponent<ui::Image>()->fillAmount, 0.7f);
  // The line break in the search text pins the whole number: a value written as 0.70000005 would
  // not match.
  EXPECT_NE(SettingsFileText().find("musicVolume = 0.7\n"), std::string::npos) << SettingsFileText();
  Press("EffectsUp");  // already at the top
  EXPECT_FLOAT_EQ(GameSettings::effectsVolume(), 1.f);
  // Ten presses reach zero; the two further ones show that the volume does not go below it.
  for (int i = 0; i < 12; ++i) Press("EffectsDown");
  EXPECT_FLOAT_EQ(GameSettings::effectsVolume(), 0.f) << "stops at silence";

  Press("Fullscreen");
  EXPECT_TRUE(GameSettings::Get().fullscreen);
  EXPECT_EQ(Child("LevelSettings", "Card/Fullscreen")->GetComponent<ui::Image>()->sprite, "switch_on");

  Press("Quality");
  EXPECT_EQ(GameSettings::Get().quality, "Fastest");
  EXPECT_EQ(TextOf("LevelSettings", "Card/Quality/Label"), "Fastest");
  EXPECT_EQ(QualitySettings::current().name, "Fastest") << "the level applies at once";
  // The choices are Auto plus every quality level. One press has already left Auto, so as many
  // presses as there are levels come back to it.
  for (size_t i = 0; i < QualitySettings::names().size(); ++i) Press("Quality");
  EXPECT_EQ(GameSettings::Get().quality, "Auto") << "the choice goes round";

  // The render scale and the text size step through their choices and go round.
  for (const char* shown : {"50%", "75%", "100%", "50%"}) {
    // Starts from 100%, so the first press wraps to 50%. The fourth wraps again and leaves a value
    // other than the default for the file check.
    Press("RenderScale");
    EXPECT_EQ(TextOf("LevelSettings", "Card/RenderScale/Label"), shown);
  }
  EXPECT_FLOAT_EQ(GameSettings::Get().renderScale, 0.5f);
  EXPECT_NE(SettingsFileText().find("renderScale = 0.5\n"), std::string::npos) << SettingsFileText();
  for (const auto& [shown, scale] :
       {std::pair{"Large", 1.25f}, {"Small", 0.85f}, {"Normal", 1.f}, {"Large", 1.25f}}) {
    // Starts from Normal. The round of three sizes plus one more press ends on Large, which the
    // file must then hold.
    Press("TextSize");
    EXPECT_EQ(TextOf("LevelSettings", "Card/TextSize/Label"), shown);
    EXPECT_FLOAT_EQ(ui::TextScale(), scale) << "every text takes it at once";
  }
  EXPECT_NE(SettingsFileText().find("textScale = 1.25\n"), std::string::npos) << SettingsFileText();

  Press("FrameRate");
  EXPECT_TRUE(GameSettings::Get().showFrameRate);
  // Forty frames are about two thirds of a second at 60 frames per second, time for the counter to
  // have a reading.
  Frames(40);
  EXPECT_EQ(FrameRateCounter::Instance()->framesPerSecond(), 60);
  EXPECT_EQ(SaveText(), save) << "the save file is not the settings' business";
}

// The counter is switched on in the menu and must still be running and visible after the level's
// scene has replaced the menu's.
TEST_F(SettingsMenu, TheFrameRateCounterShowsInALevelToo) {
  OpenSettings();
  Press("FrameRate");
  Press("Close");
  Press("PlayPlayerMenu");
  Press("OnLevelButtonPress:0");
  ASSERT_TRUE(RunUntilScene(2));
  Frames(40);
  ASSERT_TRUE(FrameRateCounter::HasInstance());
  GameObject* label = world->Find("FrameRate");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->activeInHierarchy());
  EXPECT_EQ(label->GetComponent<ui::Text>()->text, "60 fps");
}

TEST_F(SettingsMenu, ThePerMenuServicesExistEvenWhenTheMainMenuIsLeftInItsFirstFrame) {
  // No frame runs between the load and the press, so the press arrives before the menu's own
  // start. TryPress gives an empty text when the press went through.
  world->scenes().LoadSceneImmediately(1);
  ASSERT_EQ(TryPress("PlayPlayerMenu"), "");  // delivered before the main menu ever starts
  Frames(3);
  ASSERT_TRUE(Open("LevelSelectionMenu"));
  EXPECT_TRUE(FrameRateCounter::HasInstance());
  EXPECT_TRUE(MenuNavigator::HasInstance());
}

TEST_F(SettingsMenu, AKeyPressedAfterChoosingAnActionBindsItAndAClashIsRefused) {
  OpenControls();
  EXPECT_EQ(TextOf("KeyBindings", "Card/KeyJump/Label"), "Space");
  // Choosing the action starts a wait, which the label shows; the next key is then taken as the
  // binding and not as a menu command.
  Press("KeyJump");
  EXPECT_EQ(TextOf("KeyBindings", "Card/KeyJump/Label"), "Press a key");
  Key("Q");
  EXPECT_EQ(Bound("Jump"), std::vector<std::string>{"Q"});
  EXPECT_EQ(TextOf("KeyBindings", "Card/KeyJump/Label"), "Q");
  EXPECT_NE(SettingsFileText().find("key.Jump = Q\n"), std::string::npos);

  Press("KeyAttack");
  // Q now belongs to Jump, so Attack keeps J and the message names the holder.
  Key("Q");
  EXPECT_EQ(Bound("Attack"), std::vector<std::string>{"J"});
  EXPECT_EQ(TextOf("KeyBindings", "Card/Message"), "Q is already Jump: choose another.");

  Press("PadJump");
  Key("Q");  // a key while a pad button is asked for is not taken
  // The wait outlives the ignored Q, which is why this button is the one judged, and refused as
  // taken.
  Key("Pad Y");
  EXPECT_EQ(TextOf("KeyBindings", "Card/Message"), "Y is already Special attack: choose another.");
  Press("PadJump");
  Key("Pad Start");
  EXPECT_EQ(GameSettings::Get().pads.at("Jump"), std::vector<std::string>{"Pad Start"});

  // Restores keys and pads together, both of which were changed above.
  Press("Reset");
  EXPECT_EQ(Bound("Jump"), std::vector<std::string>{"Space"});
  EXPECT_EQ(GameSettings::Get().pads.at("Jump"), std::vector<std::string>{"Pad A"});
}

// Each Back undoes one layer: the wait, then the controls menu, then the settings below it.
TEST_F(SettingsMenu, EscapeCancelsAWaitThenLeavesTheControlsThenTheSettings) {
  OpenControls();
  Press("KeyRun");
  Back();
  // Gives a delayed close the time to happen, so the check that the menu is still open means
  // something.
  Frames(2);
  EXPECT_EQ(Bound("Run"), (std::vector<std::string>{"Left Shift", "Right Shift"}));
  EXPECT_TRUE(Open("KeyBindings")) << "the Escape that cancelled the wait does not close";
  EXPECT_TRUE(Open("LevelSettings"));
  Back();
  EXPECT_FALSE(Open("KeyBindings"));
  EXPECT_TRUE(Open("LevelSettings")) << "the settings stay under the controls menu";
  Back();
  EXPECT_FALSE(Open("LevelSettings"));
  EXPECT_TRUE(Open("MainMenu"));
}

TEST_F(SettingsMenu, TheKeyboardAloneReachesEveryControlAndWorksThem) {
  OpenSettings();
  // With nothing focused, the first press shows the focus on Music and activates nothing.
  Key("Return");
  EXPECT_EQ(Focused(), "Music");
  ExpectArrowsReachEveryButton();
  // The walk over all buttons can end on any of them. Clearing the focus makes Tab start again
  // from the first control.
  MenuNavigator::Instance()->SetFocus(nullptr);
  Key("Tab");
  ASSERT_EQ(Focused(), "Music");
  for (int i = 0; i < 2; ++i) Key("Down");
  ASSERT_EQ(Focused(), "MusicDown");
  Key("Return");
  EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 0.9f);
  // The limit of ten steps turns an unreachable control into a failed ASSERT instead of an endless
  // loop.
  for (int i = 0; i < 10 && Focused() != "TextSize"; ++i) Key("Down");
  ASSERT_EQ(Focused(), "TextSize");
  Key("Return");
  EXPECT_FLOAT_EQ(GameSettings::Get().textScale, 1.25f);
  for (int i = 0; i < 10 && Focused() != "Controls"; ++i) Key("Down");
  ASSERT_EQ(Focused(), "Controls");
  Key("Return");
  ASSERT_TRUE(Open("KeyBindings"));
  ExpectArrowsReachEveryButton();
  MenuNavigator::Instance()->SetFocus(nullptr);
  Key("Tab");
  ASSERT_EQ(Focused(), "KeyRun");
  Key("Down");
  ASSERT_EQ(Focused(), "KeyJump");
  Key("Return");
  // While a key is awaited, Down is judged as a binding and refused, so it must not also move the
  // focus.
  Key("Down");  // the hero's keys are not for the taking, and the focus stays put meanwhile
  EXPECT_EQ(Focused(), "KeyJump");
  EXPECT_EQ(TextOf("KeyBindings", "Card/Message"), "Down moves the hero: choose another.");
  Key("Return");
  Key("Return");  // the menus' key, free for a hero's action
  EXPECT_EQ(Bound("Jump"), std::vector<std::string>{"Return"});
}

TEST_F(SettingsMenu, TheGamepadAloneChangesTheVolumeAndABinding) {
  OpenSettings();
  Key("Pad DPadDown");  // the first press shows the focus
  ASSERT_EQ(Focused(), "Music");
  // The stops are the same as for the keyboard: two steps down give MusicDown, and the third gives
  // EffectsDown.
  for (int i = 0; i < 3; ++i) Key("Pad DPadDown");
  ASSERT_EQ(Focused(), "EffectsDown");
  Key("Pad A");
  EXPECT_FLOAT_EQ(GameSettings::effectsVolume(), 0.9f);
  Key("Pad DPadRight");
  // Down and up stand side by side, so a step right moves between them and the volume returns to
  // 1.
  ASSERT_EQ(Focused(), "EffectsUp");
  Key("Pad A");
  EXPECT_FLOAT_EQ(GameSettings::effectsVolume(), 1.f);
  for (int i = 0; i < 10 && Focused() != "RenderScale"; ++i) Key("Pad DPadDown");
  ASSERT_EQ(Focused(), "RenderScale");
  Key("Pad A");
  EXPECT_FLOAT_EQ(GameSettings::Get().renderScale, 0.5f);
  for (int i = 0; i < 10 && Focused() != "Controls"; ++i) Key("Pad DPadDown");
  Key("Pad A");
  ASSERT_TRUE(Open("KeyBindings"));
  // The pad column lies to the right of the keys; the search goes sideways and is limited to four
  // steps.
  for (int i = 0; i < 4 && Focused() != "PadRun"; ++i) Key("Pad DPadRight");
  ASSERT_EQ(Focused(), "PadRun");
  Key("Pad A");
  // During the wait the direction button becomes the binding for Run instead of moving the focus
  // left.
  Key("Pad DPadLeft");
  EXPECT_EQ(GameSettings::Get().pads.at("Run"), std::vector<std::string>{"Pad DPadLeft"});
  // The wait is over, so B acts as the back button again and closes just the top menu.
  Key("Pad B");
  EXPECT_FALSE(Open("KeyBindings"));
  EXPECT_TRUE(Open("LevelSettings"));
}

}  // namespace
}  // namespace bf::game
