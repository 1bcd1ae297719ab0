#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace tf {

// Leaderboards and achievements through the games service; lives on the persistent advertising
// object.
class SocialAndroid final : public engine::Behaviour {
public:
    static inline engine::Handle<SocialAndroid> socialAndroid;

    int tmpscore = 0;    // score waiting to be posted
    int tmptype = 0;     // leaderboard selector waiting to be used (1 to 4)
    int cjmaxLevel = 0;  // level waiting to be reported to the achievements
    int showType = 0;    // after a sign-in: 0 posts the score, anything else reports achievements

    void Start() override;

    void ShowLeaderboardsRequested(int maxlevel, int type);
    void ShowAchievementsRequested(int maxLevel);
    void SignIn();
    void SignInCallback(bool success);
    void submitScorex();
    void SubmitAchievementE();
    void DoPostScore(int score, std::string gpgid);
    void DoAchievementUnlock(std::string gpdid, float score);
    void DoLeaderboardUI();
    void DoAchievementUI();
};

}  // namespace tf
