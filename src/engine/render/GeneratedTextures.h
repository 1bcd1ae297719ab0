#pragma once

// The engine's own textures, made from code on first use and loaded by name like any other:
//   White, ParticleSoft, Smoke, Flash      effects
//   Tracer, BulletHole                     tracers and bullet marks
//   BloodScreenLow, ...Medium, ...High     the blood overlay at three strengths
//   Grass, Rock, Sand, Dirt, Paving        tiling terrain layers

#include "engine/render/Texture.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

std::vector<std::pair<std::string, Texture::Maker>> GeneratedTextureMakers();

}  // namespace engine
