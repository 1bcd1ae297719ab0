#pragma once

namespace tf {

// The names of the sounds the code plays by name.
struct Other {
    static constexpr const char* BGM = "BGM";
    static constexpr const char* GameStart = "GameStart";
    static constexpr const char* GameOver = "GameOver";
    static constexpr const char* buttonClick = "buttonClick";
    static constexpr const char* FollowMe = "FollowMe";
    static constexpr const char* HeadShoot = "HeadShoot";
    static constexpr const char* pain_small = "pain_small";
};

}  // namespace tf
