#pragma once

namespace tf {

// The handlers of the buttons the main menu, the weapon panel and the mission panel share
// (PanelBase::RegisterSharedMenuButtons), each with the button click first: the shop, opened
// by the player; the achievements of the highest level reached; the store page of promoted
// game 1 or 2. Free coins for a video play no click.
void OpenShopWithClick();
void ShowAchievementsWithClick();
void OpenPromotedGameWithClick(int num);
void GetFreeCoinsForVideo();

}  // namespace tf
