#pragma once
// Small services every menu and popup shares: finding open menus by tag, the click sound, design
// events, the template database and placing a menu's UI layer in front of the main camera.
#include "bf/core/fields.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace bf {
class GameObject;
}

namespace bf::game {

class MenusDatabase;

// True while an active scene object (not being removed) carries `tag`.
bool TagExists(std::string_view tag);
// True when any of `tags` is carried by an active scene object.
bool AnyTagExists(std::initializer_list<std::string_view> tags);
// The game manager's template database; nullptr (with an error line) when it has none.
MenusDatabase* Menus();
// Spawns a copy of `menu` (no duplicate test); nullptr when it cannot be loaded.
GameObject* SpawnMenu(const TemplateRef& menu);
// The button-click sound of every menu button.
void PlayClick();
// Sends a design event through the analytics singleton.
void DesignEvent(const std::string& eventName);
// Puts the root canvas of `menuRoot` in front of the main camera at `planeDistance` metres.
void PlaceInFrontOfMainCamera(GameObject& menuRoot, float planeDistance);
// Same, in front of the camera object `camera` (the main camera when it is empty).
void PlaceInFrontOfCamera(GameObject& menuRoot, ObjectRef camera, float planeDistance);
// A child of `parent` by name or by path below it ("BG/btn_Next"), active or not; nullptr if none.
GameObject* FindChild(GameObject& parent, std::string_view path);

}  // namespace bf::game
