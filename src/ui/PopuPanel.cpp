/*
 * Shows a randomly chosen promoted game and opens its download when clicked. Show picks the index
 * that selects the pictures, and the click handler uses the same index for the package. The number
 * of showings is kept in GameRoot, not in the panel.
 */
#include "ui/PopuPanel.h"

#include "core/GameRoot.h"
#include "engine/core/Random.h"
#include "services/GameManager.h"
#include "world/AudioSourceManager.h"

namespace tf {

using namespace engine;

namespace {

void PlayClick() {
    if (AudioSourceManager::Instance) AudioSourceManager::Instance->PlayButtonSound("buttonClick");
}

// The picture and package lists are filled separately and may differ in length, so each is checked
// against the index; an empty list accepts none.
template <typename V>
bool InRange(const V& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size());
}

}  // namespace

void PopuPanel::OnCreate() {
    PanelBase::OnCreate();
    RegisterBtn(btnGame3, [this] { OnBtnGame3Click(); });
    RegisterBtn(btnClose, [this] { OnBtnCloseClick(); });
}

void PopuPanel::Show() {
    GameRoot* root = GameRoot::Instance.Get();
    // At the limit the call returns before anything is shown or counted. Without a GameRoot the
    // popup shows uncounted.
    if (root && root->showPopuNum >= kMaxShowsPerRun) return;
    PanelBase::Show();
    index = Random::Range(0, static_cast<int>(icons.size()));
    if (imgIcon3 && InRange(icons, index)) imgIcon3->sprite = icons[static_cast<std::size_t>(index)];
    if (imgXc3 && InRange(xcs, index)) imgXc3->sprite = xcs[static_cast<std::size_t>(index)];
    if (root) root->showPopuNum += 1;
}

void PopuPanel::OnBtnGame3Click() {
    PlayClick();
    if (InRange(packages, index)) GameManager::OpenDownload(packages[static_cast<std::size_t>(index)]);
}

void PopuPanel::OnBtnCloseClick() {
    PlayClick();
    Hide();
}

}  // namespace tf
