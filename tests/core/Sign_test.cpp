/*
 * Drives the daily sign-in through the menu under a wall clock the tests set and shift themselves.
 * A claim pays the next reward in a fixed row of seven, stores its number and time, and closes the
 * window; the next one opens 24 hours later. The clock is set before OpenMenu, and MenuPanel's
 * sign is used after it. Between claims the tests move the clock on and call ShowSign or run
 * frames to see the button and countdown change.
 */
#include "core/Sign.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "engine/core/WallClock.h"
#include "support/MenuFixture.h"
#include "ui/MenuPanel.h"
#include "ui/StartPanel.h"
#include "ui/WeaponPanel.h"

#include <chrono>
#include <string>

namespace tf::testing {
namespace {

using namespace std::chrono;
using engine::WallClock;

class SignTest : public MenuFixture {
protected:
    Sign& sign() { return *MenuPanel::Instance->sign; }
    // The main menu shown the first time in the run, which opens the sign-in by itself.
    void FirstMainMenu() {
        ASSERT_TRUE(Tap(StartPanel::Instance->btnPlay));
        ASSERT_TRUE(Tap(WeaponPanel::Instance->btnBack));
    }
    // Counts the marks on show, which should equal the number of claims made so far.
    int Marks() {
        int n = 0;
        for (const auto& mark : sign().Geteds) n += Shown(mark) ? 1 : 0;
        return n;
    }
    // The parse result is used unchecked, so the text has to be a valid date and time.
    static WallClock::TimePoint At(const char* text) { return *WallClock::Parse(text); }
};

TEST_F(SignTest, FreshStartOpensWithTheFirstMainMenuAndTheFirstClaimPaysAndCloses) {
    WallClock::StartAt(At("2026-12-24T18:30:00"));
    OpenMenu();
    EXPECT_FALSE(Shown(&sign().gameObject()));  // not on the title
    FirstMainMenu();
    ASSERT_TRUE(Shown(&sign().gameObject()));
    ASSERT_TRUE(sign().btnSign->interactable);
    EXPECT_EQ(Marks(), 0);
    const int coins = PlayerProxy::Instance->Coins();
    ASSERT_TRUE(Tap(sign().btnSign));
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + 1000);
    EXPECT_EQ(MenuPanel::Instance->txtPlayerCoins->text, std::to_string(coins + 1000));
    EXPECT_EQ(Toast(), "Get 1000 Coins");
    EXPECT_FALSE(Shown(&sign().gameObject()));
    // This is a copy taken after the claim, and a missing key reads as an empty string instead of
    // throwing, so it fails the comparison.
    auto rows = StoredRows();
    EXPECT_EQ(rows["SIGNNUM"], "1");
    EXPECT_EQ(rows["Year_STR"] + "-" + rows["Month_STR"] + "-" + rows["Day_STR"], "2026-12-24");
    EXPECT_EQ(rows["Hour_STR"] + ":" + rows["Minute_STR"], "18:30");

    // Reopened: one mark, the button waits and the countdown starts near a whole day.
    ASSERT_TRUE(Tap(MenuPanel::Instance->btnSign));
    EXPECT_EQ(Marks(), 1);
    EXPECT_TRUE(Shown(sign().btnSign));
    EXPECT_FALSE(sign().btnSign->interactable);
    ASSERT_TRUE(Shown(sign().txtNextSginTime));
    // Seconds are left out of the comparison, so the test holds if a little time passes between
    // the claim and the reopening.
    EXPECT_EQ(sign().txtNextSginTime->text.substr(0, 5), "23:59");
}

TEST_F(SignTest, TwentyThreeHoursAreTooFewAndTwentyFourAreEnoughOverTheNewYear) {
    WallClock::StartAt(At("2026-12-31T20:00:00"));
    OpenMenu();
    FirstMainMenu();
    ASSERT_TRUE(Tap(sign().btnSign));
    // The clock now stands at 19:00 on the first of January. Day, month and year have all changed,
    // yet one hour is left, so a test of the date alone would wrongly allow a claim; the countdown
    // shows 00 hours.
    WallClock::Shift(hours(23));
    sign().ShowSign();
    EXPECT_FALSE(sign().btnSign->interactable);
    EXPECT_EQ(sign().txtNextSginTime->text.substr(0, 2), "00");
    // The countdown notices the day has passed by itself, a second of game time later.
    WallClock::Shift(hours(1));
    // Seventy frames are a little over one second at 60 a second, enough for the countdown's next
    // look at the clock without calling ShowSign again.
    Frames(70);
    EXPECT_TRUE(sign().btnSign->interactable);
    EXPECT_FALSE(Shown(sign().txtNextSginTime));
    ASSERT_TRUE(Tap(sign().btnSign));
    EXPECT_EQ(StoredRows()["SIGNNUM"], "2");
    EXPECT_EQ(StoredRows()["Year_STR"], "2027");
    EXPECT_EQ(Toast(), "Get 2 Grenades");
}

TEST_F(SignTest, EachClaimPaysItsRewardAndAfterTheSeventhNoButtonIsOffered) {
    WallClock::StartAt(At("2027-03-01T09:00:00"));
    OpenMenu();
    FirstMainMenu();
    struct Reward {
        const char* message;
        int coins, grenades, medikits;
        const char* unlocks;
    };
    // The order is the order of the claims, and each row lists all that may change, so a zero also
    // checks that nothing else was paid.
    const Reward rewards[] = {{"Get 1000 Coins", 1000, 0, 0, nullptr}, {"Get 2 Grenades", 0, 2, 0, nullptr},
                              {"Get 2000 Coins", 2000, 0, 0, nullptr}, {"Get 5 Medikits", 0, 0, 5, nullptr},
                              {"G36C UnLocked", 0, 0, 0, "G36C"},      {"ACR UnLocked", 0, 0, 0, "ACR"},
                              {"AK UnLocked", 0, 0, 0, "AK"}};
    for (const Reward& r : rewards) {
        SCOPED_TRACE(r.message);
        const PlayerProxy& p = *PlayerProxy::Instance;
        const int coins = p.Coins(), grenades = p.Grenade(), medikits = p.Medikit();
        // The weapon is locked first, so finding it unlocked afterwards can only come from the
        // claim.
        if (r.unlocks) WeaponProxy::Instance->weaponDict.at(r.unlocks)->Locked(true);
        sign().ShowSign();
        ASSERT_TRUE(Tap(sign().btnSign));
        EXPECT_EQ(Toast(), r.message);
        EXPECT_EQ(p.Coins() - coins, r.coins);
        EXPECT_EQ(p.Grenade() - grenades, r.grenades);
        EXPECT_EQ(p.Medikit() - medikits, r.medikits);
        if (r.unlocks) {
            EXPECT_FALSE(WeaponProxy::Instance->weaponDict.at(r.unlocks)->Locked());
        }
        // A full day also passes after the seventh claim, so the missing button below is due to
        // the rewards having run out and not to the wait.
        WallClock::Shift(hours(24));
    }
    sign().ShowSign();
    EXPECT_EQ(Marks(), 7);
    EXPECT_FALSE(Shown(sign().btnSign));
    EXPECT_FALSE(Shown(sign().txtNextSginTime));
    EXPECT_EQ(StoredRows()["SIGNNUM"], "7");
}

TEST_F(SignTest, TheRecordIsReadBackAtTheNextStart) {
    WallClock::StartAt(At("2027-05-10T12:00:00"));
    OpenMenu();
    FirstMainMenu();
    ASSERT_TRUE(Tap(sign().btnSign));
    Restart();
    // The clock is set again for the new run, 23 hours after the stored claim, so the waiting
    // button shows that the time was read back as well as the number.
    WallClock::StartAt(At("2027-05-11T11:00:00"));
    OpenMenu();
    FirstMainMenu();
    EXPECT_EQ(sign().signNum, 1);
    EXPECT_EQ(Marks(), 1);
    EXPECT_FALSE(sign().btnSign->interactable);  // 23 hours after the claim of the last run
}

TEST(SignCountdownTest, ShowsWhatIsLeftOfTheDay) {
    // The countdown is 23:59:59 less the time since the claim: after 1:01:01 it shows 22:58:58. A
    // negative time counts as zero, so the result never exceeds 23:59:59.
    EXPECT_EQ(Sign::Countdown(seconds(0)), "23:59:59");
    EXPECT_EQ(Sign::Countdown(hours(1) + minutes(1) + seconds(1)), "22:58:58");
    EXPECT_EQ(Sign::Countdown(hours(23) + minutes(59) + seconds(59)), "00:00:00");
    EXPECT_EQ(Sign::Countdown(seconds(-30)), "23:59:59");  // a claim "in the future" after the clock went back
}

}  // namespace
}  // namespace tf::testing
