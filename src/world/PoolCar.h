#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

#include <vector>

namespace tf {

class AiCar;

// The traffic's cars: two copies of each template made up front, handed out at random and
// taken back when they leave the road.
class PoolCar final : public engine::Component {
public:
    static inline engine::Handle<PoolCar> Instance;
    static constexpr int kCopiesPerTemplate = 2;

    std::vector<engine::Handle<engine::Object>> carai;
    std::vector<engine::Handle<engine::Object>> caraiActive;
    std::vector<engine::Handle<engine::Object>> caraiNoActive;

    static constexpr auto fields = engine::authored(engine::field("carai", &PoolCar::carai));

    void Awake() override;
    // A free copy, activated, or none when every copy is out.
    engine::Object* GetAICar();
    void HideAICar(AiCar& car);
};

}  // namespace tf
