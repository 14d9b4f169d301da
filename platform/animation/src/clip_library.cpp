/*
 * Stores clips under their own names, where the first one added wins and a duplicate returns
 * false.
 */
#include "bf/animation/clip_library.h"

namespace bf::anim {

bool ClipLibrary::Add(Clip clip) {
  std::string name = clip.name();
  return clips_.emplace(std::move(name), std::move(clip)).second;
}

const Clip* ClipLibrary::Find(std::string_view name) const {
  auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : &found->second;
}

}  // namespace bf::anim
