#pragma once
// A character's clips by name, usually loaded from one file. Immutable once loaded; share it between the
// animators of every character of that kind.
#include <map>
#include <string>
#include <string_view>

#include "bf/animation/clip.h"

namespace bf::anim {

class ClipLibrary {
 public:
  // Returns false (and keeps the first) when a clip of that name is already present.
  bool Add(Clip clip);
  // The clip named `name`, or nullptr; valid as long as the library lives.
  const Clip* Find(std::string_view name) const;
  std::size_t size() const { return clips_.size(); }
  const std::map<std::string, Clip, std::less<>>& clips() const { return clips_; }

 private:
  std::map<std::string, Clip, std::less<>> clips_;
};

}  // namespace bf::anim
