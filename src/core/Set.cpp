/*
 * Reads the user settings once at construction and writes each accepted change through to the
 * store. The mute setters only record the choice; SetBackGroundMusic and SetButtonSound must be
 * called afterwards to pass it to the audio manager. Quality differs in that it applies the preset
 * itself.
 */
#include "core/Set.h"

#include "core/Data.h"
#include "core/StoreAccess.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "world/AudioSourceManager.h"

#include <algorithm>
#include <cmath>

namespace tf {

SetProxy* SetProxy::Instance = nullptr;

namespace {

// The stored look sensitivity within the slider's range; a value that is not a number gives the
// default, so that a bad value cannot break looking.
float StoredSensitivity() {
    const float stored = StoreAccess::GetFloat(Set::CONST_SENSITIVITY, Data::Sensitivity);
    // This test must come before the clamp: every ordering comparison with NaN is false, so
    // std::clamp would hand it back unchanged.
    if (!std::isfinite(stored)) {
        engine::Log::Warningf("{} holds {}; read as the default {}", Set::CONST_SENSITIVITY, stored, Data::Sensitivity);
        return Data::Sensitivity;
    }
    // With a top of 0.2, a stored 0.5 is read as 0.2 and -1 as 0. The corrected value is not
    // written back, so the warning returns at each load until a new sensitivity is set.
    const float clamped = std::clamp(stored, 0.0f, Set::kMaxSensitivity);
    if (clamped != stored) engine::Log::Warningf("{} holds {}; read as {}", Set::CONST_SENSITIVITY, stored, clamped);
    return clamped;
}

}  // namespace

// The preset's name is only read here; constructing the settings does not apply it to the
// renderer.
Set::Set()
    : musicMute(StoreAccess::GetBool(CONST_MUSIC, Data::SetMusicMute)),
      soundMute(StoreAccess::GetBool(CONST_SOUND, Data::SetSoundMut)),
      sensitivity(StoredSensitivity()),
      showRateNum(StoreAccess::GetInt(CONST_SHOWRATENUM, 0)),
      quality(engine::io::PlayerPrefs::GetString(CONST_QUALITY)) {}

void Set::MusicMute(bool value) {
    if (value == musicMute) return;
    musicMute = value;
    StoreAccess::SetBool(CONST_MUSIC, value);
}

void Set::SoundMute(bool value) {
    if (value == soundMute) return;
    soundMute = value;
    StoreAccess::SetBool(CONST_SOUND, value);
}

void Set::Sensitivity(float value) {
    if (!std::isfinite(value)) {
        engine::Log::Warningf("a look sensitivity of {} is refused; it stays {}", value, sensitivity);
        return;
    }
    value = std::clamp(value, 0.0f, kMaxSensitivity);
    sensitivity = value;
    StoreAccess::SetFloat(CONST_SENSITIVITY, value);
}

void Set::ShowRateNum(int value) {
    showRateNum = value;
    StoreAccess::SetInt(CONST_SHOWRATENUM, value);
}

void Set::Quality(const std::string& value) {
    const auto level = engine::QualitySettings::Named(value);
    if (!level) return;
    quality = value;
    engine::io::PlayerPrefs::SetString(CONST_QUALITY, value);
    engine::QualitySettings::SetLevel(*level);
}

// The comma expression sets Instance before record_ is constructed, which works because set_ is
// declared ahead of record_. Only the record's address is taken at that point; swapping the two
// members would reverse the order.
SetProxy::SetProxy() : set_((Instance = this, &record_)), record_() {}

SetProxy::~SetProxy() {
    if (Instance == this) Instance = nullptr;
}

void SetProxy::SetBackGroundMusic() {
    if (AudioSourceManager* audio = AudioSourceManager::Instance.Get()) audio->MuteMusic(MusicMute());
}

void SetProxy::SetButtonSound() {
    if (AudioSourceManager* audio = AudioSourceManager::Instance.Get()) audio->MuteSound(SoundMute());
}

}  // namespace tf
