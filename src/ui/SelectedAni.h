#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace tf {

// Decoration of a selected item: spins about its own forward axis and, when played, pops
// from scaleform back to its normal size.
class SelectedAni final : public engine::Component {
public:
    float speedRotate = 0;  // degrees per second
    float scaleform = 1;    // scale the pop starts from
    float scaleSpeed = 1;   // how fast the pop settles (1 takes a second)

    void Update() override;
    // Shows the object and starts the pop again from the beginning.
    void PlayAni();

    static constexpr auto fields = engine::authored(engine::field("speedRotate", &SelectedAni::speedRotate),
                                                    engine::field("scaleform", &SelectedAni::scaleform),
                                                    engine::field("scaleSpeed", &SelectedAni::scaleSpeed));

private:
    engine::Routine Pop();
    engine::RoutineHandle pop_;
};

}  // namespace tf
