#include "shader_sources.h"

namespace bf::gfx::detail::shaders {

// Fog factor shared by meshes and particles: exp(-(density * distance)^2).
#define BF_FOG_FUNCTION                                                   \
  "uniform vec3 uFogColour;\n"                                            \
  "uniform float uFogDensity;\n"                                          \
  "uniform vec3 uCameraPosition;\n"                                       \
  "float FogFactor(vec3 worldPosition) {\n"                               \
  "  float d = uFogDensity * distance(worldPosition, uCameraPosition);\n" \
  "  return exp(-d * d);\n"                                               \
  "}\n"

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvScale + uUvOffset;
  vColour = aColour;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = BF_FOG_FUNCTION R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform int uFlat;
uniform int uUnlit;
uniform int uFog;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
layout(location = 0) out vec4 oColour;
void main() {
  vec4 base = uColour * vColour * texture(uTexture, vUv);
  vec3 colour = base.rgb;
  if (uUnlit == 0) {
    vec3 n;
    if (uFlat != 0) {
      // Screen x and y run along world +X and +Y for a camera looking down +Z, so in this
      // left-handed world cross(dy, dx) points back at the viewer.
      n = normalize(cross(dFdy(vWorldPosition), dFdx(vWorldPosition)));
    } else {
      n = normalize(vNormal);
      if (!gl_FrontFacing) n = -n;
    }
    float diffuse = max(dot(n, uToLight), 0.0);
    colour *= uAmbient + uLightColour * diffuse;
  }
  if (uFog != 0) colour = mix(uFogColour, colour, FogFactor(vWorldPosition));
  oColour = vec4(colour, base.a);
}
)";

const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  // One triangle covering the viewport.
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
layout(location = 0) out vec4 oColour;
void main() {
  float e = normalize(vDirection).y;
  vec3 colour = e >= 0.0 ? mix(uHorizon, uTop, pow(e, uExponent)) : mix(uHorizon, uBottom, pow(-e, uExponent));
  oColour = vec4(colour, 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColour;
void main() {
  vWorldPosition = aPosition;
  vUv = aUv;
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = BF_FOG_FUNCTION R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform int uAdditive;
layout(location = 0) out vec4 oColour;
void main() {
  vec4 c = vColour * texture(uTexture, vUv);
  float fog = FogFactor(vWorldPosition);
  // Additive particles fade out into fog; blended ones take on the fog colour.
  if (uAdditive != 0) c.rgb *= fog; else c.rgb = mix(uFogColour, c.rgb, fog);
  oColour = c;
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  // Pixels with a top-left origin to clip space.
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColour;
void main() {
  oColour = vColour * texture(uTexture, vUv);
}
)";

#undef BF_FOG_FUNCTION

}  // namespace bf::gfx::detail::shaders
