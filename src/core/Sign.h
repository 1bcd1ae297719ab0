#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <string>
#include <vector>

namespace tf {

// The daily sign-in: seven rewards, one per claim, at least 24 hours apart. The count and the
// moment of the last claim (local date and time) are kept in the persistent store.
class Sign final : public engine::Component {
public:
    using TimePoint = std::chrono::local_seconds;
    static constexpr int kRewards = 7;

    const std::string SIGNNUM = "SIGNNUM";
    const std::string Year = "Year_STR";
    const std::string Month = "Month_STR";
    const std::string Day = "Day_STR";
    const std::string Hour = "Hour_STR";
    const std::string Minute = "Minute_STR";
    const std::string Second = "Second_STR";

    int signNum = 0;
    TimePoint lastSign;
    engine::Handle<engine::Button> btnSign, btnClose;
    engine::Handle<engine::Text> txtNextSginTime;
    // One "claimed" mark per reward, in reward order.
    std::vector<engine::Handle<engine::Image>> Geteds;

    static constexpr auto fields = engine::authored(
        engine::field("btnSign", &Sign::btnSign), engine::field("btnClose", &Sign::btnClose),
        engine::field("txtNextSginTime", &Sign::txtNextSginTime), engine::field("Geteds", &Sign::Geteds));

    // The toast of the reward that the claim with this count pays; empty past the last.
    static std::string RewardMessage(int signNum);
    // The countdown label for the time since the last claim, "HH:MM:SS".
    static std::string Countdown(std::chrono::seconds span);

    void Init();
    void ShowSign();
    void OnBtnSignClick();
    void OnBtnCloseClick();
    void GetArardAndUplastSign();

private:
    engine::Routine CountdownRoutine();
    std::chrono::seconds SinceLastSign() const;
    engine::RoutineHandle countdown_;
};

}  // namespace tf
