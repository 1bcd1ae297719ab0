/*
 * Builds the world, content and scripted ad SDKs that the advertising tests share, and steps game
 * time for them. The SDKs, reward receiver, game state, ad count and random source are global, so
 * the constructor sets up all but the last, which SeedDraws handles.
 */
#include "support/AdsRig.h"

#include "app/Application.h"
#include "engine/core/Random.h"
#include "platform/ads/AdSdks.h"
#include "services/AdUnitIds.h"
#include "services/Ads.h"
#include "services/GameR.h"

namespace tf::testing {

AdsRig::AdsRig() {
    engine::Log::SetConsole(false);
    tf::app::RegisterAllComponents();
    world = std::make_unique<engine::World>();
    content = std::make_unique<engine::ContentLibrary>(*world, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
    world->SetSceneSource(content.get());
    // The run's first read happens here, not when the advertising object awakes, so that a
    // test's own identifiers stay; every test starts from the settings.
    AdUnitIds::LoadOnce();
    EXPECT_TRUE(AdUnitIds::Load());

    // One script per network, held by both rig and SDK, so a test can change a network's behaviour
    // after the SDK is installed.
    primaryScript = std::make_shared<ads::DesktopAdScript>(ads::DesktopAdScript::None());
    secondaryScript = std::make_shared<ads::DesktopAdScript>(ads::DesktopAdScript::None());
    videoScript = std::make_shared<ads::DesktopAdScript>(ads::DesktopAdScript::None());
    primarySdk = std::make_shared<ads::DesktopPrimaryAdSdk>(primaryScript);
    secondarySdk = std::make_shared<ads::DesktopSecondaryAdSdk>(secondaryScript);
    videoSdk = std::make_shared<ads::DesktopVideoAdService>(videoScript);
    ads::AdSdks::Install(primarySdk);
    ads::AdSdks::Install(secondarySdk);
    ads::AdSdks::Install(videoSdk);

    coins = std::make_shared<CoinsReceiver>();
    GameInterface::SetInterface(coins);
    // These two outlive a rig, so they are put back here or one test's values would reach the
    // next.
    GameR::gameState = GameStateWLT::MENU;
    Ads::showAdsCount = 0;
}

AdsRig::~AdsRig() {
    // The world holds a plain pointer to the content as its scene source, so it goes first.
    world.reset();
    content.reset();
    ads::AdSdks::Reset();
    GameInterface::SetInterface(nullptr);
}

engine::Object& AdsRig::SpawnAdsObject() {
    engine::Object* original = content->LoadTemplate("AdsObject");
    EXPECT_NE(original, nullptr);
    engine::Object& spawned = world->Instantiate(*original);
    Frames(1);
    return spawned;
}

void AdsRig::Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
}

void AdsRig::Seconds(double seconds) {
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame: 0.5 s should take 30 steps, not 31.
    const double until = Now() + seconds - 1e-6;
    while (Now() < until) world->Step(kFrame);
}

// Tries seeds from 1 upwards on a separate source until one yields the wanted draws. Each value
// must be one Range(0, 2) can return, or the search never ends.
void SeedDraws(std::initializer_list<int> draws) {
    for (std::uint64_t seed = 1;; ++seed) {
        engine::RandomSource probe(seed);
        bool match = true;
        for (int d : draws) match = match && probe.Range(0, 2) == d;
        if (match) {
            // Starts the game's source afresh from the seed found, because the probe has already
            // used up its own draws.
            engine::Random::InitState(seed);
            return;
        }
    }
}

}  // namespace tf::testing
