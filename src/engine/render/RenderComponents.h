#pragma once

namespace engine {

// Makes the render components known to content: Camera, Light, RenderSettings, MeshRenderer,
// TerrainRenderer, ParticleSystem, TracerRenderer, Decal, ScreenTint.
void RegisterRenderComponents();

}  // namespace engine
