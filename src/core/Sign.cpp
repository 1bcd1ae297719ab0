/*
 * Pays one reward per claim and holds the button back until a day has passed. Init must run first,
 * as it restores the claim count and the last moment from which ShowSign works out the whole
 * panel. While the wait lasts, CountdownRoutine updates the label and finally enables the button.
 * A click leads to GetArardAndUplastSign, which pays, saves the new state and hides the panel.
 * signNum is both the number of claims made and the index of the next reward.
 */
#include "core/Sign.h"

#include "core/Player.h"
#include "core/StoreAccess.h"
#include "core/Weapon.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "ui/MenuPanel.h"
#include "ui/MenuWidgets.h"

#include <fmt/format.h>

namespace tf {

using namespace std::chrono;

namespace {

constexpr auto kDay = hours(24);

void Unlock(std::string_view weapon) {
    if (!WeaponProxy::Instance) return;
    if (auto it = WeaponProxy::Instance->weaponDict.find(weapon); it != WeaponProxy::Instance->weaponDict.end())
        it->second->Locked(false);
}

}  // namespace

std::string Sign::RewardMessage(int num) {
    switch (num) {
        case 0: return "Get 1000 Coins";
        case 1: return "Get 2 Grenades";
        case 2: return "Get 2000 Coins";
        case 3: return "Get 5 Medikits";
        case 4: return "G36C UnLocked";
        case 5: return "ACR UnLocked";
        case 6: return "AK UnLocked";
        default: return "";
    }
}

// Subtracting each part from 23, 59 and 59 gives 23:59:59 minus the span without any borrowing: 5
// h 10 min 20 s gives 18:49:39. The span must be under 24 hours, or the hours part turns negative;
// both callers show the label only below kDay.
std::string Sign::Countdown(seconds span) {
    // A last claim in the future (the clock was set back) counts as one just made.
    const hh_mm_ss<seconds> parts(std::max(span, seconds(0)));
    return fmt::format("{:02}:{:02}:{:02}", 23 - parts.hours().count(), 59 - parts.minutes().count(),
                       59 - parts.seconds().count());
}

void Sign::Init() {
    // With nothing stored, the last claim reads as 2 December 2017, 10:30:05, so the first reward
    // is open at once on any clock at least a day past that.
    const year_month_day date{year{StoreAccess::GetInt(Year, 2017)},
                              month{static_cast<unsigned>(StoreAccess::GetInt(Month, 12))},
                              day{static_cast<unsigned>(StoreAccess::GetInt(Day, 2))}};
    const year_month_day past{year{2017}, month{12}, day{2}};
    // An impossible stored date, such as 31 February, is replaced by the default day, while the
    // stored time of day is still added to it.
    lastSign = local_days{date.ok() ? date : past} + hours{StoreAccess::GetInt(Hour, 10)} +
               minutes{StoreAccess::GetInt(Minute, 30)} + seconds{StoreAccess::GetInt(Second, 5)};
    signNum = StoreAccess::GetInt(SIGNNUM, 0);
    // Each call of Init adds these listeners again, so it should run once per panel.
    if (btnSign) btnSign->onClick.AddListener([this] { OnBtnSignClick(); });
    if (btnClose) btnClose->onClick.AddListener([this] { OnBtnCloseClick(); });
    gameObject().SetActive(false);
}

seconds Sign::SinceLastSign() const { return engine::WallClock::Now() - lastSign; }

void Sign::ShowSign() {
    gameObject().SetActive(true);
    // The panel may be shown again while an earlier countdown is running; stopping that one first
    // keeps two routines from writing the same label.
    StopCoroutine(countdown_);
    SetShown(txtNextSginTime, false);
    SetShown(btnSign, false);
    // With signNum 3, marks 0, 1 and 2 are shown and the rest hidden.
    for (std::size_t i = 0; i < Geteds.size(); ++i) SetShown(Geteds[i], static_cast<int>(i) < signNum);
    // After the seventh claim signNum is 7, so the button stays hidden and no countdown starts.
    if (signNum > kRewards - 1) return;
    SetShown(btnSign, true);
    if (SinceLastSign() >= kDay) {
        SetInteractable(btnSign, true);
        return;
    }
    SetShown(txtNextSginTime, true);
    SetLabel(txtNextSginTime, Countdown(SinceLastSign()));
    SetInteractable(btnSign, false);
    countdown_ = StartCoroutine(CountdownRoutine());
}

engine::Routine Sign::CountdownRoutine() {
    while (true) {
        // The span is taken from the clock on every pass instead of being counted down, so late
        // wake-ups do not add up to an error.
        const seconds span = SinceLastSign();
        if (span >= kDay) {
            SetShown(txtNextSginTime, false);
            SetInteractable(btnSign, true);
            co_return;
        }
        SetLabel(txtNextSginTime, Countdown(span));
        co_await engine::WaitSeconds(1);
    }
}

void Sign::OnBtnSignClick() {
    PlayClick();
    GetArardAndUplastSign();
}

void Sign::OnBtnCloseClick() {
    PlayClick();
    StopCoroutine(countdown_);
    gameObject().SetActive(false);
}

void Sign::GetArardAndUplastSign() {
    PlayerProxy* player = PlayerProxy::Instance;
    if (player) {
        // These cases, the texts in RewardMessage and kRewards must change together, or the toast
        // would announce something other than what was paid.
        switch (signNum) {
            case 0: player->AddCoins(1000); break;
            case 1: player->AddGrenade(2); break;
            case 2: player->AddCoins(2000); break;
            case 3: player->AddMedikit(5); break;
            case 4: Unlock("G36C"); break;
            case 5: Unlock("ACR"); break;
            case 6: Unlock("AK"); break;
            default: break;
        }
    }
    if (const std::string message = RewardMessage(signNum); !message.empty()) Toast(message);
    if (MenuPanel* menu = MenuPanel::Instance.Get()) menu->ShowWallet();
    lastSign = time_point_cast<seconds>(engine::WallClock::Now());
    // Raised only after the payment and the toast, since both use the old count: the first claim
    // pays case 0 and then stores 1.
    signNum += 1;
    StoreAccess::SetInt(SIGNNUM, signNum);
    // Splits the moment into midnight of its day and the time since then, so 14:05:09 is stored as
    // 14, 5 and 9; Init adds the pieces together again.
    const local_days dayOf = floor<days>(lastSign);
    const year_month_day date{dayOf};
    const hh_mm_ss<seconds> time(lastSign - dayOf);
    StoreAccess::SetInt(Year, static_cast<int>(date.year()));
    StoreAccess::SetInt(Month, static_cast<int>(static_cast<unsigned>(date.month())));
    StoreAccess::SetInt(Day, static_cast<int>(static_cast<unsigned>(date.day())));
    StoreAccess::SetInt(Hour, static_cast<int>(time.hours().count()));
    StoreAccess::SetInt(Minute, static_cast<int>(time.minutes().count()));
    StoreAccess::SetInt(Second, static_cast<int>(time.seconds().count()));
    // ShowSign refreshes the marks but also activates the panel, so the hiding has to come after
    // it.
    ShowSign();
    gameObject().SetActive(false);
}

}  // namespace tf
