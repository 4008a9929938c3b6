#include "content/looks/AtmosphereLook.h"

#include <algorithm>

namespace content {
namespace {

using engine::Color;
using engine::Vec3;

struct Light {
  const char* name;
  Color skyTop, skyHorizon;
  Vec3 sunDirection;
  Color sun, ambient;
  float fogDensity;
  bool lightsOn;
  float litWindows;
};

// Low sun from the east at dawn, from the west at dusk; the night's "sun" is a pale moon.
constexpr Light kTimes[] = {
    {"dawn",
     {0.36f, 0.42f, 0.7f, 1},
     {0.98f, 0.72f, 0.52f, 1},
     {-0.85f, -0.3f, 0.25f},
     {1, 0.78f, 0.58f, 1},
     {0.4f, 0.36f, 0.42f, 1},
     0.002f,
     false,
     0.2f},
    {"day",
     {0.32f, 0.55f, 0.9f, 1},
     {0.72f, 0.84f, 0.95f, 1},
     {-0.35f, -0.85f, -0.4f},
     {1, 0.96f, 0.88f, 1},
     {0.42f, 0.46f, 0.52f, 1},
     0.0015f,
     false,
     0},
    {"dusk",
     {0.24f, 0.22f, 0.48f, 1},
     {0.95f, 0.52f, 0.32f, 1},
     {0.85f, -0.28f, -0.2f},
     {1, 0.62f, 0.38f, 1},
     {0.32f, 0.28f, 0.36f, 1},
     0.002f,
     true,
     0.45f},
    {"night",
     {0.02f, 0.03f, 0.08f, 1},
     {0.08f, 0.1f, 0.19f, 1},
     {0.3f, -0.9f, 0.3f},
     {0.32f, 0.38f, 0.55f, 1},
     {0.12f, 0.13f, 0.2f, 1},
     0.0025f,
     true,
     0.65f},
};

struct Sky {
  const char* name;
  float dim;         ///< share of the sunlight that gets through
  float fogDensity;  ///< at least this much fog
  float greyness;    ///< how far the sky goes towards an overcast grey
  float rain;
};

constexpr Sky kWeathers[] = {
    {"clear", 1, 0, 0, 0},
    {"fog", 0.55f, 0.012f, 0.8f, 0},
    {"rain", 0.5f, 0.005f, 0.6f, 0.8f},
};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

/// The grey of an overcast sky as bright as this one.
Color Overcast(Color sky) {
  const float brightness = (sky.r + sky.g + sky.b) / 3;
  return {brightness * 0.95f, brightness * 0.97f, brightness, 1};
}

}  // namespace

void ApplyAtmosphere(const Atmosphere& atmosphere, engine::Environment& out) {
  const Light& light = kTimes[static_cast<int>(atmosphere.timeOfDay)];
  const Sky& sky = kWeathers[static_cast<int>(atmosphere.weather)];
  out.timeOfDay = light.name;
  out.weather = sky.name;
  const Color top = atmosphere.customSky ? atmosphere.skyTop : light.skyTop;
  const Color horizon = atmosphere.customSky ? atmosphere.skyHorizon : light.skyHorizon;
  out.skyTop = Mix(top, Overcast(top), sky.greyness);
  out.skyHorizon = Mix(horizon, Overcast(horizon), sky.greyness);
  out.sunDirection = light.sunDirection.Normalized();
  out.sunColor = Scaled(light.sun, sky.dim);
  out.ambientColor = light.ambient;
  out.fogColor = out.skyHorizon;
  out.fogDensity = std::max(light.fogDensity, sky.fogDensity);
  out.rain = sky.rain;
  // Drivers put their lights on in the dark and in bad weather alike.
  out.lightsOn = light.lightsOn || atmosphere.weather != Weather::Clear;
  out.litWindowFraction = light.litWindows;
}

}  // namespace content
