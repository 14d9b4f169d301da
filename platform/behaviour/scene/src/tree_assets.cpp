/*
 * Keeps one parsed tree per full path in a process-wide map and hands out shared pointers to it.
 * An entry is valid for one generation of the task registry and is parsed again on the next
 * request after that changes.
 */
#include "bf/behaviour/scene/tree_assets.h"

#include "bf/base/log.h"
#include "bf/behaviour/scene/behaviour_tasks.h"
#include "bf/core/assets.h"
#include "bf/core/world.h"

#include <map>

namespace bf {
namespace {

struct CachedTree {
  int generation = -1;  // of the task registry the tree was parsed with
  std::shared_ptr<const bt::Tree> tree;
};

std::map<std::string, CachedTree>& Cache() {
  static std::map<std::string, CachedTree> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const bt::Tree> LoadSharedTree(const std::string& path) {
  World* world = World::CurrentOrNull();
  const std::string full = world && world->assets() ? world->assets()->FullPath(path) : path;
  CachedTree& slot = Cache()[full];
  if (slot.generation == BehaviourTasks::Generation()) return slot.tree;
  // Stamped before parsing so that a failed load is cached too: later requests get nullptr without
  // parsing or logging again.
  slot.generation = BehaviourTasks::Generation();
  bt::ParseResult parsed = bt::Tree::Load(full, BehaviourTasks::Registry());
  if (!parsed) {
    for (const Diagnostic& e : parsed.error()) {
      if (world && world->assets()) {  // which logs it too
        const std::string where = e.field.empty()  ? e.node
                                  : e.node.empty() ? e.field
                                                   : e.node + " " + e.field;
        world->assets()->AddError({e.file, e.line, 0, "", where, e.message});
      } else {
        log::Error("{}", e.ToString());
      }
    }
  }
  slot.tree = parsed.value_or(nullptr);
  return slot.tree;
}

void ClearTreeAssetCache() {
  // Trees already handed out stay alive through their shared pointers.
  Cache().clear();
}

}  // namespace bf
