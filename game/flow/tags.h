/*
 * Gathers the tag and object-name strings in one place, so that code refers to a constant instead
 * of repeating a literal. The text has to agree with the scenes and templates, and several
 * constants differ from their text in case or wording. Change a value together with the assets
 * that carry it.
 */
#pragma once
// Scene tags and scene-object names used by the game's code and assets.
#include <string_view>

namespace bf::game::Tags {

// Each view points at a string literal, which lives for the whole program, so copies can be kept
// freely.
inline constexpr std::string_view Props = "Props";
inline constexpr std::string_view mainCamera = "MainCamera";
inline constexpr std::string_view cameraPositions = "CameraPositions";
inline constexpr std::string_view player = "Player";
inline constexpr std::string_view EnemyHealthBar = "EnemyHealthBar";
inline constexpr std::string_view enemy = "Enemy";
inline constexpr std::string_view human = "Human";
inline constexpr std::string_view Weapons = "Weapons";
inline constexpr std::string_view NPC = "NPC";
// The constant is lower case but the text is "Hud"; the value, not the identifier, has to match
// the scene.
inline constexpr std::string_view hud = "Hud";
inline constexpr std::string_view MenuBar = "MenuBar";
inline constexpr std::string_view triggerSensitive = "TriggerSensitive";
inline constexpr std::string_view challengeStartCounter = "ChallengeStartCounter";
inline constexpr std::string_view questPickPanel = "QuestPickPanel";
inline constexpr std::string_view lbl_QuestDescription = "lbl_QuestDescription";
inline constexpr std::string_view PlayerSelectionMenu = "PlayerSelectionMenu";
// The text has a lower-case "y", unlike the constant.
inline constexpr std::string_view LevelThankYou = "LevelThankyou";
// This is text to look up, whereas the MenusDatabase member of the same name is a template to
// spawn.
inline constexpr std::string_view LevelFail = "LevelFail";
inline constexpr std::string_view LevelComplete = "LevelComplete";
inline constexpr std::string_view levelSelectionMenu = "LevelSelectionMenu";
// Not to be confused with Constants::MainMenu, which is the scene index 1.
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LevelSettings = "LevelSettings";
inline constexpr std::string_view LevelExit = "LevelExit";
inline constexpr std::string_view RateUs = "RateUs";
inline constexpr std::string_view Enjoying = "Enjoying";
// The text is "Referrer", so a search of the assets for "References" would miss it.
inline constexpr std::string_view References = "Referrer";
inline constexpr std::string_view Revive = "Revive";
inline constexpr std::string_view ModeSelectionMenu = "ModeSelectionMenu";
inline constexpr std::string_view lockedLevelSkip = "LockedLevelSkip";
// The text says "Script" where the menu database member says "Skip"; the two spellings are not
// interchangeable.
inline constexpr std::string_view LockedLevelScriptCoinVideo = "LockedLevelScriptCoinVideo";
inline constexpr std::string_view AlignedArrow = "AlignedArrow";
// The text is plural although the constant is singular.
inline constexpr std::string_view NoMoreAd = "NoMoreAds";
inline constexpr std::string_view waypoint = "Waypoint";
inline constexpr std::string_view Knife = "Knife";
inline constexpr std::string_view CrowBar = "CrowBar";
inline constexpr std::string_view Bat = "Bat";
inline constexpr std::string_view TutorialManager = "TutorialManager";
inline constexpr std::string_view manager = "Manager";
inline constexpr std::string_view LevelManager = "LevelManager";
inline constexpr std::string_view WeaponsManager = "WeaponsManager";
inline constexpr std::string_view Fence = "Fence";
inline constexpr std::string_view wallBlue = "WallBlue";
inline constexpr std::string_view wallBrown = "WallBrown";
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view exitWall = "ExitWall";
// A separate tag from AlignedArrow, whose text ends in the same word.
inline constexpr std::string_view Arrow = "Arrow";
inline constexpr std::string_view EffectsController = "EffectsController";
inline constexpr std::string_view Joystick = "Joystick";
// This text begins with the whole of CrossPromotionAd, so a prefix comparison would confuse the
// two.
inline constexpr std::string_view CrossPromotionAdOverall = "CrossPromotionAdOverall";
inline constexpr std::string_view CrossPromotionAd = "CrossPromotionAd";
// The store popup's own tag.
inline constexpr std::string_view InApps = "InApps";

// The game manager's own object; not among the constants above.
inline constexpr std::string_view GameManagerTag = "GameManager";

}  // namespace bf::game::Tags
