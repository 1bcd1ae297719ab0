#pragma once

namespace tf {

// Registers the menu's pictures, painted from vector shapes when first used:
//   frames (drawn 9-sliced): "UiPanel", "UiButton", "UiFrame", "UiTile";
//   icons: "IconCoins", "IconMedikit", "IconGrenade", "IconLock", "IconSettings", "IconSound",
//   "IconMusic", "IconShare", "IconStar", "IconTrophy", "IconGift", "IconCalendar", "IconVideo",
//   "IconPlay", "IconBack", "IconArrowLeft", "IconArrowRight", "IconCheck", "IconRank",
//   "IconMore", "IconGlobe", "IconExit", "IconCross", "IconRifle";
//   the title backdrop "UiBackdrop", the prize wheel "UiWheel" and its pointer "UiPointer".
void RegisterMenuPictures();

}  // namespace tf
