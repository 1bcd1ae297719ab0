#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Graphic.h"
#include "platform/minimap/MinimapMarker.h"

#include <vector>

namespace tf {

// One marker as the minimap places it: canvas units from the map's centre, y down, the view
// direction up.
struct MinimapBlip {
    engine::Vector2 position;
    MinimapShape shape;
    engine::Color color;
    float size;
    bool onRim;
};

// A round map of the ground around the viewer in the element's rectangle: the viewer at the
// centre, the map turning so that the viewer's facing points up, and the shown markers of the
// world within radius world units (pinned ones on the rim beyond it).
class Minimap final : public engine::Graphic {
public:
    engine::Handle<engine::Transform> viewer;
    float radius = 50;  // world units from the centre to the rim
    engine::Color background{0.05f, 0.09f, 0.12f, 0.62f};
    engine::Color rimColor{0.85f, 0.92f, 1, 0.55f};
    engine::Color viewerColor{1, 1, 1, 0.95f};

    static constexpr auto fields = engine::authored(
        engine::field("color", &Minimap::color), engine::field("raycastTarget", &Minimap::raycastTarget),
        engine::field("viewer", &Minimap::viewer), engine::field("radius", &Minimap::radius),
        engine::field("background", &Minimap::background), engine::field("rimColor", &Minimap::rimColor),
        engine::field("viewerColor", &Minimap::viewerColor));

    // The markers shown at game time now; none without a viewer.
    std::vector<MinimapBlip> Blips(double now) const;
    // The map's radius in canvas units (half the smaller side of the rectangle).
    float MapRadius() const;

    void Draw() const override;

private:
    void CollectBlips(double now, std::vector<MinimapBlip>& out) const;

    mutable std::vector<MinimapMarker*> markers_;
    mutable std::vector<MinimapBlip> blips_;
    mutable std::vector<engine::Vertex2D> vertices_;
};

}  // namespace tf
