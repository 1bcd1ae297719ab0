#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

#include <array>
#include <vector>

namespace tf {

class AiCar;
class AiCarPath;

enum class OpenedRoad { X = 0, Z = 1 };

// The traffic of a scene: eight roads, a crossing whose two directions open in turn, and the
// count of cars on the roads. Roads 0 and 1 are the Z group, 2 and 3 the X group; 4 to 7 are
// never held.
class AiCarControl final : public engine::Component {
public:
    static inline engine::Handle<AiCarControl> Instance;
    static constexpr int kRoads = 8;
    using Group = std::array<int, 2>;
    static constexpr Group pathcar0{0, 1};
    static constexpr Group pathcar1{2, 3};

    std::vector<engine::Handle<AiCarPath>> aipaths;
    // Blocking objects at the crossing: Z stands while X is open and the other way round.
    engine::Handle<engine::Object> Z;
    engine::Handle<engine::Object> X;
    int maxNum = 15;
    int currentCarNum = 0;
    int road = 0;      // the open direction: 0 = X, 1 = Z
    float timer = 12;  // so the first switch comes 8 seconds in
    float t = 20;
    const Group* currentPathCars = &pathcar1;

    static constexpr auto fields =
        engine::authored(engine::field("aipaths", &AiCarControl::aipaths), engine::field("Z", &AiCarControl::Z),
                         engine::field("X", &AiCarControl::X), engine::field("maxNum", &AiCarControl::maxNum),
                         engine::field("t", &AiCarControl::t));

    bool Validate(engine::LoadContext& ctx) const;

    void Awake() override;
    void Update() override;

    void SpawnCar(int roadid);
    void HideCar(AiCar& car);
    void SetOpenRoad(OpenedRoad openedRoad);
    // Whether the car is on a road of currentPathCars.
    bool ContainCar(const AiCar& a) const;
    AiCarPath* Road(int roadId) const;

private:
    void Switch();
    void SetGroupMode(const Group& group, bool drive) const;
};

}  // namespace tf
