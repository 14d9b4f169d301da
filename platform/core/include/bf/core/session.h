#pragma once
// What outlives scenes during one run of the program: the player's progress and settings, the
// level and mode chosen, the weather picked for the next level, what the services remember. Each
// part of the game keeps its share in a part of its own type, reached with Session::Get<T>(), so
// that one call, StartFresh(), gives every part its starting value at once (tests start each from
// a fresh session) and nothing keeps a list of what to reset.
#include <functional>
#include <vector>

namespace bf {

class Session {
 public:
  // The session's part of type T; a default-constructed T is its starting value. The part stays at
  // one address for the program's life, so a reference to it (or into it) may be kept.
  template <class T>
  static T& Get() {
    static T& part = Register<T>();
    return part;
  }

  // Every part back to its starting value, then the engine's own statics (ResetEngineStatics):
  // the program as it starts.
  static void StartFresh();

 private:
  template <class T>
  static T& Register() {
    static T part{};
    Starters().push_back([] { part = T{}; });
    return part;
  }
  static std::vector<std::function<void()>>& Starters();
};

}  // namespace bf
