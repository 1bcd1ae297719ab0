/*
 * Gunfire and footsteps play as one-shots, which may overlap, while reloads, generic sounds and
 * bullet impacts go through Restart, which replaces what the source was playing. A missing source
 * makes a call do nothing.
 */
#include "world/PlayerAudioManager.h"

namespace tf {

void PlayerAudioManager::Awake() {
    if (heartSource) {
        heartSource->loop = true;
        heartSource->volume = 1;
    }
}

void PlayerAudioManager::Restart(const Source& source, const Clip& clip, float volume) {
    if (!source || !clip) return;
    source->clip = clip;
    source->volume = volume;
    source->Play();
}

void PlayerAudioManager::PlayShot(const Clip& clip, float volume) {
    if (weaponFarSource && clip) weaponFarSource->PlayOneShot(clip, volume);
}

void PlayerAudioManager::PlayReload(const Clip& clip, float volume) { Restart(weaponNearSource, clip, volume); }

// Also cuts off a generic sound, which shares weaponNearSource.
void PlayerAudioManager::StopReload() {
    if (weaponNearSource) weaponNearSource->Stop();
}

void PlayerAudioManager::PlayGenericSound(const Clip& clip, float volume) { Restart(weaponNearSource, clip, volume); }

void PlayerAudioManager::PlayHeartbeatSound(bool play) {
    if (!heartSource) return;
    if (play) {
        // Asked again while beating, it leaves the loop running instead of starting it over.
        if (!heartSource->isPlaying()) heartSource->Play();
    } else {
        heartSource->Stop();
    }
}

void PlayerAudioManager::PlayFootstepSound(const Clip& clip, float volume) {
    if (footstepsSource && clip) footstepsSource->PlayOneShot(clip, volume);
}

void PlayerAudioManager::PlayBulletImpact(const Clip& clip, float volume, const engine::Vector3&) {
    Restart(BulletSource, clip, volume);
}

}  // namespace tf
