/*
 * Runs the match of a battle scene from set-up to teardown. Start takes the mode and level number
 * from the selected map, builds that mode's controller, then has a layout activated and the
 * navigation and sun prepared before the controller places the player and loads the map. After
 * that the manager mostly forwards: Update, PlayDie and PlayingSpawn go straight to the
 * controller. The HUD reaches this object through GamePanel::match, which is set in Start and
 * cleared in OnDestroy.
 */
#include "core/GameMgr.h"

#include "core/AnnihilateControll.h"
#include "core/AshoreControll.h"
#include "core/BombModeControll.h"
#include "core/GameRoot.h"
#include "core/LifeTimeControll.h"
#include "core/Map.h"
#include "core/Player.h"
#include "core/RescueControll.h"
#include "core/TeamControll.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/HealthController.h"
#include "ui/PausePanel.h"
#include "ui/PlayControll.h"
#include "world/AudioSourceManager.h"
#include "world/DayNightCycle.h"

namespace tf {

// Kill breaks out of the switch and shares the last return with unknown modes, so a stored mode of
// 7 logs a warning and still gets an AnnihilateControll. Without the application root the result
// is null, which the callers below check for.
std::unique_ptr<GameControll> GameMgr::MakeControll(GameMode mode) {
    GameRoot* root = GameRoot::Instance.Get();
    if (!root) {
        engine::Log::Error("a battle needs the application root and its templates");
        return nullptr;
    }
    switch (mode) {
        case GameMode::Kill: break;
        case GameMode::Team: return std::make_unique<TeamControll>(root->PlayerTemplate, root->AIteam1, root->AIteam2);
        case GameMode::Bomb:
            return std::make_unique<BombModeControll>(root->PlayerTemplate, root->AIteam2, root->bombTemplate);
        case GameMode::Life: return std::make_unique<LifeTimeControll>(root->PlayerTemplate, root->AIteam2);
        case GameMode::Rescue:
            return std::make_unique<RescueControll>(root->PlayerTemplate, root->AIteam2, root->hostageObject);
        case GameMode::Ashore:
            return std::make_unique<AshoreControll>(root->PlayerTemplateJuji, root->tankTemplate, root->AIteam2);
        default:
            engine::Log::Warningf("mode {} has no controller in this build; the battle is played in Kill mode",
                                  static_cast<int>(mode));
            break;
    }
    return std::make_unique<AnnihilateControll>(root->PlayerTemplateJuji, root->AIteam2);
}

// Keep this list in step with the cases of MakeControll: a mode added only here would be offered
// but played as Kill.
bool GameMgr::HasControll(GameMode mode) {
    switch (mode) {
        case GameMode::Kill:
        case GameMode::Team:
        case GameMode::Bomb:
        case GameMode::Life:
        case GameMode::Rescue:
        case GameMode::Ashore: return true;
        default: return false;
    }
}

void GameMgr::Awake() { Instance = this; }

// Each pointer is cleared only while it still names this object, so a manager that has since taken
// its place is not unhooked.
void GameMgr::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    if (GamePanel::match == this) GamePanel::match = nullptr;
}

void GameMgr::Start() {
    // The time scale is global, so a value left by an earlier scene would otherwise carry over
    // into this battle.
    engine::Time::SetTimeScale(1);
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) {
        // The sound manager sits on the root object that survives scene loads, so its list can
        // still name sources of the last scene. It is emptied, and the button source is put back.
        sounds->audioSources.clear();
        sounds->AddSource(sounds->ButtonAudioSoure);
    }
    GamePanel::match = this;
    // With no map selected, the battle runs as Kill on level 1.
    gameMode =
        MapProxy::Instance && MapProxy::Instance->currentMap ? MapProxy::Instance->currentMap->Mode() : GameMode::Kill;
    gameControll = MakeControll(gameMode);
    if (!gameControll) return;
    gameControll->gameover = false;
    const int level =
        MapProxy::Instance && MapProxy::Instance->currentMap ? MapProxy::Instance->currentMap->CurrentLevel() : 1;
    // The layout has to be chosen before LoadPlayer and LoadMap, since the steps between read its
    // points and its hour.
    gameControll->currentLevel = Level::Choose(gameObject(), level);
    if (!gameControll->currentLevel) {
        engine::Log::Errorf("the battle scene \"{}\" has no level layout below its GameMgr",
                            engine::World::Current().activeScene().name);
        return;
    }
    // Points off the mesh are only logged; the battle starts all the same.
    CheckLayoutNavigation(*gameControll->currentLevel);
    // Soldiers walk only where the layout's points lead: no place they pick lies on a roof.
    engine::NavigationSystem::Of(world()).KeepReachableFrom(gameControll->currentLevel->PointPositions());
    StartDayAt(*gameControll->currentLevel);
    gameControll->LoadPlayer();
    gameControll->LoadMap();
}

void GameMgr::CheckLayoutNavigation(const Level& level) {
    const engine::NavMesh* mesh = engine::NavigationSystem::Of(world()).navMesh();
    if (!mesh) return;
    // Named as the scene file names the layout, like the errors of its load.
    std::string where = level.gameObject().name();
    // Walks up the parents, putting each name in front: a layout L1 below Levels below Match
    // becomes "Match/Levels/L1".
    for (const engine::Object* o = level.gameObject().parent(); o; o = o->parent()) where = o->name() + "/" + where;
    engine::LoadContext ctx;
    ctx.file = "scenes/" + world().activeScene().name + ".json";
    // CheckNavigation adds the list name and index behind this entry, so each error leads to one
    // point of one layout.
    ctx.fieldPath = {where + " Level"};
    if (!level.CheckNavigation(*mesh, ctx))
        for (const auto& e : ctx.errors) engine::Log::Error(e);
}

void GameMgr::StartDayAt(const Level& level) {
    // Hour 0 counts as a set hour; only negative values leave the sun alone.
    if (level.dayHour < 0) return;
    if (DayNightCycle* cycle = DayNightCycle::OnSun(world())) cycle->SetTimeOfDay(level.dayHour);
}

void GameMgr::Update() {
    if (gameControll) gameControll->GameUpdate();
}

// Hides the touch controls and the HUD without changing the time scale; ResumeGame shows both
// again.
void GameMgr::GamePause() {
    if (PlayControll* controls = PlayControll::Instance.Get()) controls->gameObject().SetActive(false);
    if (GamePanel* hud = GamePanel::Instance.Get()) hud->Hide();
}

// False tells the caller that there was no panel to show.
bool GameMgr::ShowPausePanel() {
    PausePanel* panel = PausePanel::Instance.Get();
    if (!panel) return false;
    panel->Show();
    return true;
}

// Does nothing in the menu scene, where no battle is there to resume.
void GameMgr::ResumeGame() {
    if (engine::World::Current().activeScene().name == "Menu") return;
    engine::Time::SetTimeScale(1);
    if (PlayControll* controls = PlayControll::Instance.Get()) controls->gameObject().SetActive(true);
    if (GamePanel* hud = GamePanel::Instance.Get()) hud->Show();
}

void GameMgr::PlayDie() {
    if (gameControll) gameControll->PlayDie();
}

void GameMgr::PlayerUesMedikit() {
    // When the store gives no medikit, neither health nor HUD changes.
    if (!PlayerProxy::Instance || !PlayerProxy::Instance->GetOneMedikit()) return;
    HealthController* health = healthController.Get();
    if (health) health->CurrentHP = health->maxHP;
    if (GamePanel* hud = GamePanel::Instance.Get()) {
        // Health was just set to its maximum, so the bar fills to 1; the test on maxHP keeps a
        // zero from being divided by.
        if (hud->imgHp && health && health->maxHP > 0) hud->imgHp->fillAmount = health->CurrentHP / health->maxHP;
        if (hud->txtMedikit) hud->txtMedikit->text = std::to_string(PlayerProxy::Instance->Medikit());
        hud->HPBar(false);
    }
}

void GameMgr::PlayingSpawn() {
    if (gameControll) gameControll->PlayingSpawn();
}

// The object is destroyed, not merely hidden, so callers must not count on showing it again.
void GameMgr::HideSceneObject(engine::Object& go) { engine::World::Current().Destroy(go); }

void GameMgr::HideSceneObject(engine::Object& go, float time) { engine::World::Current().Destroy(go, time); }

}  // namespace tf
