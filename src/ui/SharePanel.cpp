/*
 * Shows one window as either the list of promoted games or the quit prompt, depending on the
 * number passed to Show; only the Yes button quits.
 */
#include "ui/SharePanel.h"

#include "engine/core/World.h"
#include "ui/MenuWidgets.h"
#include "ui/SoundToggles.h"

namespace tf {

void SharePanel::OnCreate() {
    PanelBase::OnCreate();
    RegisterBtn(btnClose, RegisterNull([this] { Hide(); }));
    RegisterBtn(btnNo, RegisterNull([this] { Hide(); }));
    RegisterBtn(btnYes, RegisterNull([this] { OnBtnYesClick(); }));
    RegisterBtn(btnGame1, RegisterNum(OpenPromotedGame), 1);
    RegisterBtn(btnGame2, RegisterNum(OpenPromotedGame), 2);
}

void SharePanel::Show(int isShare) {
    const bool more = isShare == 1;
    SetLabel(txtTitle, more ? "MORE" : "QUIT");
    // Both buttons are set on every call, since the window is reused and would keep the previous
    // box's state.
    SetShown(btnYes, !more);
    SetShown(btnNo, !more);
    Show();
}

void SharePanel::OnBtnYesClick() { world().Quit(); }

}  // namespace tf
