/*
 * Posts scores and achievement progress to the active games service and opens its screens. A
 * request first stores its values and showType in fields, then either proceeds at once or signs
 * in, after which SignInCallback picks the work up from those fields. Start must have run for the
 * static handle to be set and for a local service to be activated where none exists.
 */
#include "services/SocialAndroid.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PrefsStore.h"
#include "platform/games/LocalGamesService.h"
#include "services/AchievementIds.h"

#include <array>
#include <utility>

namespace tf {

using engine::Log;

namespace {

// Asked afresh at each use and null while no service is active, so callers test it before use.
platform::GamesService* Service() { return platform::GamesService::Active(); }

std::vector<platform::LocalGamesService::Entry> EntriesOf(const std::vector<AchievementIds::Titled>& titled) {
    std::vector<platform::LocalGamesService::Entry> out;
    for (const auto& t : titled) out.push_back({t.id, t.title});
    return out;
}

}  // namespace

void SocialAndroid::Start() {
    socialAndroid = this;
    // An active service is kept, so a second Start takes over the handle without opening the local
    // store again.
    if (Service()) return;
    // Must precede the EntriesOf calls, which copy the loaded lists into the configuration.
    AchievementIds::Load();
    platform::LocalGamesService::Config config;
    config.debugLog = true;
    config.leaderboards = EntriesOf(AchievementIds::leaderboards);
    config.achievements = EntriesOf(AchievementIds::achievements);
    platform::GamesService::Activate(platform::LocalGamesService::Open(
        engine::io::DataFolder::Get() / engine::io::PrefsStore::kFileName, std::move(config)));
}

void SocialAndroid::ShowLeaderboardsRequested(int maxlevel, int type) {
    // There is one set of fields and no queue: if achievements are requested while this sign-in is
    // pending, showType becomes 1 and the callback reports achievements instead.
    showType = 0;
    tmpscore = maxlevel;
    tmptype = type;
    if (Service() && Service()->IsSignedIn())
        submitScorex();
    else
        SignIn();
}

void SocialAndroid::ShowAchievementsRequested(int maxLevel) {
    cjmaxLevel = maxLevel;
    showType = 1;
    if (Service() && Service()->IsSignedIn())
        SubmitAchievementE();
    else
        SignIn();
}

void SocialAndroid::SignIn() {
    Log::Info("clicked:SignIn");
    if (!Service()) {
        Log::Warning("Games: no games service is active; sign-in is not possible");
        return;
    }
    // The reply may come after the component is gone; the handle then tests false and the reply is
    // ignored.
    Service()->SignIn([self = engine::Handle<SocialAndroid>(this)](bool success) {
        if (self) self->SignInCallback(success);
    });
}

void SocialAndroid::SignInCallback(bool success) {
    // A failed sign-in drops the request without opening a screen.
    if (!success) return;
    if (showType == 0)
        submitScorex();
    else
        SubmitAchievementE();
}

void SocialAndroid::submitScorex() {
    const std::array<const std::string*, 4> boards{&AchievementIds::leaderboard_dday_level_rank,
                                                   &AchievementIds::leaderboard_deadly_beach_level_rank,
                                                   &AchievementIds::leaderboard_village_resistance_level_rank,
                                                   &AchievementIds::leaderboard_counterattack_base_level_rank};
    // Types 1 to 4 map to indexes 0 to 3, so type 2 takes the deadly beach board. With any other
    // type, such as the initial 0 when SignIn is called without a request, nothing is posted or
    // shown.
    if (tmptype < 1 || tmptype > 4) return;
    DoPostScore(tmpscore, *boards[static_cast<std::size_t>(tmptype - 1)]);
}

void SocialAndroid::DoPostScore(int score, std::string gpgid) {
    if (!Service()) return;
    // The leaderboard shows whatever the report's outcome.
    Service()->ReportScore(gpgid, score, [self = engine::Handle<SocialAndroid>(this)](bool) {
        if (self) self->DoLeaderboardUI();
    });
}

void SocialAndroid::SubmitAchievementE() {
    const int level = cjmaxLevel;
    // Must stay in ascending order, because the loop stops at the first step not passed. A level
    // has to exceed the number: level 20 reports primary and middle, level 21 advanced as well,
    // and level 5 none, though the achievements screen still opens.
    const std::array<std::pair<int, const std::string*>, 5> steps{{{5, &AchievementIds::achievement_primary},
                                                                   {10, &AchievementIds::achievement_middle},
                                                                   {20, &AchievementIds::achievement_advanced},
                                                                   {30, &AchievementIds::achievement_elite},
                                                                   {50, &AchievementIds::achievement_master}}};
    for (const auto& [above, id] : steps) {
        if (level <= above) break;
        DoAchievementUnlock(*id, static_cast<float>(level));
    }
    DoAchievementUI();
}

void SocialAndroid::DoAchievementUnlock(std::string gpdid, float score) {
    if (Service()) Service()->ReportProgress(gpdid, score, {});
}

void SocialAndroid::DoLeaderboardUI() {
    if (Service()) Service()->ShowLeaderboardUI();
}

void SocialAndroid::DoAchievementUI() {
    if (Service()) Service()->ShowAchievementsUI();
}

}  // namespace tf
