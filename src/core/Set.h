#pragma once

#include <string>

namespace tf {

// The user settings, mirrored from the persistent store; every change is written at once.
class Set {
public:
    static constexpr const char* CONST_MUSIC = "CONST_MUSIC";
    static constexpr const char* CONST_SOUND = "CONST_SOUND";
    static constexpr const char* CONST_SENSITIVITY = "CONST_SENSITIVITY";
    static constexpr const char* CONST_SHOWRATENUM = "CONST_SHOWRATENUM";
    // The graphics preset by name ("low", "medium", "high"); absent: the device's default.
    static constexpr const char* CONST_QUALITY = "CONST_QUALITY";
    // The top of every sensitivity slider's range (a slider shows sensitivity / this);
    // sensitivities are kept within 0 to this, and values that are not numbers are refused.
    static constexpr float kMaxSensitivity = 0.2f;

    Set();

    bool MusicMute() const { return musicMute; }
    void MusicMute(bool value);
    bool SoundMute() const { return soundMute; }
    void SoundMute(bool value);
    float Sensitivity() const { return sensitivity; }
    void Sensitivity(float value);
    int ShowRateNum() const { return showRateNum; }
    void ShowRateNum(int value);
    const std::string& Quality() const { return quality; }
    // Stores a preset's name and applies it to the renderer at once; other names are ignored.
    void Quality(const std::string& value);

private:
    bool musicMute;
    bool soundMute;
    float sensitivity;
    int showRateNum;
    std::string quality;
};

// The settings store: reached everywhere through Instance.
class SetProxy {
public:
    static SetProxy* Instance;

    SetProxy();
    ~SetProxy();
    SetProxy(const SetProxy&) = delete;
    SetProxy& operator=(const SetProxy&) = delete;

    bool MusicMute() const { return set_->MusicMute(); }
    void MusicMute(bool v) { set_->MusicMute(v); }
    bool SoundMute() const { return set_->SoundMute(); }
    void SoundMute(bool v) { set_->SoundMute(v); }
    float Sensitivity() const { return set_->Sensitivity(); }
    void Sensitivity(float v) { set_->Sensitivity(v); }
    int ShowRateNum() const { return set_->ShowRateNum(); }
    void ShowRateNum(int v) { set_->ShowRateNum(v); }
    const std::string& Quality() const { return set_->Quality(); }
    void Quality(const std::string& v) { set_->Quality(v); }
    Set& set() { return *set_; }

    // Applies the music setting to the music source.
    void SetBackGroundMusic();
    // Applies the sound setting to every effect source of the game.
    void SetButtonSound();

private:
    Set* set_ = nullptr;
    Set record_;
};

}  // namespace tf
