#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <memory>

namespace tf {

// A collision sound for loose physics objects, played on the object's own sound source when
// a contact is hard enough.
class ImpactSound final : public engine::Component {
public:
    float minImpactForce = 2;
    std::shared_ptr<engine::AudioClip> collisionSound;
    float volume = 0.3f;

    static constexpr auto fields = engine::authored(engine::field("minImpactForce", &ImpactSound::minImpactForce),
                                                    engine::field("collisionSound", &ImpactSound::collisionSound),
                                                    engine::field("volume", &ImpactSound::volume));

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace tf
