/*
 * Checks the advertising object made from its template: how its mediation and three networks
 * start, what they log, and how it survives scene changes. The components publish themselves
 * through static pointers, which the tests compare with the object's own components. A test sets a
 * network's script or ids first and spawns the object afterwards, because startup reads them; it
 * then raises SDK events by hand or loads scenes and looks at the log and the display.
 */
#include "support/AdsRig.h"

#include "services/AdUnitIds.h"
#include "services/Ads.h"
#include "services/LoadLevelUnDestroyWLT.h"
#include "services/PrimaryAdNetwork.h"
#include "services/SecondaryAdNetwork.h"
#include "services/VideoAdNetwork.h"

#include <string>
#include <vector>

namespace tf::testing {
namespace {

using ads::DesktopAdScript;
using ads::kDefaultLocation;

class AdsObjectTest : public AdsTest {};

// The static pointers must lead to the components of this very object, and it must sit in the
// persistent scene, or a scene change would take the networks with it.
TEST_F(AdsObjectTest, TemplateCarriesTheMediationAndTheThreeNetworks) {
    engine::Object& object = rig.SpawnAdsObject();
    EXPECT_EQ(Ads::ads.Get(), object.GetComponent<Ads>());
    EXPECT_EQ(PrimaryAdNetwork::primaryAds.Get(), object.GetComponent<PrimaryAdNetwork>());
    EXPECT_EQ(SecondaryAdNetwork::secondaryAds.Get(), object.GetComponent<SecondaryAdNetwork>());
    EXPECT_EQ(VideoAdNetwork::videoAds.Get(), object.GetComponent<VideoAdNetwork>());
    EXPECT_EQ(LoadLevelUnDestroyWLT::Instance.Get(), &object);
    EXPECT_EQ(object.scene(), engine::World::kPersistentScene);
    EXPECT_TRUE(rig.videoSdk->testMode());
}

TEST_F(AdsObjectTest, SecondaryNetworkStartsUnderThePrimarysMediationAndCachesBothKinds) {
    *rig.secondaryScript = DesktopAdScript::Ready();
    rig.SpawnAdsObject();
    EXPECT_EQ(log.Count("Is Initialized: True"), 1);
    EXPECT_EQ(rig.secondarySdk->mediation(), "Plexa 1.0");
    EXPECT_TRUE(rig.secondarySdk->autoCache());
    EXPECT_TRUE(rig.secondarySdk->HasInterstitial(kDefaultLocation));
    EXPECT_TRUE(rig.secondarySdk->HasRewardedVideo(kDefaultLocation));
}

TEST_F(AdsObjectTest, SecondaryNetworkWithBadIdsSaysItIsNotInitialized) {
    *rig.secondaryScript = DesktopAdScript::Ready();
    const std::string kept = AdUnitIds::secondaryAppId;
    // Must be in place before the spawn, since the network reads the id when it starts.
    AdUnitIds::secondaryAppId = "0123";
    rig.SpawnAdsObject();
    // The id is static and would otherwise stay broken for later tests in the same process.
    AdUnitIds::secondaryAppId = kept;
    EXPECT_EQ(log.Count("Is Initialized: False"), 1);
    // The script offers ready advertisements, so an empty cache here is due to the failed start.
    EXPECT_FALSE(rig.secondarySdk->HasInterstitial(kDefaultLocation));
}

TEST_F(AdsObjectTest, SecondaryNotificationsAreLoggedWhileEnabledAndItsFlagsAnswerTheQuestions) {
    *rig.secondaryScript = DesktopAdScript::Ready();
    engine::Object& object = rig.SpawnAdsObject();
    auto& sdk = *rig.secondarySdk;
    // Startup writes lines of its own; clearing them lets the count below match the four events
    // raised.
    log.Clear();
    sdk.didClickInterstitial.Invoke(kDefaultLocation);
    sdk.didFailToLoadInPlay.Invoke(kDefaultLocation, ads::ImpressionError::NoAdFound);
    sdk.didFailToRecordClick.Invoke(kDefaultLocation, ads::ClickError::UriInvalid);
    sdk.didPauseClickForConfirmation.Invoke();
    EXPECT_EQ(log.Entries().size(), 4u);
    EXPECT_TRUE(log.Contains("secondary ads: didClickInterstitial at Default"));
    EXPECT_TRUE(log.Contains("secondary ads: didFailToLoadInPlay at Default: NoAdFound"));

    object.GetComponent<SecondaryAdNetwork>()->showInterstitial = false;
    // The call answers true even though the flag then vetoes the display, so its result does not
    // prove that anything was shown.
    EXPECT_TRUE(SecondaryAdNetwork::secondaryAds->showSecondary());
    EXPECT_FALSE(rig.display().IsShowing());
    EXPECT_TRUE(log.Contains("secondary ads: shouldDisplayInterstitial at Default: False"));

    // Disabling must detach every handler used below: no lines, no coins for a completed video,
    // and nobody left to answer shouldDisplayInterstitial.
    object.GetComponent<SecondaryAdNetwork>()->SetEnabled(false);
    log.Clear();
    sdk.didClickInterstitial.Invoke(kDefaultLocation);
    sdk.didCompleteRewardedVideo.Invoke(kDefaultLocation, 1);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(rig.coins->paid.empty());
    EXPECT_FALSE(sdk.shouldDisplayInterstitial.Answered());
}

TEST_F(AdsObjectTest, VideoNetworkLogsItsGameIdMasked) {
    rig.SpawnAdsObject();
    const std::string line = "video ads: game id " + AdUnitIds::Masked(AdUnitIds::videoGameId) + ", test mode True";
    EXPECT_TRUE(log.Contains(line));
    // Searches the whole log, so the plain id may not appear in any other startup line either.
    EXPECT_FALSE(log.ContainsSubstring(AdUnitIds::videoGameId));
}

// Scenes made in code: "Menu" holds the advertising object, "0" nothing.
class AdsScenes final : public engine::SceneSource {
public:
    explicit AdsScenes(engine::ContentLibrary& content) : content_(content) {}
    const std::vector<std::string>& BuildList() const override { return list_; }
    // Reports success for any name, so a scene without content loads as an empty one.
    bool CreateScene(engine::World& world, const std::string& name, int) override {
        if (name == "Menu") world.Instantiate(*content_.LoadTemplate("AdsObject"));
        return true;
    }

private:
    engine::ContentLibrary& content_;
    std::vector<std::string> list_{"Menu", "0"};
};

TEST_F(AdsObjectTest, MenuLoadedAgainKeepsTheFirstAdvertisingObjectInCharge) {
    *rig.secondaryScript = DesktopAdScript::Ready();
    AdsScenes scenes(*rig.content);
    // The world is given a pointer to a local object, which is why the last line of the test puts
    // the library back before scenes goes out of scope.
    rig.world->SetSceneSource(&scenes);
    ASSERT_TRUE(rig.world->LoadSceneNow("Menu"));
    rig.Frames(1);
    Ads* first = Ads::ads.Get();
    ASSERT_NE(first, nullptr);

    // Each return to Menu instantiates the template again while the first object is still alive.
    // The three frames give the load and the removal of the copy time to finish.
    for (const char* scene : {"0", "Menu", "0", "Menu"}) {
        ASSERT_TRUE(rig.world->LoadScene(scene));
        rig.Frames(3);
        EXPECT_EQ(Ads::ads.Get(), first) << scene;
        EXPECT_EQ(rig.world->FindObjectsOfType<Ads>().size(), 1u) << scene;
    }
    EXPECT_EQ(PrimaryAdNetwork::primaryAds->gameObject().GetComponent<Ads>(), first);
    // Menu was built three times, yet a single start is logged, so the copies were dropped before
    // their networks initialised.
    EXPECT_EQ(log.Count("Is Initialized: True"), 1) << "no copy ever started";
    rig.world->SetSceneSource(rig.content.get());
}

}  // namespace
}  // namespace tf::testing
