#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "platform/IDamage.h"
#include "player/SurfaceType.h"

#include <vector>

namespace tf {

// One entry of a surface list.
struct SurfaceList {
    SurfaceType surface = SurfaceType::Default;

    static constexpr auto fields = engine::authored(engine::field("surface", &SurfaceList::surface));
};

// Names what a collider's object is made of and holds its damage receiver, if it has one.
class Surface final : public engine::Component {
public:
    // The first entry is the object's type.
    std::vector<SurfaceList> surface;

    static constexpr auto fields = engine::authored(engine::field("surface", &Surface::surface));

    // Looks up the damage receiver on the same object.
    void Awake() override;

    // The first entry's type; Default without entries.
    SurfaceType GetSurface() const;
    // The damage receiver found at creation, or none (also none once it was destroyed).
    IDamage* damage() const;

private:
    engine::Handle<engine::Component> damage_;
};

}  // namespace tf
