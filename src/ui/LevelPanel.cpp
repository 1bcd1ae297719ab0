/*
 * Runs the menu screen where the player picks a map, then a mode and a level or team settings, and
 * starts the battle. OnCreate wires the buttons; Show fills in the map page, and ShowMissionPage
 * swaps to the second page, where ShowModeInfo chooses between the level grid and the team
 * settings. The choice itself lives outside the panel, in MapProxy's currentMap, the map's mode
 * and level and GameRoot's team values; handlers change that state and redraw from it. The panel
 * keeps the page size, length, and the level page on view, num, counted from 0.
 */
#include "ui/LevelPanel.h"

#include "core/GameRoot.h"
#include "core/Map.h"
#include "core/Player.h"
#include "engine/core/World.h"
#include "services/GameManager.h"
#include "ui/MenuPanel.h"
#include "ui/MenuWidgets.h"
#include "ui/SetPanel.h"
#include "ui/SharePanel.h"
#include "ui/ShopPanel.h"
#include "ui/SoundToggles.h"
#include "ui/WeaponPanel.h"

#include <array>
#include <string>

namespace tf {

namespace {

// Null before there is a proxy or while no map is chosen, so callers test the result.
Map* CurrentMap() { return MapProxy::Instance ? MapProxy::Instance->currentMap : nullptr; }

Map* MapAt(int m) {
    MapProxy* maps = MapProxy::Instance;
    // An index outside the list gives null, which lets the four buttons exist with fewer maps.
    if (!maps || m < 0 || m >= static_cast<int>(maps->MapList.size())) return nullptr;
    return maps->MapList[static_cast<std::size_t>(m)].get();
}

// The highest level reached in the map's current mode (Team keeps none: 1).
int MaxLevelOfMode(const Map& map) {
    switch (map.Mode()) {
        case GameMode::Kill: return map.MaxKillLevel();
        case GameMode::Bomb: return map.MaxBombLevel();
        case GameMode::Life: return map.MaxLifeLevel();
        case GameMode::Rescue: return map.MaxRescueLevel();
        case GameMode::Ashore: return map.MaxAshoreLevel();
        case GameMode::Team: break;
    }
    return 1;
}

// Null outside the list, so the level labels, buttons and locks may differ in number; an entry
// inside it may still be an empty handle.
template <typename T>
const engine::Handle<T>* At(const std::vector<engine::Handle<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

// Gives empty text for Team, which writes its own line in ShowTeamSettings, and for a number that
// names no mode.
std::string_view LevelPanel::ModeDescription(int mode) {
    switch (static_cast<GameMode>(mode)) {
        case GameMode::Kill: return "Destroy all enemies";
        case GameMode::Bomb: return "Dismantle the bomb and destroy all enemies";
        case GameMode::Life: return "Live to the end";
        case GameMode::Rescue: return "Save hostages and destroy all enemies";
        case GameMode::Ashore: return "Destroy all enemies";
        case GameMode::Team: break;
    }
    return "";
}

LevelPanel::ButtonRef LevelPanel::MapButton(int m) const {
    const std::array<const ButtonRef*, 4> buttons{&btnMap0, &btnMap1, &btnMap2, &btnMap3};
    return m >= 0 && m < 4 ? *buttons[static_cast<std::size_t>(m)] : ButtonRef();
}

LevelPanel::ButtonRef LevelPanel::MapLockButton(int m) const {
    const std::array<const ButtonRef*, 4> buttons{&btnMapLocekd0, &btnMapLocekd1, &btnMapLocekd2, &btnMapLocekd3};
    return m >= 0 && m < 4 ? *buttons[static_cast<std::size_t>(m)] : ButtonRef();
}

void LevelPanel::OnCreate() {
    PanelBase::OnCreate();
    // The number of level labels sets the page size. It is taken here, before a page is drawn,
    // because the page sums divide by it.
    length = static_cast<int>(txtLevels.size());
    const RegisterNum chooseMap = [this](int m) {
        PlayClick();
        ChooseMap(m);
    };
    const RegisterNum buyMap = [this](int m) {
        PlayClick();
        BuyMap(m);
    };
    for (int m = 0; m < 4; ++m) {
        RegisterBtn(MapButton(m), chooseMap, m);
        RegisterBtn(MapLockButton(m), buyMap, m);
    }
    RegisterBtn(btnSceneNext, RegisterNull([this] {
                    PlayClick();
                    ShowMissionPage();
                }));
    const RegisterNum chooseMode = [this](int k) {
        PlayClick();
        ChooseMode(k);
    };
    const std::array<const ButtonRef*, 6> modes{&btnMode0, &btnMode1, &btnMode2, &btnMode3, &btnMode4, &btnMode5};
    for (int k = 0; k < 6; ++k) RegisterBtn(*modes[static_cast<std::size_t>(k)], chooseMode, k);
    const RegisterGameObj chooseLevel = [this](engine::Handle<engine::Object> go) {
        PlayClick();
        ChooseLevel(go);
    };
    // A level button hands over its own object instead of a number, as the level it stands for
    // changes with the page; ChooseLevel works the number out at the click.
    for (const ButtonRef& b : btnLevels)
        if (b) RegisterBtn(b, chooseLevel, engine::Handle<engine::Object>(&b->gameObject()));
    RegisterBtn(btnLevelNext, RegisterNull([this] {
                    PlayClick();
                    NextPage();
                }));
    RegisterBtn(btnLevelPre, RegisterNull([this] {
                    PlayClick();
                    PreviousPage();
                }));
    RegisterBtn(btnAddEnemyNum, RegisterBool([this](bool up) { ChangeEnemyNum(up); }), true);
    RegisterBtn(btnSubEnemyNum, RegisterBool([this](bool up) { ChangeEnemyNum(up); }), false);
    RegisterBtn(btnAddTime, RegisterBool([this](bool up) { ChangeTime(up); }), true);
    RegisterBtn(btnSubTime, RegisterBool([this](bool up) { ChangeTime(up); }), false);
    RegisterBtn(btnPlay, RegisterNull([this] { OnBtnPlayClick(); }));
    RegisterBtn(btnBack, RegisterNull([this] {
                    PlayClick();
                    Hide();
                    if (MenuPanel* menu = MenuPanel::Instance.Get()) menu->Show();
                }));
    RegisterBtn(btnWeapon, RegisterNull([this] {
                    PlayClick();
                    Hide();
                    if (WeaponPanel* weapons = WeaponPanel::Instance.Get()) weapons->Show();
                }));
    RegisterBtn(btnSet, RegisterNull([] {
                    PlayClick();
                    if (SetPanel* set = SetPanel::Instance.Get()) set->Show();
                }));
    RegisterBtn(btnMore, RegisterNull([] {
                    PlayClick();
                    if (SharePanel* share = SharePanel::Instance.Get()) share->Show(1);
                }));
    RegisterBtn(btnRank, RegisterNull([this] {
                    PlayClick();
                    OnBtnRankClick();
                }));
    RegisterSharedMenuButtons();
}

// Refills names, prices and locks at every opening, so changes made while the panel was away show
// up. It ends on the map page whichever page was last open.
void LevelPanel::Show() {
    PanelBase::Show();
    const std::array<const TextRef*, 4> names{&txtMapName0, &txtMapName1, &txtMapName2, &txtMapName3};
    const std::array<const TextRef*, 4> prices{&txtMapPrice0, &txtMapPrice1, &txtMapPrice2, &txtMapPrice3};
    for (int m = 0; m < 4; ++m) {
        const Map* map = MapAt(m);
        if (!map) continue;
        SetLabel(*names[static_cast<std::size_t>(m)], map->MapName());
        SetLabel(*prices[static_cast<std::size_t>(m)], std::to_string(map->Price()));
        SetShown(MapLockButton(m), map->Locked());
        ShowMapPicture(m);
    }
    ShowWallet(txtPlayerCoins, txtPlayerMedikit, txtPlayerGrenade);
    ShowMapPage();
}

void LevelPanel::ShowMapPicture(int m) {
    // A map button shows its map's picture where the game has one, its drawn globe otherwise.
    const GameRoot* root = GameRoot::Instance.Get();
    const ButtonRef button = MapButton(m);
    if (!root || !button || m >= static_cast<int>(root->mapSprites.size())) return;
    const auto& sprite = root->mapSprites[static_cast<std::size_t>(m)];
    engine::Object* picture = sprite ? button->gameObject().FindChild("Picture") : nullptr;
    if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

void LevelPanel::ShowMapPage() {
    SetShown(imgGamePlay, false);
    SetShown(imgGameScene, true);
    MoveMapFrame();
}

void LevelPanel::MoveMapFrame() {
    // The frame is placed by the map's Id while ChooseMap works by position in MapList, so the two
    // have to agree for the frame to land on the pressed button.
    if (const Map* map = CurrentMap()) MoveOnto(imgCurrentMapBG, MapButton(map->Id()));
}

void LevelPanel::ChooseMap(int m) {
    Map* map = MapAt(m);
    if (!map) return;
    MapProxy::Instance->currentMap = map;
    MoveMapFrame();
}

void LevelPanel::BuyMap(int m) {
    Map* map = MapAt(m);
    PlayerProxy* player = PlayerProxy::Instance;
    if (!map || !player) return;
    // A false result ends the purchase before the lock or the current map is touched, and sends
    // the player to the shop.
    if (!player->GetCoins(map->Price())) {
        Toast("There's not enough coins");
        if (ShopPanel* shop = ShopPanel::Instance.Get()) shop->Show(0);
        return;
    }
    MapProxy::Instance->currentMap = map;
    map->Locked(false);
    SetLabel(txtPlayerCoins, std::to_string(player->Coins()));
    SetShown(MapLockButton(m), false);
    Toast("The map has been unlocked");
}

void LevelPanel::ShowMissionPage() {
    SetShown(imgGameScene, false);
    SetShown(imgGamePlay, true);
    const Map* map = CurrentMap();
    if (!map) return;
    GameRoot* root = GameRoot::Instance.Get();
    if (imgCurrentMap && root && map->Id() >= 0 && map->Id() < static_cast<int>(root->mapSprites.size())) {
        imgCurrentMap->sprite = root->mapSprites[static_cast<std::size_t>(map->Id())];
        // Without a picture the image would draw a plain white box.
        imgCurrentMap->SetEnabled(imgCurrentMap->sprite != nullptr);
    }
    SetLabel(txtCurrentMapName, map->MapName());
    // Opens the page that holds the current level: with 10 to a page, level 10 gives 9 / 10 = 0
    // and level 11 gives 10 / 10 = 1. The test keeps an empty grid from dividing by zero.
    if (length > 0) num = (map->CurrentLevel() - 1) / length;
    ShowModeInfo();
}

void LevelPanel::ChooseMode(int k) {
    Map* map = CurrentMap();
    if (!map) return;
    map->SetGameMode(k);
    ShowModeInfo();
}

void LevelPanel::ShowModeInfo() {
    // Both parts are hidden first and the branch taken below shows its own one again, so the two
    // are never on view together.
    SetShown(imgGameTeam, false);
    SetShown(imgGameLevel, false);
    const Map* map = CurrentMap();
    if (!map) return;
    const std::array<const ButtonRef*, 6> modes{&btnMode0, &btnMode1, &btnMode2, &btnMode3, &btnMode4, &btnMode5};
    const int k = static_cast<int>(map->Mode());
    if (k >= 0 && k < 6) MoveOnto(imgCurrentModeBG, *modes[static_cast<std::size_t>(k)]);
    if (map->Mode() == GameMode::Team) {
        ShowTeamSettings();
        return;
    }
    SetLabel(txtLevelDes, std::string(ModeDescription(k)));
    UpdateLevelGrid();
}

void LevelPanel::UpdateLevelGrid() {
    SetShown(imgGameLevel, true);
    const Map* map = CurrentMap();
    const int n = length;
    if (!map || n <= 0) return;
    const int p = num;
    const int M = MaxLevelOfMode(*map);
    // t is the place of level M on its own page, from 1 to n: with n 10, M 23 gives 3 and M 20
    // gives 10, not 0.
    const int t = M % n == 0 ? n : M % n;
    const int L = map->CurrentLevel();
    // Levels count from 1 and pages from 0, hence the L - 1: with n 10, level 20 lies on page 1 at
    // place 10.
    const int c = (L - 1) / n;
    const int q = (L - 1) % n + 1;
    for (int i = 0; i < n; ++i) {
        // On page 1 with n 10 the third label, i 2, reads 10 + 2 + 1 = 13.
        if (const TextRef* label = At(txtLevels, i)) SetLabel(*label, std::to_string(p * n + i + 1));
        const bool open = p < c || (p == c && i < t);
        if (const ButtonRef* button = At(btnLevels, i)) SetInteractable(*button, open);
        if (const ImageRef* lock = At(imgLockeds, i)) SetShown(*lock, !open);
    }
    SetShown(imgCurrentLevel, p == c);
    if (const ButtonRef* chosen = At(btnLevels, q - 1)) MoveOnto(imgCurrentLevel, *chosen);
}

void LevelPanel::NextPage() {
    num += 1;
    UpdateLevelGrid();
}

// Stepping back from page 0 makes num -1 for a moment; it is put back to 0 and the grid, still
// showing page 0, isn't redrawn.
void LevelPanel::PreviousPage() {
    num -= 1;
    if (num >= 0)
        UpdateLevelGrid();
    else
        num = 0;
}

void LevelPanel::ChooseLevel(engine::Handle<engine::Object> go) {
    Map* map = CurrentMap();
    if (!map || !go) return;
    for (int i = 1; i <= length && i <= static_cast<int>(btnLevels.size()); ++i) {
        const ButtonRef& b = btnLevels[static_cast<std::size_t>(i - 1)];
        if (!b || &b->gameObject() != go.Get()) continue;
        // The third button on page 1 with 10 to a page gives 3 + 10 = 13, matching the label from
        // UpdateLevelGrid.
        map->CurrentLevel(i + num * length);
        // The frame shows the choice also on a page where it was hidden.
        SetShown(imgCurrentLevel, true);
        if (imgCurrentLevel) imgCurrentLevel->transform().SetPosition(go->transform().position());
        return;
    }
}

void LevelPanel::ShowTeamSettings() {
    SetShown(imgGameTeam, true);
    SetLabel(txtTeamEnemyNum, std::to_string(GameRoot::teamEnemyNum));
    SetLabel(txtTeamTime, std::to_string(GameRoot::teamTime) + "s");
    SetLabel(txtTeamDes, "Destroy " + std::to_string(GameRoot::teamEnemyNum) + " enemies in " +
                             std::to_string(GameRoot::teamTime) + " sec");
}

void LevelPanel::ChangeEnemyNum(bool up) {
    if (up) {
        GameRoot::teamEnemyNum += 1;
    } else {
        GameRoot::teamEnemyNum -= 1;
        // The count stops at 10: from 10 a step down gives 9, which is raised to 10 again.
        if (GameRoot::teamEnemyNum <= 9) GameRoot::teamEnemyNum = 10;
    }
    ShowTeamSettings();
}

void LevelPanel::ChangeTime(bool up) {
    if (up) {
        GameRoot::teamTime += 5;
    } else {
        GameRoot::teamTime -= 5;
        // The time stops at 60: from 60 a step down gives 55, which goes back to 60.
        if (GameRoot::teamTime < 60) GameRoot::teamTime = 60;
    }
    ShowTeamSettings();
}

void LevelPanel::OnBtnRankClick() {
    const Map* map = CurrentMap();
    if (!map) return;
    const int id = map->Id();
    // The value passed is the highest level reached in the current mode, not the level chosen;
    // Team keeps none, so it asks for nothing.
    switch (map->Mode()) {
        case GameMode::Kill: GameManager::ShowLeaderboardsRequested(map->MaxKillLevel(), id + 1); break;
        case GameMode::Bomb: GameManager::ShowLeaderboardsRequested(map->MaxBombLevel(), id + 2); break;
        case GameMode::Life: GameManager::ShowLeaderboardsRequested(map->MaxLifeLevel(), id + 3); break;
        case GameMode::Rescue: GameManager::ShowLeaderboardsRequested(map->MaxRescueLevel(), id + 4); break;
        case GameMode::Ashore: GameManager::ShowLeaderboardsRequested(map->MaxAshoreLevel(), id + 1); break;
        case GameMode::Team: break;
    }
}

void LevelPanel::OnBtnPlayClick() {
    PlayClick();
    const Map* map = CurrentMap();
    if (!map) return;
    // The callback keeps a handle and a copy of the scene name instead of the raw panel, so it may
    // run after the panel is gone: the hide and the loading picture are then skipped and the scene
    // still loads.
    engine::Handle<LevelPanel> self(this);
    // The map's Id is also its scene's name: Id 2 loads scene "2".
    const std::string scene = std::to_string(map->Id());
    GameManager::LoadGame([self, scene] {
        if (self) {
            self->Hide();
            SetShown(self->load, true);
        }
        engine::World::Current().LoadScene(scene);
    });
}

}  // namespace tf
