#pragma once

#include "engine/core/Fields.h"

namespace engine {

// How a navigation mesh is built: the voxel grid, the agent it is made for and how regions
// and polygons are formed. Lengths in world units, angles in degrees. Authored as a record:
//   {"cellSize": 0.3, "agentRadius": 0.5, ...}
struct NavMeshSettings {
    float cellSize = 0.3f;       // horizontal voxel size
    float cellHeight = 0.2f;     // vertical voxel size
    float agentHeight = 2.0f;    // clearance needed above the floor
    float agentRadius = 0.5f;    // the mesh keeps this far from walls
    float agentMaxClimb = 0.9f;  // highest step an agent walks up
    float agentMaxSlope = 45.0f;
    int regionMinSize = 8;     // smaller islands (in cells, squared) are dropped
    int regionMergeSize = 20;  // smaller regions merge with neighbours
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;          // in cells
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cell heights
    int tileSize = 64;                  // cells per tile side

    static constexpr auto fields = authored(
        field("cellSize", &NavMeshSettings::cellSize), field("cellHeight", &NavMeshSettings::cellHeight),
        field("agentHeight", &NavMeshSettings::agentHeight), field("agentRadius", &NavMeshSettings::agentRadius),
        field("agentMaxClimb", &NavMeshSettings::agentMaxClimb),
        field("agentMaxSlope", &NavMeshSettings::agentMaxSlope),
        field("regionMinSize", &NavMeshSettings::regionMinSize),
        field("regionMergeSize", &NavMeshSettings::regionMergeSize),
        field("edgeMaxLength", &NavMeshSettings::edgeMaxLength), field("edgeMaxError", &NavMeshSettings::edgeMaxError),
        field("detailSampleDistance", &NavMeshSettings::detailSampleDistance),
        field("detailSampleMaxError", &NavMeshSettings::detailSampleMaxError),
        field("tileSize", &NavMeshSettings::tileSize));
};

}  // namespace engine
