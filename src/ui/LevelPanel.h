/*
 * Declares the panel the main menu's Play button leads to: MenuPanel hides itself, then calls Show
 * here. The class holds handles to its widgets and names each of them in the static `fields`
 * table, which also takes in the base panel's own entries. Public methods carry out the player's
 * choices of map, mode, level and team settings, while the private ones redraw a page or pick out
 * one map's button. The page number and page size are the only plain state kept here, and they
 * stand outside the table.
 */
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PanelBase.h"

#include <string_view>
#include <tuple>
#include <vector>

namespace tf {

// Mission selection: the map page (four maps to choose or buy) and the mission page (the
// chosen map, six modes, a page of the level grid or the team settings), and Play, which
// opens the battle of the current map after the loading step of the game-state hooks.
class LevelPanel final : public PanelBase<LevelPanel> {
public:
    using ButtonRef = engine::Handle<engine::Button>;
    using TextRef = engine::Handle<engine::Text>;
    using ImageRef = engine::Handle<engine::Image>;

    // Members named in `fields` have to be declared above it, because the initializer of a static
    // member sees only what the class has declared so far.
    ImageRef imgGameScene, imgGamePlay;
    // Maps have one handle each instead of an array, so code holding a map number goes through
    // MapButton or MapLockButton to reach the right one.
    ButtonRef btnMap0, btnMap1, btnMap2, btnMap3;
    // The spelling is repeated in the strings of `fields`. Those are data, so renaming the member
    // leaves them unchanged, and the two must be kept in step by hand.
    ButtonRef btnMapLocekd0, btnMapLocekd1, btnMapLocekd2, btnMapLocekd3;
    TextRef txtMapName0, txtMapName1, txtMapName2, txtMapName3;
    TextRef txtMapPrice0, txtMapPrice1, txtMapPrice2, txtMapPrice3;
    ImageRef imgCurrentMapBG;
    ButtonRef btnSceneNext;
    ImageRef imgCurrentMap;
    TextRef txtCurrentMapName;
    ButtonRef btnMode0, btnMode1, btnMode2, btnMode3, btnMode4, btnMode5;
    ImageRef imgCurrentModeBG;
    TextRef txtLevelDes;
    ImageRef imgGameLevel;
    // The grid uses vectors, so the number of level buttons is not fixed by the type, unlike the
    // four maps and the six modes.
    std::vector<ButtonRef> btnLevels;
    std::vector<TextRef> txtLevels;
    std::vector<ImageRef> imgLockeds;
    ImageRef imgCurrentLevel;
    ButtonRef btnLevelPre, btnLevelNext;
    ImageRef imgGameTeam;
    TextRef txtTeamEnemyNum, txtTeamTime, txtTeamDes;
    ButtonRef btnSubEnemyNum, btnAddEnemyNum, btnSubTime, btnAddTime;
    TextRef txtPlayerCoins, txtPlayerMedikit, txtPlayerGrenade;
    // A handle to a plain object, not to a widget type like the handles around it.
    engine::Handle<engine::Object> load;
    ButtonRef btnPlay, btnBack, btnWeapon, btnSet, btnShop, btnGetFreeCoins, btnGetMedikit, btnGetGrenade, btnMore,
        btnRank, btnAchv, btnGame1, btnGame2, btnFree;

    // The grid page shown (0-based) and the number of level buttons on a page.
    int num = 0;
    // Zero until it is set, so it must not be used as a divisor before then. As pages count from
    // 0, num * length levels come before the page shown: page 2 with 15 buttons has 30 before it.
    int length = 0;

    // Each entry pairs a name with a pointer to the member, and the base's panelFields come first
    // in the joined tuple. A new widget needs both a member and an entry; the compiler does not
    // notice a missing entry, nor a name paired with the wrong member.
    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(
            engine::field("imgGameScene", &LevelPanel::imgGameScene),
            engine::field("imgGamePlay", &LevelPanel::imgGamePlay), engine::field("btnMap0", &LevelPanel::btnMap0),
            engine::field("btnMap1", &LevelPanel::btnMap1), engine::field("btnMap2", &LevelPanel::btnMap2),
            engine::field("btnMap3", &LevelPanel::btnMap3), engine::field("btnMapLocekd0", &LevelPanel::btnMapLocekd0),
            engine::field("btnMapLocekd1", &LevelPanel::btnMapLocekd1),
            engine::field("btnMapLocekd2", &LevelPanel::btnMapLocekd2),
            engine::field("btnMapLocekd3", &LevelPanel::btnMapLocekd3),
            engine::field("txtMapName0", &LevelPanel::txtMapName0),
            engine::field("txtMapName1", &LevelPanel::txtMapName1),
            engine::field("txtMapName2", &LevelPanel::txtMapName2),
            engine::field("txtMapName3", &LevelPanel::txtMapName3),
            engine::field("txtMapPrice0", &LevelPanel::txtMapPrice0),
            engine::field("txtMapPrice1", &LevelPanel::txtMapPrice1),
            engine::field("txtMapPrice2", &LevelPanel::txtMapPrice2),
            engine::field("txtMapPrice3", &LevelPanel::txtMapPrice3),
            engine::field("imgCurrentMapBG", &LevelPanel::imgCurrentMapBG),
            engine::field("btnSceneNext", &LevelPanel::btnSceneNext),
            engine::field("imgCurrentMap", &LevelPanel::imgCurrentMap),
            engine::field("txtCurrentMapName", &LevelPanel::txtCurrentMapName),
            engine::field("btnMode0", &LevelPanel::btnMode0), engine::field("btnMode1", &LevelPanel::btnMode1),
            engine::field("btnMode2", &LevelPanel::btnMode2), engine::field("btnMode3", &LevelPanel::btnMode3),
            engine::field("btnMode4", &LevelPanel::btnMode4), engine::field("btnMode5", &LevelPanel::btnMode5),
            engine::field("imgCurrentModeBG", &LevelPanel::imgCurrentModeBG),
            engine::field("txtLevelDes", &LevelPanel::txtLevelDes),
            engine::field("imgGameLevel", &LevelPanel::imgGameLevel),
            engine::field("btnLevels", &LevelPanel::btnLevels), engine::field("txtLevels", &LevelPanel::txtLevels),
            engine::field("imgLockeds", &LevelPanel::imgLockeds),
            engine::field("imgCurrentLevel", &LevelPanel::imgCurrentLevel),
            engine::field("btnLevelPre", &LevelPanel::btnLevelPre),
            engine::field("btnLevelNext", &LevelPanel::btnLevelNext),
            engine::field("imgGameTeam", &LevelPanel::imgGameTeam),
            engine::field("txtTeamEnemyNum", &LevelPanel::txtTeamEnemyNum),
            engine::field("txtTeamTime", &LevelPanel::txtTeamTime),
            engine::field("txtTeamDes", &LevelPanel::txtTeamDes),
            engine::field("btnSubEnemyNum", &LevelPanel::btnSubEnemyNum),
            engine::field("btnAddEnemyNum", &LevelPanel::btnAddEnemyNum),
            engine::field("btnSubTime", &LevelPanel::btnSubTime), engine::field("btnAddTime", &LevelPanel::btnAddTime),
            engine::field("txtPlayerCoins", &LevelPanel::txtPlayerCoins),
            engine::field("txtPlayerMedikit", &LevelPanel::txtPlayerMedikit),
            engine::field("txtPlayerGrenade", &LevelPanel::txtPlayerGrenade), engine::field("load", &LevelPanel::load),
            engine::field("btnPlay", &LevelPanel::btnPlay), engine::field("btnBack", &LevelPanel::btnBack),
            engine::field("btnWeapon", &LevelPanel::btnWeapon), engine::field("btnSet", &LevelPanel::btnSet),
            engine::field("btnShop", &LevelPanel::btnShop),
            engine::field("btnGetFreeCoins", &LevelPanel::btnGetFreeCoins),
            engine::field("btnGetMedikit", &LevelPanel::btnGetMedikit),
            engine::field("btnGetGrenade", &LevelPanel::btnGetGrenade), engine::field("btnMore", &LevelPanel::btnMore),
            engine::field("btnRank", &LevelPanel::btnRank), engine::field("btnAchv", &LevelPanel::btnAchv),
            engine::field("btnGame1", &LevelPanel::btnGame1), engine::field("btnGame2", &LevelPanel::btnGame2),
            engine::field("btnFree", &LevelPanel::btnFree)));

    // The description of a mode on the mission page (Team shows its settings instead).
    static std::string_view ModeDescription(int mode);

    // Runs apart from Show: creation is the place for work done once, such as registering buttons,
    // and Show for what must be fresh at each opening.
    void OnCreate() override;
    // MenuPanel calls this after hiding itself and showing PopuPanel, so that panel has already
    // been shown when this one opens.
    void Show() override;

    void ChooseMap(int m);
    void BuyMap(int m);
    void ShowMissionPage();
    void ChooseMode(int k);
    // Takes the object instead of a number, unlike ChooseMap and ChooseMode, so the level has to
    // be worked out from the object passed in.
    void ChooseLevel(engine::Handle<engine::Object> go);
    // Pages count from 0 in `num`, so the first page is 0 and nothing comes before it.
    void NextPage();
    void PreviousPage();
    // The flag gives the direction, which lets one method serve both the button that adds and the
    // one that subtracts; ChangeTime has the same form.
    void ChangeEnemyNum(bool up);
    void ChangeTime(bool up);
    void OnBtnRankClick();
    // Shares its name with MenuPanel's handler but is the later step: that one opens this panel,
    // this one leaves it for the battle.
    void OnBtnPlayClick();

private:
    void ShowMapPage();
    void MoveMapFrame();
    void ShowModeInfo();
    void UpdateLevelGrid();
    void ShowTeamSettings();
    // Returns a copy of the handle and changes nothing in the panel. A handle can be empty, so
    // test the result before using it.
    ButtonRef MapButton(int m) const;
    void ShowMapPicture(int m);
    ButtonRef MapLockButton(int m) const;
};

}  // namespace tf
