#pragma once

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/ads/DesktopAdDisplay.h"
#include "platform/ads/DesktopAdScript.h"
#include "platform/ads/DesktopPrimaryAdSdk.h"
#include "platform/ads/DesktopSecondaryAdSdk.h"
#include "platform/ads/DesktopVideoAdService.h"
#include "services/Action.h"
#include "services/GameInterface.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace tf::testing {

// Records what rewarded videos pay.
class CoinsReceiver final : public GameInterface {
public:
    std::vector<int> paid;
    void AddCoins(int coins) override { paid.push_back(coins); }
};

// A world with the game's content, the three desktop SDKs (each with its own script, nothing
// ready until a test says so) and a recording reward receiver; the advertising object is
// spawned from its template on request.
class AdsRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    AdsRig();
    ~AdsRig();
    AdsRig(const AdsRig&) = delete;
    AdsRig& operator=(const AdsRig&) = delete;

    // Spawns the persistent advertising object and runs one frame, so that its parts start.
    engine::Object& SpawnAdsObject();
    void Frames(int n);
    // Steps whole frames until this much more game time has passed.
    void Seconds(double seconds);
    double Now() const { return world->clock().time; }
    ads::DesktopAdDisplay& display() { return ads::DesktopAdDisplay::Of(*world); }

    std::shared_ptr<ads::DesktopAdScript> primaryScript;
    std::shared_ptr<ads::DesktopAdScript> secondaryScript;
    std::shared_ptr<ads::DesktopAdScript> videoScript;
    std::shared_ptr<ads::DesktopPrimaryAdSdk> primarySdk;
    std::shared_ptr<ads::DesktopSecondaryAdSdk> secondarySdk;
    std::shared_ptr<ads::DesktopVideoAdService> videoSdk;
    std::shared_ptr<CoinsReceiver> coins;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::ContentLibrary> content;
};

// Seeds the game's random source so that its next draws of Range(0, 2) are these.
void SeedDraws(std::initializer_list<int> draws);

// Counts how often each continuation it hands out has run.
class Continuations {
public:
    Action Make() {
        const std::size_t id = runs_.size();
        runs_.push_back(0);
        return [this, id] { ++runs_[id]; };
    }
    int Runs(std::size_t id) const { return runs_.at(id); }

private:
    std::vector<int> runs_;
};

class AdsTest : public ::testing::Test {
protected:
    AdsRig rig;
    engine::LogCapture log;
};

}  // namespace tf::testing
