/*
 * Maps names to factories that build state hooks; registering a name again replaces its factory,
 * and Create returns null for an unknown name or an empty factory.
 */
#include "bf/animation/hook_registry.h"

namespace bf::anim {

void HookRegistry::Register(std::string name, Factory factory) {
  factories_.insert_or_assign(std::move(name), std::move(factory));
}

bool HookRegistry::Contains(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

std::unique_ptr<StateHook> HookRegistry::Create(std::string_view name) const {
  auto found = factories_.find(name);
  if (found == factories_.end() || !found->second) return nullptr;
  return found->second();
}

}  // namespace bf::anim
