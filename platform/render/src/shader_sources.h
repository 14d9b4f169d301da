#pragma once
// GLSL bodies shared by desktop GL 3.3 core and GLES 3.0 (see ShaderHeader for the first lines).
// Keep them in the common subset: layout(location) attributes and outputs, texture(), no
// implicit int/float conversions, no double precision.

namespace bf::gfx::detail::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace bf::gfx::detail::shaders
