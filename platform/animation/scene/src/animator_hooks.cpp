/*
 * Keeps one process-wide table from hook name to factory, which builds state hooks from text such
 * as "Name(argument)" and gives null for a name nobody registered.
 */
#include "bf/animation/scene/animator_hooks.h"

#include <map>

namespace bf {
namespace {

std::map<std::string, AnimatorHooks::Factory, std::less<>>& Factories() {
  static std::map<std::string, AnimatorHooks::Factory, std::less<>> factories;
  return factories;
}

// "Name(argument)" -> {"Name", "argument"}; a name without parentheses has no argument.
std::pair<std::string_view, std::string_view> Split(std::string_view text) {
  const auto open = text.find('(');
  if (open == std::string_view::npos || text.back() != ')') return {text, {}};
  // For "Wave(2)", open is 4 and size is 7, so the name is characters 0 to 3 and the argument is
  // one character from 5.
  return {text.substr(0, open), text.substr(open + 1, text.size() - open - 2)};
}

}  // namespace

void AnimatorHooks::Register(std::string name, Factory factory) {
  Factories()[std::move(name)] = std::move(factory);
}

bool AnimatorHooks::Contains(std::string_view name) {
  return Factories().count(Split(name).first) > 0;
}

std::unique_ptr<AnimatorStateHook> AnimatorHooks::Create(std::string_view nameWithArgument) {
  const auto [name, argument] = Split(nameWithArgument);
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second(argument);
}

}  // namespace bf
