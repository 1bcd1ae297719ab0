#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <string>

namespace tf {

// Shows a copy from a pool where its object stands each time that object is activated, for a
// lifetime of its own: the part of an effect that outlasts the pooled copy that shows it. An
// explosion goes back to its pool one second after it goes off, and deactivating it would cut
// its smoke, its falling debris and the rumble of its sound short.
class LingeringEffect final : public engine::Component {
public:
    std::string poolName;
    float lifetime = 5;

    static constexpr auto fields = engine::authored(engine::field("poolName", &LingeringEffect::poolName),
                                                    engine::field("lifetime", &LingeringEffect::lifetime));

    void OnEnable() override;
};

}  // namespace tf
