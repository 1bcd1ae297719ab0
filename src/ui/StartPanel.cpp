/*
 * Runs the title screen and prepares the menu behind it. OnCreate wires the buttons and shows the
 * panel; Start then decides whether the title stays or gives way to the weapon panel, fills that
 * panel's list from the GameRoot sprites, and starts music and game state. The firstMenu flag in
 * GameRoot links the two: the play button clears it and Start reads it.
 */
#include "ui/StartPanel.h"

#include "core/GameRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "platform/store/StoreBridge.h"
#include "services/GameManager.h"
#include "ui/MenuWidgets.h"
#include "ui/SharePanel.h"
#include "ui/SoundToggles.h"
#include "ui/WeaponInfoItem.h"
#include "ui/WeaponPanel.h"
#include "world/AudioSourceManager.h"

namespace tf {

using namespace engine;

void StartPanel::OnCreate() {
    PanelBase::OnCreate();
    RegisterBtn(btnPlay, RegisterNull([this] { OnBtnPlayClick(); }));
    RegisterBtn(btnOpenWeb, RegisterNull([this] { OnBtnOpenWebClick(); }));
    RegisterBtn(btnGame1, RegisterNum([](int num) {
                    PlayClick();
                    OpenPromotedGame(num);
                }),
                1);
    RegisterBtn(btnGame2, RegisterNum([](int num) {
                    PlayClick();
                    OpenPromotedGame(num);
                }),
                2);
    RegisterBtn(btnMore, RegisterNull([] {
                    PlayClick();
                    if (SharePanel* share = SharePanel::Instance.Get()) share->Show(1);
                }));
    RegisterBtn(btnExit, RegisterNull([this] { OnBtnExitClick(); }));
    Show();
}

void StartPanel::Start() {
    // A battle left from its pause panel stopped the clock.
    Time::SetTimeScale(1);
    GameRoot* root = GameRoot::Instance.Get();
    if (root && !root->firstMenu) {
        Hide();
        if (WeaponPanel* weapons = WeaponPanel::Instance.Get()) weapons->Show();
    }
    // Runs whether the title stays or the weapon panel has already taken over, as both paths need
    // the list.
    BuildWeaponList();
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayBackGroundMusic("BGM");
    GameManager::GameStart();
}

void StartPanel::BuildWeaponList() {
    GameRoot* root = GameRoot::Instance.Get();
    WeaponPanel* panel = WeaponPanel::Instance.Get();
    if (!root || !panel || !panel->weaponItemContiner) return;
    Object* itemTemplate = root->weaponInfoItemTemplate.Get();
    // The row height is read from this RectTransform below, so a template without one ends the
    // build before anything is resized.
    if (!itemTemplate || !itemTemplate->GetComponent<RectTransform>()) {
        Log::Error("GameRoot.weaponInfoItemTemplate: the weapon list needs a template with a RectTransform");
        return;
    }
    RectTransform& container = *panel->weaponItemContiner;
    const float h = itemTemplate->GetComponent<RectTransform>()->rect().height;
    const auto count = static_cast<float>(root->WeaponSprites.size());
    // Each row takes its height plus a gap of 5: a template 95 high and 10 sprites give a
    // container 1000 high.
    container.SetSize({container.rect().width, (h + 5) * count});
    // The item callbacks keep a handle, not the raw pointer, so that they can test whether the
    // panel still exists when a weapon is picked.
    Handle<WeaponPanel> target(panel);
    for (std::size_t i = 0; i < root->WeaponSprites.size(); ++i) {
        const auto& picture = root->WeaponSprites[i];
        // An empty sprite entry gets no item but still leaves its gap, because the container size
        // and the row offsets both count by index.
        if (!picture) continue;
        Object& copy = world().Instantiate(*itemTemplate, &container.gameObject());
        Weapon* weapon = nullptr;
        // The sprite's name is the key into the weapon dictionary. With no store or no matching
        // entry weapon stays null, and the item is still initialised with it.
        if (WeaponProxy* store = WeaponProxy::Instance)
            if (auto it = store->weaponDict.find(picture->name()); it != store->weaponDict.end()) weapon = it->second;
        if (auto* item = copy.GetComponent<WeaponInfoItem>())
            item->Init(picture->name(), picture, weapon, [target](Weapon* w) {
                if (target) target->SelectedCurrentWeapon(w);
            });
        // From the container's top-left corner down, as the template's anchors and pivot place it.
        if (auto* rt = copy.GetComponent<RectTransform>())
            rt->SetAnchoredPosition({0, (h + 5) * static_cast<float>(i)});
        copy.transform().SetLocalScale({1, 1, 1});
    }
}

void StartPanel::OnBtnPlayClick() {
    Hide();
    if (WeaponPanel* weapons = WeaponPanel::Instance.Get()) weapons->Show();
    // Once cleared, a later Start of this panel skips the title and shows the weapon panel.
    if (GameRoot* root = GameRoot::Instance.Get()) root->firstMenu = false;
    PlayClick();
}

void StartPanel::OnBtnOpenWebClick() {
    if (!webPage.empty()) platform::StoreBridge::Current().OpenUrl(webPage);
}

void StartPanel::OnBtnExitClick() {
    // The prompt is handed over as a callback, so GameManager decides when it appears; the
    // application itself closes only from the box's Yes button.
    GameManager::ExitGame([] {
        if (SharePanel* share = SharePanel::Instance.Get()) share->Show(0);
    });
}

}  // namespace tf
