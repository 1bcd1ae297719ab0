#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "platform/ads/SecondaryAdSdk.h"

#include <memory>
#include <vector>

namespace tf {

// The secondary network: interstitials and rewarded videos cached at the SDK's default
// location. It answers the SDK's questions from its flags and logs every notification.
class SecondaryAdNetwork final : public engine::Component {
public:
    static engine::Handle<SecondaryAdNetwork> secondaryAds;

    bool autocache = true;
    bool showInterstitial = true;
    bool showMoreApps = true;
    bool showRewardedVideo = true;

    static constexpr auto fields =
        engine::authored(engine::field("autocache", &SecondaryAdNetwork::autocache),
                         engine::field("showInterstitial", &SecondaryAdNetwork::showInterstitial),
                         engine::field("showMoreApps", &SecondaryAdNetwork::showMoreApps),
                         engine::field("showRewardedVideo", &SecondaryAdNetwork::showRewardedVideo));

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Shows a cached interstitial, if any, and asks for the next one either way.
    bool showSecondary();
    void loadSecondary();

private:
    ads::SecondaryAdSdk& Sdk();
    template <typename... A, typename F>
    void Listen(ads::SdkEvent<A...>& event, F handler);
    template <typename F>
    void Answer(ads::SdkQuestion<const ads::Location&>& question, const char* name, F flag);
    void didCompleteRewardedVideo(const ads::Location& location, int reward);

    std::shared_ptr<ads::SecondaryAdSdk> sdk_;
    std::vector<ads::SdkSubscription> handlers_;
};

}  // namespace tf
