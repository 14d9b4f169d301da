/*
 * Holds the GLSL text for five vertex and fragment pairs: meshes, their shadow pass, sky,
 * particles and overlay. The two strings of a pair meet through their in and out variables, so
 * names and types must change together. The shadow pair leaves depth for the mesh fragment stage
 * to compare against, and both apply the same texture transform. None of the strings carries a
 * version line, so one has to be put in front before compiling.
 */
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

// The shadow position is scaled from -1..1 to 0..1, so clip x of 0 reads the middle of the map at
// 0.5. Nothing divides by w, so uShadowMatrix must be affine, as an orthographic light is. A zero
// normal is kept at zero because normalizing it would spoil the shadow position.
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
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vShadowPosition;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvScale + uUvOffset;
  vColour = aColour;
  // Looked up a little off the surface along its normal, so it does not shadow itself.
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  vec4 s = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vShadowPosition = s.xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = BF_FOG_FUNCTION R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vShadowPosition;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uColour;
uniform int uFlat;
uniform int uUnlit;
uniform int uFog;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowSpread;
uniform float uAlphaCutoff;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uCutaway;
uniform vec4 uCutaways[2];
uniform float uNearCutaway;
layout(location = 0) out vec4 oColour;
// Colours are authored as shown on screen (sRGB); light adds up in linear light. A 2.2 power curve
// both ways keeps unlit colours exactly as authored and lets a product of colours be decoded at once.
vec3 ToLinear(vec3 c) {
  return pow(max(c, vec3(0.0)), vec3(2.2));
}
vec3 ToScreen(vec3 c) {
  return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2));
}
// 1 in sunlight, 0 in full shadow. Four bilinear comparisons on a rotated square soften the edge
// over about two texels; the shadow fades out towards the rim of the shadowed square.
float SunVisibility() {
  vec3 p = vShadowPosition;
  vec2 rim = abs(p.xy * 2.0 - 1.0);
  float edge = max(rim.x, rim.y);
  if (edge >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 o = uShadowSpread * vec2(0.75, 0.35);
  float lit = texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-o.y, o.x), p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(o.y, -o.x), p.z));
  return mix(lit * 0.25, 1.0, smoothstep(0.85, 1.0, edge));
}
// How far this pixel lies inside a see-through hole: a cone from the camera widening to the hole's
// radius at its point, in front of the point only. 1 well inside, 0 outside, a soft rim between.
float Cutaway(vec4 hole) {
  vec3 axis = hole.xyz - uCameraPosition;
  float length2 = dot(axis, axis);
  if (hole.w <= 0.0 || length2 < 1e-4) return 0.0;
  float t = dot(vWorldPosition - uCameraPosition, axis) / length2;
  if (t <= 0.0 || t >= 1.0) return 0.0;
  float radius = hole.w * uCutaway * t;
  float off = distance(vWorldPosition, uCameraPosition + axis * t);
  return 1.0 - smoothstep(radius * 0.6, radius, off);
}
// A 4x4 ordered dither: the rim of a hole thins out pixel by pixel, so the surface stays opaque
// (no sorting, no blending) and the edge still looks soft.
float Dither() {
  ivec2 p = ivec2(gl_FragCoord.xy) & 3;
  int i = p.x + p.y * 4;
  int bayer[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
  return (float(bayer[i]) + 0.5) / 16.0;
}
void main() {
  vec4 base = uColour * vColour * texture(uTexture, vUv);
  if (base.a < uAlphaCutoff) discard;
  if (uCutaway > 0.0) {
    float near = uNearCutaway > 0.0
                     ? 1.0 - smoothstep(uNearCutaway * 0.5, uNearCutaway, distance(vWorldPosition, uCameraPosition))
                     : 0.0;
    if (max(max(Cutaway(uCutaways[0]), Cutaway(uCutaways[1])), near * uCutaway) > Dither()) discard;
  }
  vec3 colour = ToLinear(base.rgb);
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
    if (uShadows != 0 && diffuse > 0.0) diffuse *= 1.0 - uShadowStrength * (1.0 - SunVisibility());
    colour *= uAmbient + uLightColour * diffuse;
  }
  if (uFog != 0) colour = mix(ToLinear(uFogColour), colour, FogFactor(vWorldPosition));
  oColour = vec4(ToScreen(colour), base.a);
}
)";

// Attribute locations 0 and 2 match kMeshVertex, so one mesh layout serves both passes. The UV
// goes through untransformed; kShadowFragment applies the scale and offset.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// No colour output is declared: a fragment that survives contributes only its depth. A cutoff of 0
// skips the texture read, so opaque casters need no meaningful alpha.
const char* const kShadowFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
void main() {
  // Cut-out surfaces (leaves) cast the shape of what is drawn, not of their cards.
  if (uAlphaCutoff > 0.0 && texture(uTexture, vUv * uUvScale + uUvOffset).a < uAlphaCutoff) discard;
}
)";

// Needs no attributes, just a draw of three vertices: the corners are (-1,-1), (3,-1) and (-1,3).
// Unprojecting each at the near and far planes and subtracting gives the view ray without the
// camera position; the divisions by w must come before the subtraction. Setting z equal to w puts
// the sky at the far plane.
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
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform float uSunSize;
uniform float uSunGlow;
uniform float uClouds;
uniform vec3 uCloudColour;
layout(location = 0) out vec4 oColour;
float Hash(vec2 p) {
  return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
  vec3 d = normalize(vDirection);
  float e = d.y;
  vec3 colour = e >= 0.0 ? mix(uHorizon, uTop, pow(e, uExponent)) : mix(uHorizon, uBottom, pow(-e, uExponent));
  float toSun = dot(d, uToSun);
  if (uSunSize > 0.0) {
    // A bright disc with a soft halo around it.
    float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.8), toSun);
    float glow = pow(max(toSun, 0.0), 64.0) * uSunGlow;
    colour += uSunColour * (disc + glow);
  }
  if (uClouds > 0.0 && e > 0.0) {
    // Flat cloud layer seen from below: three octaves of value noise over the ray's meeting point.
    vec2 p = d.xz / (e + 0.12) * 1.4;
    float n = Noise(p) * 0.55 + Noise(p * 2.3 + 7.1) * 0.3 + Noise(p * 5.2 + 3.7) * 0.15;
    float cover = smoothstep(1.0 - uClouds, 1.05 - uClouds * 0.55, n) * smoothstep(0.0, 0.22, e);
    vec3 cloud = uCloudColour * (0.88 + 0.12 * n) + uSunColour * 0.12 * pow(max(toSun, 0.0), 8.0);
    colour = mix(colour, cloud, cover * 0.9);
  }
  oColour = vec4(colour, 1.0);
}
)";

// Positions arrive in world space already, so there is no model matrix. UV and colour sit at
// locations 1 and 2, unlike in kMeshVertex, so the two vertex layouts are not interchangeable.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColour;
out float vDistance;
void main() {
  vWorldPosition = aPosition;

  vUv = aUv;
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vDistance = gl_Position.w;  // the distance along the view, for a perspective projection
}
)";

// Soft fading inverts the projection to turn stored depth into view distance. With near 1 and far
// 3, uDepthToDistance is (-3, 2), so an ndc of 0.5 gives -3 / -1.5 = 2; a particle at 1.75 with
// softness 0.5 then keeps half its alpha. uSoftness must not be zero, and uSceneDepth must match
// the target pixel for pixel, since texelFetch uses the fragment's own coordinates.
const char* const kParticleFragment = BF_FOG_FUNCTION R"(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColour;
in float vDistance;
uniform sampler2D uTexture;
uniform int uAdditive;
uniform int uSoft;
uniform sampler2D uSceneDepth;
uniform vec2 uDepthToDistance;  // the projection's [3][2], and [2][2] times [2][3]
uniform float uSoftness;        // metres over which a particle fades into the surface behind it
layout(location = 0) out vec4 oColour;
void main() {
  vec4 c = vColour * texture(uTexture, vUv);
  if (uSoft != 0) {
    float ndc = texelFetch(uSceneDepth, ivec2(gl_FragCoord.xy), 0).r * 2.0 - 1.0;
    float behind = uDepthToDistance.x / (ndc - uDepthToDistance.y);
    float fade = clamp((behind - vDistance) / uSoftness, 0.0, 1.0);
    c.a *= fade;  // both blends weigh a particle by its alpha
  }
  float fog = FogFactor(vWorldPosition);
  // Additive particles fade out into fog; blended ones take on the fog colour.
  if (uAdditive != 0) c.rgb *= fog; else c.rgb = mix(uFogColour, c.rgb, fog);
  oColour = c;
}
)";

// On an 800 by 600 screen, pixel (200, 0) becomes (-0.5, 1). Y is flipped because clip space grows
// upwards. Both parts of uScreenSize must be non-zero.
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
uniform int uCoverage;  // 1: a font atlas, whose red channel is the glyphs' coverage
layout(location = 0) out vec4 oColour;
void main() {
  vec4 texel = texture(uTexture, vUv);
  oColour = vColour * (uCoverage == 1 ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
}
)";

#undef BF_FOG_FUNCTION

}  // namespace bf::gfx::detail::shaders
