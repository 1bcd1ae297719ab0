/*
 * Compares a contact's relative speed with the threshold and, above it, loads clip and volume into
 * the object's own AudioSource before playing.
 */
#include "player/ImpactSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Vectors.h"
#include "engine/physics/PhysicsTypes.h"

namespace tf {

void ImpactSound::OnCollisionEnter(const engine::Collision& collision) {
    if (!(engine::Magnitude(collision.relativeVelocity) > minImpactForce)) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->clip = collisionSound;
    source->volume = volume;
    source->Play();
}

}  // namespace tf
