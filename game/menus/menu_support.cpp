/*
 * Finds scene objects by tag or by child path, spawns menu templates, places menu canvases and
 * passes clicks and design events on to their singletons. The helpers hold no state of their own:
 * they work on the current world, a singleton or the object handed in. Opening a menu takes two
 * steps, Menus() for the database and then SpawnMenu() with one of its templates. Both can yield
 * nullptr, so callers test the database before they read a template from it.
 */
#include "menus/menu_support.h"

#include "analytics/ga_manager.h"
#include "audio/sound_manager.h"
#include "bf/base/log.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"
#include "bf/ui/canvas.h"
#include "flow/game_manager.h"
#include "flow/menus_database.h"
#include "flow/tags.h"

namespace bf::game {

bool TagExists(std::string_view tag) {
  return World::Current().FindWithTag(tag) != nullptr;
}

bool AnyTagExists(std::initializer_list<std::string_view> tags) {
  for (std::string_view t : tags)
    if (TagExists(t)) return true;
  return false;
}

MenusDatabase* Menus() {
  MenusDatabase* db = GameManager::Instance()->menus();
  if (!db) log::Error("menus: the game manager has no menu template database (_menusDatabase)");
  return db;
}

GameObject* SpawnMenu(const TemplateRef& menu) {
  if (menu.empty()) {
    log::Error("menus: a menu template of the database is not set");
    return nullptr;
  }
  return World::Current().Instantiate(menu);
}

void PlayClick() {
  SoundManager::Instance()->PlaySound(SoundState::BUTTONCLICKSOUND);
}

void DesignEvent(const std::string& eventName) {
  GAManager::Instance()->LogDesignEvent(eventName);
}

void PlaceInFrontOfCamera(GameObject& menuRoot, ObjectRef camera, float planeDistance) {
  auto* canvas = menuRoot.GetComponent<ui::Canvas>();
  // A root without a canvas is left as it is, and the camera is not looked up.
  if (!canvas) return;
  if (!camera) camera = World::Current().FindWithTag(Tags::mainCamera);
  canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->planeDistance = planeDistance;
}

void PlaceInFrontOfMainCamera(GameObject& menuRoot, float planeDistance) {
  PlaceInFrontOfCamera(menuRoot, ObjectRef(), planeDistance);
}

// Walks down one level per path step: for "BG/btn_Next" it looks for BG among the direct children
// of `parent`, then for btn_Next among those of BG. The first match in child order wins, and
// children waiting for removal are passed over. An empty path returns `parent` itself.
GameObject* FindChild(GameObject& parent, std::string_view path) {
  GameObject* at = &parent;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    GameObject* next = nullptr;
    for (Transform* child : at->transform().children())
      if (child->gameObject().name() == step && !child->gameObject().pendingRemoval()) {
        next = &child->gameObject();
        break;
      }
    at = next;
    // Without a slash, substr above took the whole rest as the step, so the path is emptied here
    // to end the loop; npos + 1 would wrap to 0 and repeat the same step.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

}  // namespace bf::game
