/*
 * Runs random sequences of game hooks, focus changes, closes and waits against scripted
 * advertising networks, and checks that each continuation handed over runs once and in time. Each
 * seed builds its own rig, acts for a number of steps, waits until everything has had time to
 * settle and then compares the records. Track wraps a continuation and notes when it was asked for
 * and run, Hook passes it to one of the entry points, and Act chooses between hooks and
 * disturbances.
 */
#include "support/AdsRig.h"

#include "engine/core/Random.h"
#include "services/Ads.h"
#include "services/AdsManager.h"
#include "services/GameManager.h"

#include <functional>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

using ads::AdBehaviour;
using ads::DesktopAdScript;

// Whatever the networks do (ready or not, closing at any time or never, videos ending any way)
// and however hooks, focus returns and closes interleave, every continuation runs exactly
// once, and no later than the primary network's time-out after it was handed over.
class ContinuationProperty {
public:
    // Two frames are added because the clock moves in whole frames, so both ends of a measurement
    // can be rounded.
    static constexpr double kLatest = 2.0 + 0.2 + 2 * AdsRig::kFrame;

    explicit ContinuationProperty(std::uint64_t seed) : dice_(seed) {
        // Game code draws from the global generator while the test draws from dice_; seeding both
        // from one number makes a failing seed repeatable.
        engine::Random::InitState(seed * 7919 + 13);
        for (auto* script : {rig_.primaryScript.get(), rig_.secondaryScript.get(), rig_.videoScript.get()})
            *script = RandomScript();
        rig_.SpawnAdsObject();
    }

    // Continuations must not be judged while they may still be pending. One asked for 1 s into the
    // final wait is younger than the limit when it ends, so another round follows. Nested requests
    // cannot nest again, so the loop comes to an end.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) Act();
        // Continuations may ask for more while the last ones settle; those get their time too.
        do {
            rig_.Seconds(kLatest + 0.5);
        } while (!askedAt_.empty() && rig_.Now() - askedAt_.back() < kLatest + 0.5);
    }

    void Check(std::uint64_t seed) const {
        for (std::size_t id = 0; id < runs_.size(); ++id) {
            EXPECT_EQ(runs_[id], 1) << "seed " << seed << ", continuation " << id << " from " << origin_[id];
            // The run time is meaningful only for a continuation that ran; its initial 0 would
            // otherwise pass as early.
            if (runs_[id] == 1) {
                EXPECT_LE(ranAt_[id] - askedAt_[id], kLatest)
                    << "seed " << seed << ", continuation " << id << " from " << origin_[id];
            }
        }
    }

    std::size_t Handed() const { return runs_.size(); }

private:
    AdBehaviour RandomBehaviour() {
        AdBehaviour b;
        b.loads = dice_.Range(0, 3) != 0;
        // Loading may take up to 3 s, longer than kLatest, so some advertisements arrive after
        // their continuation has had to run.
        b.loadSeconds = dice_.Range(0, 2) == 0 ? 0.0f : dice_.Range(0.1f, 3.0f);
        if (dice_.Range(0, 4) == 0)
            b.closeAfter.reset();
        else
            b.closeAfter = dice_.Range(0.0f, 4.0f);
        b.videoEnd = static_cast<ads::VideoEnd>(dice_.Range(0, 3));
        return b;
    }

    DesktopAdScript RandomScript() {
        switch (dice_.Range(0, 4)) {
            case 0: return DesktopAdScript::None();
            case 1: return DesktopAdScript::Ready();
            case 2: return DesktopAdScript::Flaky();
            default: {
                DesktopAdScript s;
                s.interstitial = RandomBehaviour();
                s.rewardedVideo = RandomBehaviour();
                return s;
            }
        }
    }

    // A continuation that counts its runs; a few ask for another advertisement themselves.
    Action Track(const char* origin, int depth) {
        // The id indexes all the record vectors, which therefore must grow together. The lambda
        // keeps the index, not a reference, because later calls may reallocate them.
        const std::size_t id = runs_.size();
        runs_.push_back(0);
        askedAt_.push_back(rig_.Now());
        ranAt_.push_back(0);
        origin_.emplace_back(origin);
        const bool nests = depth == 0 && dice_.Range(0, 5) == 0;
        return [this, id, nests] {
            // Only the first run sets the time; further runs still raise the count and fail the
            // check.
            if (++runs_[id] == 1) ranAt_[id] = rig_.Now();
            if (nests) Hook(1);
        };
    }

    void Hook(int depth) {
        switch (dice_.Range(0, 9)) {
            case 0: GameManager::LoadGame(Track("LoadGame", depth)); break;
            case 1: GameManager::GamePause(Track("GamePause", depth)); break;
            case 2: GameManager::GameOver(Track("GameOver", depth)); break;
            case 3: GameManager::ExitGame(Track("ExitGame", depth)); break;
            case 4: GameManager::ExitMenu(Track("ExitMenu", depth)); break;
            case 5: AdsManager::ShowExitAds(Track("ShowExitAds", depth)); break;
            case 6: Ads::ads->showVideoAds(Track("showVideoAds", depth)); break;
            case 7: Ads::ads->showPrimaryInterstitialOnly(Track("showPrimaryInterstitialOnly", depth)); break;
            default: Ads::ads->showPrimaryInterstitial(Track("showPrimaryInterstitial", depth)); break;
        }
    }

    void Act() {
        switch (dice_.Range(0, 12)) {
            case 0:
            case 1:
            case 2: Hook(0); break;
            // Takes no continuation; it is here to interfere with those already waiting.
            case 3: GameManager::GetFreeCoint(); break;
            case 4: rig_.world->SendApplicationFocus(true); break;
            case 5: rig_.world->SendApplicationPause(false); break;
            // Both signals arrive with no frame between them, so a return reported twice must not
            // run a continuation twice.
            case 6:
                rig_.world->SendApplicationFocus(true);
                rig_.world->SendApplicationPause(false);
                break;
            case 7: rig_.display().CloseFront(); break;
            // Behaviour may change in mid-run, even while advertisements are loading or showing.
            case 8: *PickScript() = RandomScript(); break;
            // Frames pass here; other choices drawn in a row pile up before the next frame.
            default: rig_.Frames(dice_.Range(1, 150)); break;
        }
    }

    DesktopAdScript* PickScript() {
        switch (dice_.Range(0, 3)) {
            case 0: return rig_.primaryScript.get();
            case 1: return rig_.secondaryScript.get();
            default: return rig_.videoScript.get();
        }
    }

    engine::RandomSource dice_;
    std::vector<int> runs_;
    std::vector<double> askedAt_;
    std::vector<double> ranAt_;
    std::vector<std::string> origin_;
    AdsRig rig_;  // last: its teardown may still drop continuations that point into the above
};

TEST(ContinuationPropertyTest, EveryContinuationRunsExactlyOnceWhateverTheNetworksDo) {
    std::size_t handed = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        ContinuationProperty run(seed);
        run.Run(120);
        run.Check(seed);
        handed += run.Handed();
        // Stops at the first failing seed, which its messages name, instead of repeating similar
        // failures.
        if (::testing::Test::HasFailure()) break;
    }
    // Guards against an empty success: 400 seeds must hand over more than ten continuations each
    // on average.
    EXPECT_GT(handed, 4000u);
}

}  // namespace
}  // namespace tf::testing
