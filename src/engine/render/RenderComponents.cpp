/*
 * Enters the render component types in the process-wide component registry, each under the name
 * content uses for it. It is one function without state of its own, to be run before content that
 * names these components is loaded.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/GrassPatch.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenTint.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/TracerRenderer.h"
#include "engine/render/WaterSurface.h"

namespace engine {

void RegisterRenderComponents() {
    auto& registry = ComponentRegistry::Global();
    // The string is the name content refers to, apart from the C++ type: renaming a class leaves
    // content valid, changing the string does not.
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<TerrainRenderer>("TerrainRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<TracerRenderer>("TracerRenderer");
    registry.Register<Decal>("Decal");
    registry.Register<ScreenTint>("ScreenTint");
    registry.Register<WaterSurface>("WaterSurface");
    registry.Register<GrassPatch>("GrassPatch");
}

}  // namespace engine
