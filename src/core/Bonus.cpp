/*
 * Runs the prize wheel one spin at a time. StartBonusGame takes the price and starts Spin, which
 * turns the wheel and asks PointedPrize for the winner; ShowPrize then animates that picture and
 * hands its index to GetAward. The isStart flag and the disabled buttons hold across both
 * coroutines, so no second spin is paid for while one runs. Init has to run first, because it
 * connects the buttons.
 */
#include "core/Bonus.h"

#include "core/Player.h"
#include "core/Weapon.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "ui/MenuPanel.h"
#include "ui/MenuWidgets.h"

#include <cmath>
#include <limits>

namespace tf {

using namespace engine;

void Bonus::Init() {
    Instance = this;
    if (btnStart) btnStart->onClick.AddListener([this] { StartBonusGame(); });
    if (btnBack) btnBack->onClick.AddListener([this] { gameObject().SetActive(false); });
}

void Bonus::StartBonusGame() {
    if (isStart) return;
    // The price is taken before isStart is set, so a refused payment leaves the wheel ready for
    // another try.
    if (!PlayerProxy::Instance || !PlayerProxy::Instance->GetCoins(kSpinPrice)) return;
    isStart = true;
    SetButtons(false);
    StartCoroutine(Spin());
}

void Bonus::SetButtons(bool interactable) {
    SetInteractable(btnBack, interactable);
    SetInteractable(btnStart, interactable);
}

int Bonus::PointedPrize() const {
    if (!check) return -1;
    // The canvas runs y down, so the pointer's up on the screen is its transform's -y.
    const Vector3 up = -check->transform().up();
    const Vector3 from = check->transform().position();
    int best = -1;
    float bestAngle = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < imgBonus.size(); ++i) {
        if (!imgBonus[i]) continue;
        // Only the direction to a picture counts, not its distance from the pointer.
        const float angle = Angle(up, imgBonus[i]->transform().position() - from);
        if (angle < bestAngle) {
            bestAngle = angle;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Routine Bonus::Spin() {
    float timer = 0;
    // Range leaves out its upper bound for integers, so the peak speed is 400 to 599 and the
    // duration 7 to 10 seconds.
    const auto s = static_cast<float>(Random::Range(400, 600));
    const auto t = static_cast<float>(Random::Range(7, 11));
    Transform* wheel = !imgBonus.empty() && imgBonus.front() ? imgBonus.front()->transform().parent() : nullptr;
    while (timer <= t) {
        timer += Time::deltaTime();
        // The curve is read at the elapsed share of the spin: 4 seconds into an 8 second spin
        // evaluates it at 0.5.
        const float speed = ac.Evaluate(timer / t) * s;
        if (wheel) wheel->Rotate({0, 0, speed * Time::deltaTime()});
        co_await NextFrame{};
    }
    const int id = PointedPrize();
    if (id < 0) {
        isStart = false;
        SetButtons(true);
        co_return;
    }
    StartCoroutine(ShowPrize(imgBonus[static_cast<std::size_t>(id)], id));
}

Routine Bonus::ShowPrize(Handle<Image> picture, int id) {
    if (!picture || !check) co_return;
    Transform& item = picture->transform();
    Transform* parent = item.parent();
    // World position and parent are remembered before the reparenting, so the picture can return
    // to its exact place on the wheel.
    const Vector3 home = item.position();
    item.SetParent(&check->transform(), true);
    const Vector3 target = check->transform().position();
    float timer = 0;
    while (timer <= 2) {
        timer += Time::deltaTime();
        // The flight to the pointer takes the first half second (at 0.25 s it is halfway), while
        // the scale curve spans the full 2 seconds.
        if (timer < 0.5f) item.SetPosition(Lerp(home, target, 2 * timer));
        const float scale = 2 * ac2.Evaluate(timer / 2);
        item.SetLocalScale({scale, scale, 1});
        co_await NextFrame{};
        // The picture can be destroyed while the coroutine is suspended, and item refers into it,
        // so the handle is checked after each wait.
        if (!picture) co_return;
    }
    timer = 0;
    while (timer <= 0.5f) {
        timer += Time::deltaTime();
        item.SetPosition(Lerp(target, home, 2 * timer));
        // Starts from the scale left by the previous frame, so the shrinking eases out instead of
        // being linear.
        item.SetLocalScale(Lerp(item.localScale(), {1, 1, 1}, 2 * timer));
        co_await NextFrame{};
        if (!picture) co_return;
    }
    isStart = false;
    item.SetParent(parent, true);
    SetButtons(true);
    GetAward(id);
}

void Bonus::GetAward(int awardId) {
    PlayerProxy* player = PlayerProxy::Instance;
    if (!player) return;
    // The ids are positions in imgBonus, so reordering the authored pictures changes what each one
    // pays.
    switch (awardId) {
        case 0:
        case 1: player->AddCoins(1500); break;
        case 2: player->AddMedikit(4); break;
        case 3: player->AddCoins(2000); break;
        case 4: player->AddMedikit(6); break;
        case 5:
            if (WeaponProxy::Instance)
                if (auto it = WeaponProxy::Instance->weaponDict.find("RSASS");
                    it != WeaponProxy::Instance->weaponDict.end())
                    it->second->Locked(false);
            break;
        case 6: player->AddCoins(500); break;
        default: break;
    }
    if (MenuPanel* menu = MenuPanel::Instance.Get()) menu->ShowWallet();
}

}  // namespace tf
