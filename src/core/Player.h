#pragma once

namespace tf {

// The player's belongings, mirrored from the persistent store; every change is written at once.
class Player {
public:
    static constexpr const char* CONST_COINS = "CONST_COINS";
    static constexpr const char* CONST_MEDIKIT = "CONST_MEDIKIT";
    static constexpr const char* CONST_GRENADE = "CONST_GRENADE";

    Player();

    int Coins() const { return coins; }
    void Coins(int value);
    int Medikit() const { return medikit; }
    void Medikit(int value);
    int Grenade() const { return grenade; }
    void Grenade(int value);

private:
    int coins;
    int medikit;
    int grenade;
};

// The profile store: reached everywhere through Instance.
class PlayerProxy {
public:
    static PlayerProxy* Instance;

    PlayerProxy();
    ~PlayerProxy();
    PlayerProxy(const PlayerProxy&) = delete;
    PlayerProxy& operator=(const PlayerProxy&) = delete;

    int Coins() const { return player_->Coins(); }
    int Medikit() const { return player_->Medikit(); }
    int Grenade() const { return player_->Grenade(); }
    void Grenade(int value) { player_->Grenade(value); }
    Player& player() { return *player_; }

    // Spends coins: false, and nothing changes, when there are not enough.
    bool GetCoins(int coinsNum);
    // Uses one medical kit: false, and nothing changes, when none is left.
    bool GetOneMedikit();
    // Additions stop at the largest count instead of wrapping round.
    void AddCoins(int num);
    void AddMedikit(int num);
    void AddGrenade(int num);

private:
    Player* player_ = nullptr;
    Player record_;
};

}  // namespace tf
