#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace tf::ads {

enum class AdFormat { Interstitial, RewardedVideo };

// How a shown video ends for the viewer.
enum class VideoEnd { Completed, Skipped, Failed };

// What the simulated network does with one kind of ad.
struct AdBehaviour {
    bool loads = true;                        // a load request succeeds
    float loadSeconds = 0;                    // game time a load takes; 0 completes it at once
    std::optional<float> closeAfter = 1.0f;   // game time a shown ad stays up; none: until closed by hand
    VideoEnd videoEnd = VideoEnd::Completed;  // for videos: how a shown one ends
};

// Scripts one simulated advertising network: whether its ads load, when they close and how
// videos end. Each decision is taken when the request is made. A flaky script draws every
// decision from the game's random source instead of its behaviours.
class DesktopAdScript {
public:
    AdBehaviour interstitial;
    AdBehaviour rewardedVideo;
    bool flaky = false;

    static DesktopAdScript None();   // nothing ever loads
    static DesktopAdScript Ready();  // everything loads at once; ads close after a second; videos complete
    static DesktopAdScript Flaky();  // random loads, close times (or never) and video ends
    // The script named by the --ads setting ("none", "ready", "flaky"); none for another name.
    static std::optional<DesktopAdScript> FromSetting(std::string_view name);

    // The script the desktop SDKs copy when they are made without one (Ready until set).
    static const DesktopAdScript& Default();
    static void SetDefault(const DesktopAdScript& script);

    bool LoadSucceeds(AdFormat format);
    float LoadSeconds(AdFormat format);
    std::optional<float> CloseAfter(AdFormat format);
    VideoEnd HowVideoEnds(AdFormat format);

private:
    const AdBehaviour& For(AdFormat format) const;
};

}  // namespace tf::ads
