/*
 * Keeps three counts in memory and writes every change straight through to the store, so reads
 * need not go back to it. PlayerProxy owns the single record and works on it through a pointer;
 * spending checks the balance first, and additions go through a saturating sum.
 */
#include "core/Player.h"

#include "core/Data.h"
#include "core/StoreAccess.h"

namespace tf {

PlayerProxy* PlayerProxy::Instance = nullptr;

Player::Player()
    : coins(StoreAccess::GetInt(CONST_COINS, Data::PlayerCoins)),
      medikit(StoreAccess::GetInt(CONST_MEDIKIT, Data::PlayerMedikit)),
      grenade(StoreAccess::GetInt(CONST_GRENADE, Data::PlayerGrenade)) {}

void Player::Coins(int value) {
    coins = value;
    StoreAccess::SetInt(CONST_COINS, value);
}

void Player::Medikit(int value) {
    medikit = value;
    StoreAccess::SetInt(CONST_MEDIKIT, value);
}

void Player::Grenade(int value) {
    grenade = value;
    StoreAccess::SetInt(CONST_GRENADE, value);
}

// Instance is set before the record reads the store, as the record's users expect.
PlayerProxy::PlayerProxy() : player_((Instance = this, &record_)), record_() {}

PlayerProxy::~PlayerProxy() {
    if (Instance == this) Instance = nullptr;
}

bool PlayerProxy::GetCoins(int coinsNum) {
    // With 100 coins a cost of 100 succeeds and leaves 0, while 101 is refused before anything is
    // written.
    if (player_->Coins() < coinsNum) return false;
    player_->Coins(StoreAccess::SaturatingAdd(player_->Coins(), -coinsNum));
    return true;
}

bool PlayerProxy::GetOneMedikit() {
    // A negative count read from the store is treated as having none left.
    if (player_->Medikit() <= 0) return false;
    player_->Medikit(player_->Medikit() - 1);
    return true;
}

void PlayerProxy::AddCoins(int num) { player_->Coins(StoreAccess::SaturatingAdd(player_->Coins(), num)); }
void PlayerProxy::AddMedikit(int num) { player_->Medikit(StoreAccess::SaturatingAdd(player_->Medikit(), num)); }
void PlayerProxy::AddGrenade(int num) { player_->Grenade(StoreAccess::SaturatingAdd(player_->Grenade(), num)); }

}  // namespace tf
