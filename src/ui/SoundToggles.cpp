/*
 * Flips the mute settings in SetProxy and brings the picture and the audio into line with them,
 * and maps a promoted game's number to its store identifier. Without a SetProxy a toggle does
 * nothing at all.
 */
#include "ui/SoundToggles.h"

#include "core/Set.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "services/GameManager.h"
#include "world/AudioSourceManager.h"

namespace tf {
namespace {

constexpr const char* kPromotedGame1 = "com.ridgecall.feb.quorvik";
constexpr const char* kPromotedGame2 = "com.stonegate.feb.quorvik";

void PlayClick() {
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayButtonSound("buttonClick");
}

}  // namespace

void ToggleSound(engine::Image* imgSound) {
    SetProxy* set = SetProxy::Instance;
    if (!set) return;
    set->SoundMute(!set->SoundMute());
    // The setting stores mute while the picture stands for sound on, hence the negation; a null
    // picture is simply left out.
    if (imgSound) imgSound->gameObject().SetActive(!set->SoundMute());
    // Applied before the click below, so that the click already follows the new setting.
    set->SetButtonSound();
    PlayClick();
}

void ToggleMusic(engine::Image* imgMusic) {
    SetProxy* set = SetProxy::Instance;
    if (!set) return;
    set->MusicMute(!set->MusicMute());
    if (imgMusic) imgMusic->gameObject().SetActive(!set->MusicMute());
    set->SetBackGroundMusic();
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayBackGroundMusic("BGM");
    PlayClick();
}

void OpenPromotedGame(int num) { GameManager::OpenDownload(num == 1 ? kPromotedGame1 : kPromotedGame2); }

}  // namespace tf
