#pragma once

namespace engine {

// Makes the render components known to content: Camera, Light, RenderSettings, MeshRenderer,
// TerrainRenderer, ParticleSystem, TracerRenderer, Decal, BloodOverlay.
void RegisterRenderComponents();

}  // namespace engine
