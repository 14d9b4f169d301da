#include "bf/core/session.h"

#include "bf/core/application.h"

namespace bf {

std::vector<std::function<void()>>& Session::Starters() {
  static std::vector<std::function<void()>> starters;
  return starters;
}

void Session::StartFresh() {
  // A part's start may touch another part for the first time, which adds a starter: by index.
  for (size_t i = 0; i < Starters().size(); ++i) {
    const std::function<void()> start = Starters()[i];
    start();
  }
  ResetEngineStatics();
}

}  // namespace bf
