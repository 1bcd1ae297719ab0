/*
 * Runs the pause screen: its buttons resume, restart, leave for the menu or open the control
 * options, and its slider edits the look sensitivity. Show loads the stored settings from SetProxy
 * into the widgets; the slider then changes only the panel's own copy, which StoreSensitivity
 * writes back on the way out.
 */
#include "ui/PausePanel.h"

#include "core/GameMgr.h"
#include "core/Set.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "services/GameManager.h"
#include "ui/ControlsPanel.h"
#include "ui/DesktopControls.h"
#include "ui/SoundToggles.h"
#include "world/AudioSourceManager.h"

namespace tf {
namespace {

void PlayClick() {
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayButtonSound("buttonClick");
}

}  // namespace

void PausePanel::OnCreate() {
    PanelBase::OnCreate();
    RegisterBtn(btnResume, RegisterNull([this] { OnBtnResumeClick(); }));
    RegisterBtn(btnReplay, RegisterNull([this] { OnBtnReplayClick(); }));
    RegisterBtn(btnMenu, RegisterNull([this] { OnBtnMenuClick(); }));
    RegisterBtn(btnSound, RegisterNull([this] { ToggleSound(imgSound.Get()); }));
    RegisterBtn(btnMusic, RegisterNull([this] { ToggleMusic(imgMusic.Get()); }));
    RegisterBtn(btnGame1, RegisterNum(OpenPromotedGame), 1);
    RegisterBtn(btnGame2, RegisterNum(OpenPromotedGame), 2);
    // The test keeps a layout without this button quiet, as RegisterBtn logs an error for a
    // missing one.
    if (btnControls) RegisterBtn(btnControls, RegisterNull([this] { OnBtnControlsClick(); }));
    // The slider holds a fraction of the maximum: at 0.5 the sensitivity is half of
    // kMaxSensitivity.
    if (SensitivitySlider)
        SensitivitySlider->onValueChanged.AddListener(
            [this](float value) { sensitivity = value * Set::kMaxSensitivity; });
}

void PausePanel::Show() {
    PanelBase::Show();
    // Remembered for Update, which ignores the pause key during this frame.
    shownFrame_ = engine::Time::frameCount();
    if (legend) legend->Show(DesktopControls::padInUse);
    const SetProxy* set = SetProxy::Instance;
    if (!set) return;
    sensitivity = set->Sensitivity();
    // The inverse of the listener's scaling, set without notifying so that loading a value does
    // not count as an edit.
    if (SensitivitySlider) SensitivitySlider->SetValueWithoutNotify(sensitivity / Set::kMaxSensitivity);
    // Each picture is visible while its channel is audible.
    if (imgSound) imgSound->gameObject().SetActive(!set->SoundMute());
    if (imgMusic) imgMusic->gameObject().SetActive(!set->MusicMute());
}

void PausePanel::Hide() {
    PanelBase::Hide();
    StoreSensitivity();
}

// The component can keep updating while its visual root is hidden, so the root's state decides
// whether the key belongs to this panel.
void PausePanel::Update() {
    if (UIRoot && UIRoot->activeSelf() && engine::Time::frameCount() != shownFrame_ && DesktopControls::PauseDown())
        OnBtnResumeClick();
}

void PausePanel::StoreSensitivity() const {
    if (SetProxy::Instance) SetProxy::Instance->Sensitivity(sensitivity);
}

void PausePanel::OnBtnResumeClick() {
    PlayClick();
    StoreSensitivity();
    Hide();
    if (GameMgr* mgr = GameMgr::Instance.Get()) mgr->ResumeGame();
}

// Loading a scene does not pass through Hide, so the edited sensitivity is stored here first.
void PausePanel::OnBtnReplayClick() {
    PlayClick();
    StoreSensitivity();
    engine::World& world = engine::World::Current();
    world.LoadScene(world.activeScene().name);
}

void PausePanel::OnBtnControlsClick() {
    PlayClick();
    ControlsPanel* options = ControlsPanel::Instance.Get();
    // Checked before hiding, or the player would be left with neither panel.
    if (!options) return;
    Hide();
    options->Open([] {
        // The panel is looked up anew when the options close, as it may be gone by then. Show
        // reads back the sensitivity that Hide stored.
        if (PausePanel* pause = Instance.Get()) pause->Show();
    });
}

void PausePanel::OnBtnMenuClick() {
    // The callback may outlive the panel, so it holds a handle and stores the sensitivity only if
    // the panel still exists.
    engine::Handle<PausePanel> self(this);
    GameManager::ExitMenu([self] {
        if (self) self->StoreSensitivity();
        // The menu runs at normal speed whatever the pause left behind.
        engine::Time::SetTimeScale(1);
        engine::World::Current().LoadScene(0);
    });
}

}  // namespace tf
