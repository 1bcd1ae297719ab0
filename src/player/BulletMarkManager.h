#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "player/SurfaceType.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace tf {

// Which pool holds the mark effect of one surface type.
struct BulletMarks {
    SurfaceType surface = SurfaceType::Default;
    std::string particleName;

    static constexpr auto fields = engine::authored(engine::field("surface", &BulletMarks::surface),
                                                    engine::field("particleName", &BulletMarks::particleName));
};

// Turns a bullet impact on a surface into a pooled mark that the pool takes back after 90 s.
class BulletMarkManager final : public engine::Component {
public:
    static constexpr float kMarkLifetime = 90;
    static inline engine::Handle<BulletMarkManager> Instance;

    std::vector<BulletMarks> marks;

    static constexpr auto fields = engine::authored(engine::field("marks", &BulletMarkManager::marks));

    void Awake() override;

    // A surface without an entry gets no mark. With isSon the mark becomes a child of parent
    // and moves with it.
    void GetBulletMark(SurfaceType surface, engine::Vector3 pos, engine::Quaternion rot, engine::Transform* parent,
                       bool isSon);
};

}  // namespace tf
