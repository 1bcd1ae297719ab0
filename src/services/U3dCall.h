#pragma once

#include <string>
#include <string_view>

namespace tf {

// The bridge to the platform's store, share sheet and games service.
class U3dCall {
public:
    static constexpr std::string_view kStorePackage = "com.android.vending";
    static constexpr std::string_view kMarketPrefix = "market://details?id=";

    // This game's store page.
    static void RateGame();
    // Another application's store page.
    static void OpenDownload(const std::string& pName);
    // The store application's page of pName, or its web page when there is no store application.
    static void OpenGooglePlay(const std::string& pName);
    // Offers the download link through the share sheet.
    static void ShareOther();
    static void ShowLeaderboardsRequested(int maxlevel, int type);
    static void ShowAchievementsRequested(int maxlevel);

    // https://<store web host>/store/apps/details?id=<pName>
    static std::string StoreWebPage(std::string_view pName);
    // The product name, " Great Game. Download Url " and this game's store web page.
    static std::string ShareText();
};

}  // namespace tf
