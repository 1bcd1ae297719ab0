/*
 * Applies small changes to menu widgets and passes sounds and messages on to their shared
 * managers, doing nothing when the target does not exist.
 */
#include "ui/MenuWidgets.h"

#include "core/Player.h"
#include "ui/MessageWindow.h"
#include "world/AudioSourceManager.h"

namespace tf {

void PlayClick() {
    // Without a sound manager the click is simply silent, so handlers can call this first and
    // carry on.
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayButtonSound("buttonClick");
}

void SetLabel(const engine::Handle<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void Toast(const std::string& message) {
    if (MessageWindow* toast = MessageWindow::Instance.Get()) toast->ShowMessage(message);
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void ShowWallet(const engine::Handle<engine::Text>& coins, const engine::Handle<engine::Text>& medikit,
                const engine::Handle<engine::Text>& grenade) {
    const PlayerProxy* player = PlayerProxy::Instance;
    // Without a profile the labels keep their present text instead of showing zeros.
    if (!player) return;
    SetLabel(coins, std::to_string(player->Coins()));
    SetLabel(medikit, std::to_string(player->Medikit()));
    SetLabel(grenade, std::to_string(player->Grenade()));
}

}  // namespace tf
