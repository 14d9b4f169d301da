#pragma once
// Makes StateHooks from the names controller assets use, so assets can attach game code to states.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bf/animation/state_hook.h"

namespace bf::anim {

class HookRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateHook>()>;

  // Registers (or replaces) the factory for `name`.
  void Register(std::string name, Factory factory);
  // Convenience for a default-constructible hook type.
  template <class Hook>
  void Register(std::string name) {
    Register(std::move(name), [] { return std::make_unique<Hook>(); });
  }
  bool Contains(std::string_view name) const;
  // A new hook, or nullptr when `name` is not registered.
  std::unique_ptr<StateHook> Create(std::string_view name) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace bf::anim
