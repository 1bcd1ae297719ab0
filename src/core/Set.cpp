#include "core/Set.h"

#include "core/Data.h"
#include "core/StoreAccess.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "world/AudioSourceManager.h"

namespace tf {

SetProxy* SetProxy::Instance = nullptr;

Set::Set()
    : musicMute(StoreAccess::GetBool(CONST_MUSIC, Data::SetMusicMute)),
      soundMute(StoreAccess::GetBool(CONST_SOUND, Data::SetSoundMut)),
      sensitivity(StoreAccess::GetFloat(CONST_SENSITIVITY, Data::Sensitivity)),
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
