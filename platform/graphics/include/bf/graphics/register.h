#pragma once

namespace bf {

// Registers Camera, MeshRenderer, Light, ParticleSystem and SceneRenderSettings with the class registry
// (scene files create them by these names). Safe to call more than once.
void RegisterGraphicsComponents();

}  // namespace bf
