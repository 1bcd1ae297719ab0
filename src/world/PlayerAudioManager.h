/*
 * Declares the component that gives the player's sounds separate sources, so that a reload does
 * not cut off gunfire or footsteps. The sources are authored fields and the callers supply the
 * clips, except for the heartbeat, whose clip these methods do not set. Awake sets the heartbeat
 * to loop before PlayHeartbeatSound switches it on and off.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <memory>

namespace tf {

// The player's six sound sources and what plays on each.
class PlayerAudioManager final : public engine::Component {
public:
    using Source = engine::Handle<engine::AudioSource>;
    using Clip = std::shared_ptr<engine::AudioClip>;

    Source footstepsSource;
    Source damageSource;
    // Shared by reloads and generic sounds, so starting either one ends the other.
    Source weaponNearSource;
    Source weaponFarSource;
    Source heartSource;
    Source BulletSource;

    static constexpr auto fields =
        engine::authored(engine::field("footstepsSource", &PlayerAudioManager::footstepsSource),
                         engine::field("damageSource", &PlayerAudioManager::damageSource),
                         engine::field("weaponNearSource", &PlayerAudioManager::weaponNearSource),
                         engine::field("weaponFarSource", &PlayerAudioManager::weaponFarSource),
                         engine::field("heartSource", &PlayerAudioManager::heartSource),
                         engine::field("BulletSource", &PlayerAudioManager::BulletSource));

    void Awake() override;

    void PlayShot(const Clip& clip, float volume);
    void PlayReload(const Clip& clip, float volume);
    void StopReload();
    void PlayGenericSound(const Clip& clip, float volume);
    void PlayHeartbeatSound(bool play);
    void PlayFootstepSound(const Clip& clip, float volume);
    void PlayBulletImpact(const Clip& clip, float volume, const engine::Vector3& pos);

private:
    // Sets the clip and volume on the source itself, where they stay after the sound has ended.
    static void Restart(const Source& source, const Clip& clip, float volume);
};

}  // namespace tf
