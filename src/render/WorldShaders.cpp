/*
 * Holds the GLSL text for the world's instanced meshes, for their shadows pressed onto the ground
 * and for the sky strip. The world's vertex shader places each instance and works out what stays
 * the same over a face; the shared fragment body then adds the surface pattern, lamps and fog per
 * pixel. A few defines put in front of that body turn it into one small shader per combination.
 * The shadow shader is linked with the same vertex shader, so names, types and flat qualifiers of
 * the varyings must agree between all these texts, or linking fails.
 */
#include "render/WorldShaders.h"

namespace render {

// The mat4 at location 1 fills locations 1 to 4, which is why aColor starts at 5. Sun and sky
// light go out flat, one value per face, and the normal is turned towards the eye first, so both
// sides of a thin plane are lit. aPieceCentre.xyz shifts the local coordinates of a mesh cut in
// pieces, so its pattern runs on across the cuts. Since uFog.a is minus density over ln 2, exp2
// yields exp(-density * dist): density 0.0012 at 500 units leaves 0.55, a fog of 0.45. The uFade
// term lifts the fog to 1 at the far plane.
const char* const kWorldVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in mat4 aModel;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aScale;
layout(location = 7) in vec4 aOffset;
layout(location = 8) in vec3 aNormal;
layout(location = 9) in vec4 aPieceCentre;
uniform mat4 uViewProjection;
uniform mat4 uFlatten;
uniform vec3 uLight;
uniform vec3 uEye;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uFog;   // rgb, minus the density per unit over ln 2
uniform vec2 uFade;  // distance times x plus y: 0 where the fade into the fog begins, 1 at the far plane
out vec3 vWorld;
out float vFog;  // the fog at this corner, blended across the faces of meshes small enough
out vec3 vLocal;
flat out vec4 vColor;
flat out vec4 vScale;
flat out vec2 vOffset;
flat out vec3 vLight;  // the sky's and the sun's light on the face
flat out vec3 vNormal;
flat out vec3 vLocalNormal;
flat out int vLamps;
flat out float vShadowFade;  // how far a flattened caster's shadow has faded out with its size
void main() {
  vec4 world = uFlatten * (aModel * vec4(aPosition, 1.0));
  vWorld = world.xyz;
  vLocal = aPosition * aScale.xyz + aPieceCentre.xyz;
  // Normals go through the inverse transpose of rotation times scale: the rotation over scale squared.
  mat3 axes = mat3(aModel);
  vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  vec3 normal = normalize(axes * (aNormal / max(squared, vec3(1e-8))));
  vLocalNormal = aNormal;
  if (dot(normal, uEye - world.xyz) < 0.0) {
    normal = -normal;
    vLocalNormal = -aNormal;
  }
  vLight = uAmbient + uSunColor * max(dot(normal, -uLight), 0.0);
  vNormal = normal;
  vColor = aColor;
  vScale = aScale;
  vOffset = aOffset.xy;
  vLamps = int(aOffset.z + 0.5);
  vShadowFade = aPieceCentre.w;
  float dist = length(uEye - world.xyz);
  vFog = max(1.0 - exp2(uFog.a * dist), clamp(dist * uFade.x + uFade.y, 0.0, 1.0));
  gl_Position = uViewProjection * world;
}
)";

namespace {

/// Follows the version line and the PATTERN definition.
const char* const kWorldFragmentBody = R"(
in vec3 vWorld;
in vec3 vLocal;
in float vFog;
flat in vec4 vColor;
flat in vec4 vScale;
flat in vec2 vOffset;
flat in vec3 vLight;
flat in vec3 vNormal;
flat in vec3 vLocalNormal;
flat in int vLamps;  // how many lamps reach this mesh in the low three bits, then three bits per lamp
uniform vec3 uEye;
uniform vec4 uFog;       // rgb, minus the density per unit over ln 2
uniform vec2 uFade;      // distance times x plus y: 0 where the fade into the fog begins, 1 at the far plane
uniform vec3 uSky;       // what water mirrors
uniform float uTime;
uniform float uLitWindows;
uniform vec4 uLampPosition[6];  // xyz, 1 / range
uniform vec4 uLampDirection[6]; // xyz, cosine of the half-angle (below -1: all round)
uniform vec3 uLampColor[6];
out vec4 fragColor;

// A cheap hash of a cell, 0..1, with no sine (slow on software renderers).
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

// The long side of a slab and the coordinates along and across it.
void AlongAcross(out float along, out float across, out float halfWidth) {
  bool alongZ = vScale.z >= vScale.x;
  across = alongZ ? vLocal.x : vLocal.z;
  along = alongZ ? vLocal.z : vLocal.x;
  halfWidth = 0.5 * (alongZ ? vScale.x : vScale.z);
}

// Horizontal coordinate across a vertical face, and whether the face is vertical.
float FaceAcross() { return abs(vLocalNormal.x) > 0.5 ? vLocal.z : vLocal.x; }

// rgb, and how much the pixel glows by itself.
vec4 Pattern(vec3 base) {
  const int pattern = PATTERN;
  if (pattern == 1) {  // water: moving ripples that mirror the sky at a glance
    float wave = sin((vWorld.x + vWorld.z) * 0.7 + vOffset.x * 12.0 + uTime * 1.3) *
                 sin(vWorld.z * 0.45 - vWorld.x * 0.2 - vOffset.y * 9.0 - uTime * 0.9);
    vec3 view = normalize(uEye - vWorld);
    float grazing = pow(1.0 - clamp(abs(view.y), 0.0, 1.0), 2.0);
    vec3 water = mix(base * (0.85 + 0.15 * wave), uSky, 0.25 + 0.5 * grazing);
    return vec4(water + vec3(0.35) * smoothstep(0.82, 0.98, wave), 0.25);
  }
  if (pattern == 2) {  // road: dashed centre line, solid edge lines
    float along, across, halfWidth;
    AlongAcross(along, across, halfWidth);
    // The dashes keep their step through a road laid in pieces: measured in the world.
    float dashes = vScale.z >= vScale.x ? vWorld.z : vWorld.x;
    if (abs(across) < 0.12 && fract(dashes / 6.0) < 0.5) return vec4(0.95, 0.9, 0.6, 0.0);
    if (abs(across) > halfWidth - 0.7 && abs(across) < halfWidth - 0.5) return vec4(0.85, 0.85, 0.82, 0.0);
    if (abs(across) > halfWidth - 0.35) return vec4(base * 0.7, 0.0);
    return vec4(base, 0.0);
  }
  if (pattern == 3) {  // grass or soil: faint patches
    float shade = Hash(floor(vWorld.xz / 4.0));
    return vec4(base * (0.92 + 0.12 * shade), 0.0);
  }
  if (pattern == 4) {  // warning stripes
    float band = fract((vLocal.x + vLocal.y + vLocal.z) / 0.9);
    return vec4(band < 0.5 ? base : vec3(0.95), 0.0);
  }
  if (pattern == 5) {  // an arrow along +z on a clear plane
    vec2 p = vLocal.xz / max(vScale.xz, vec2(1e-3));
    bool shaft = abs(p.x) < 0.13 && p.y > -0.45 && p.y < 0.1;
    bool head = p.y >= 0.05 && p.y < 0.45 && abs(p.x) < (0.45 - p.y) * 1.2;
    if (!shaft && !head) discard;
    return vec4(base, 0.3);
  }
  if (pattern == 6) {  // dirt track: two ruts, grass down the middle
    float along, across, halfWidth;
    AlongAcross(along, across, halfWidth);
    float rut = abs(abs(across) - halfWidth * 0.5);
    if (rut < halfWidth * 0.16) return vec4(base * (0.72 + 0.08 * Hash(floor(vWorld.xz * 3.0))), 0.0);
    if (abs(across) < halfWidth * 0.18) return vec4(mix(base, vec3(0.35, 0.5, 0.25), 0.6), 0.0);
    return vec4(base * (0.95 + 0.1 * Hash(floor(vWorld.xz * 2.0))), 0.0);
  }
  if (pattern == 7) {  // brick courses
    float row = floor(vLocal.y / 0.5);
    float u = FaceAcross() / 1.0 + 0.5 * mod(row, 2.0);
    bool mortar = fract(vLocal.y / 0.5) < 0.1 || fract(u) < 0.06;
    return vec4(mortar ? base * 1.35 : base * (0.9 + 0.15 * Hash(vec2(floor(u), row))), 0.0);
  }
  if (pattern == 8) {  // rough stone
    float grain = Hash(floor(vWorld.xz * 1.7) + floor(vWorld.y * 1.7));
    float lump = Hash(floor(vWorld.xz * 0.4) + floor(vWorld.y * 0.4));
    return vec4(base * (0.75 + 0.2 * grain + 0.15 * lump), 0.0);
  }
  if (pattern == 9) {  // fence: planks and rails
    float u = FaceAcross();
    bool gap = fract(u / 0.5) < 0.12 && abs(vLocalNormal.y) < 0.5;
    bool rail = abs(fract(vLocal.y / 1.1) - 0.5) < 0.05;
    return vec4(gap ? base * 0.45 : (rail ? base * 0.8 : base), 0.0);
  }
  if (pattern == 10) {  // facade: windows on every floor, some lit at night
    if (abs(vLocalNormal.y) > 0.5) return vec4(base * 0.9, 0.0);
    float u = FaceAcross() / 3.2, v = (vLocal.y + 0.5 * vScale.y) / 3.5;
    vec2 cell = vec2(floor(u), floor(v));
    bool glass = fract(u) > 0.22 && fract(u) < 0.78 && fract(v) > 0.3 && fract(v) < 0.82 && v > 1.0 &&
                 v < vScale.y / 3.5 - 0.4;
    if (!glass) return vec4(base, 0.0);
    float seed = Hash(cell + floor(vWorld.xz / 40.0) * 17.0 + vec2(vLocalNormal.x, vLocalNormal.z) * 3.0);
    if (seed < uLitWindows) return vec4(vec3(1.0, 0.85, 0.5), 1.0);
    return vec4(vec3(0.2, 0.26, 0.33) + uSky * 0.15, 0.0);
  }
  if (pattern == 11) {  // dot-matrix display: amber dots that spell a line of text
    vec2 p = vec2(FaceAcross(), vLocal.y) / 0.07;
    vec2 cellDot = fract(p) - 0.5;
    float column = floor(p.x), row = floor(p.y);
    bool letter = Hash(vec2(floor(column / 5.0), row)) > 0.45 && mod(column, 5.0) < 4.0 && abs(row) < 3.0;
    if (length(cellDot) < 0.38 && letter) return vec4(base, 1.0);
    return vec4(vec3(0.05), 0.6);
  }
  if (pattern == 12) {  // checks
    vec2 p = floor(vec2(FaceAcross(), vLocal.y + vLocal.z) / 0.5);
    return vec4(mod(p.x + p.y, 2.0) < 1.0 ? base : vec3(0.95), 0.15);
  }
  return vec4(base, 0.0);
}

#if LAMPS
// Only the lamps that reach this mesh, and at least one: a software renderer runs a loop's body
// once more, masked, for the test that ends it, so the test comes after the body.
vec3 LampLight(vec3 normal) {
  vec3 light = vec3(0.0);
  int count = vLamps & 7;
  int k = 0;
  do {
    int i = (vLamps >> (3 + 3 * k)) & 7;
    vec3 toLamp = uLampPosition[i].xyz - vWorld;
    // One reciprocal square root gives both the distance and its inverse: no division.
    float squared = max(dot(toLamp, toLamp), 1e-6);
    float inverse = inversesqrt(squared);
    float reach = clamp(1.0 - uLampPosition[i].w * squared * inverse, 0.0, 1.0);
    float towards = dot(toLamp, uLampDirection[i].xyz) * -inverse;
    float beam = clamp((towards - uLampDirection[i].w) * (1.0 / 0.12), 0.0, 1.0);
    float facing = 0.35 + 0.65 * max(dot(normal, toLamp) * inverse, 0.0);
    light += uLampColor[i] * (reach * reach * beam * beam * (3.0 - 2.0 * beam) * facing * 2.2);
    ++k;
  } while (k < count);
  return light;
}
#endif

void main() {
  vec4 surface = Pattern(vColor.rgb);
  float glow = max(vScale.w, surface.a);
  vec3 light = vLight;
#if LAMPS
  light += LampLight(vNormal);
#endif
  vec3 lit = mix(surface.rgb * light, surface.rgb * 1.05, glow);
#if FOG_PER_PIXEL
  vec3 toEye = uEye - vWorld;
  float squared = dot(toEye, toEye);
  float dist = squared * inversesqrt(max(squared, 1e-12));
  float fog = max(1.0 - exp2(uFog.a * dist), clamp(dist * uFade.x + uFade.y, 0.0, 1.0));
#else
  float fog = vFog;
#endif
  fragColor = vec4(mix(lit, uFog.rgb, fog * (1.0 - 0.6 * glow * (1.0 - fog))), 1.0);
}
)";

}  // namespace

// Makes the source for one combination: pattern 2 with lamps and blended fog starts with PATTERN
// 2, LAMPS 1 and FOG_PER_PIXEL 0. The pattern is a constant in the text, so a compiler can drop
// the branches of all the others instead of testing them at each pixel. A number without a branch,
// such as 0, gives the plain instance colour. Ask for lamps only for instances that name at least
// one: the lamp loop runs its body before its test, so a count of 0 would still add the light of
// lamp 0.
std::string WorldFragmentShader(int pattern, bool lamps, bool fogPerPixel) {
  // The version line has to come before everything but blanks and comments, so the body carries
  // none of its own. The flags are written as 1 or 0 because the body tests them with #if. vLamps
  // holds a count and then lamp numbers, three bits each: lamps 4 and 1 pack to 2 + 4 * 8 + 1 * 64
  // = 98. Six lamps need 21 bits, which the float attribute still carries exactly. Glow thins the
  // fog most where the fog is light: at glow 1, a fog of 0.5 becomes 0.5 * (1 - 0.6 * 0.5) = 0.35.
  return "#version 330 core\n#define PATTERN " + std::to_string(pattern) + "\n#define LAMPS " + (lamps ? "1" : "0") +
         "\n#define FOG_PER_PIXEL " + (fogPerPixel ? "1" : "0") + "\n" + kWorldFragmentBody;
}

// Goes with kWorldVertexShader, where uFlatten has already pressed the caster onto the ground; the
// other varyings may stay unread. Light and fog play no part here, so whatever the shadow should
// lose with distance has to come through uShadowColor or vShadowFade. An alpha of 0.4 with a fade
// of 0.25 leaves 0.3, and a fade of 1 leaves nothing. The alpha shows only with blending switched
// on.
const char* const kShadowFragmentShader = R"(#version 330 core
flat in float vShadowFade;
uniform vec4 uShadowColor;
out vec4 fragColor;
void main() { fragColor = vec4(uShadowColor.rgb, uShadowColor.a * (1.0 - vShadowFade)); }
)";

// The sky's colours are worked out for a strip of rows on the CPU and blended between them:
// shading every empty pixel costs a software renderer as much as the world.
const char* const kSkyVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// Interpolates the row colours across the strip, so the gradient costs one varying per pixel. The
// vertex shader sets z equal to w, which puts the sky at depth 1, the far end of the range. With
// the depth test on, it therefore passes against a buffer cleared to 1 only when the comparison
// accepts equal values, as GL_LEQUAL does.
const char* const kSkyFragmentShader = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace render
