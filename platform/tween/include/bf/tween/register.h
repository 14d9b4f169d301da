#pragma once
// Registers TweenAnimation and the methods bindings call by name (PlayForward, PlayBackwards,
// Stop). Call once at start-up (again is harmless).
namespace bf::tween {
void RegisterTweenComponents();
}  // namespace bf::tween
