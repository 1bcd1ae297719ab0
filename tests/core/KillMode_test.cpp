/*
 * Plays the kill mode from start to result: waves and refills, the clock, death and revive,
 * rewards, soldier tuning by level, and the weapons, grenades and medical kits the player brings.
 * Each test starts a battle at a level, acts through the fixture's helpers or the game's own
 * singletons, runs frames where time matters, and reads the match, the HUD, the result panel and
 * the stored rows. Most battles make the player invulnerable so that enemy fire can't end them
 * early; tests of death leave that out. Sixty frames are one second, and 150 frames let the result
 * come up.
 */
#include "core/AnnihilateControll.h"
#include "core/Data.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "engine/core/Log.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "platform/soldier/SoldierGun.h"
#include "platform/soldier/SoldierHitBox.h"
#include "platform/soldier/SoldierRagdoll.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "services/GameInterface.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"
#include "ui/OverPanel.h"
#include "ui/PlayControll.h"
#include "ui/TouchRotate.h"

namespace tf::testing {
namespace {

// Takes the label as a pointer to member, so the panel is looked up at the time of the call and
// not when the test names the label.
std::string HudText(engine::Handle<engine::Text> GamePanel::*label) { return ((*GamePanel::Instance).*label)->text; }

// Counts entries whose whole message equals the line; a longer message containing it doesn't
// count.
int LogCount(const engine::LogCapture& log, std::string_view line) {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.message == line ? 1 : 0;
    return n;
}

}  // namespace

class KillModeTest : public BattleFixture {
protected:
    // Throws std::bad_cast if the running match isn't the kill mode's controller.
    AnnihilateControll& kill() { return dynamic_cast<AnnihilateControll&>(match()); }
    // Throws when the row is absent or isn't a number, which fails the test.
    int StoredInt(const std::string& key) { return std::stoi(StoredRows().at(key)); }
    // A soldier hunts once its enemy is the player's transform; before that it may be alive and
    // waiting.
    bool Hunting(const SoldierBrain& b) { return b.enemy() == &playerTransform(); }
};

TEST_F(KillModeTest, LevelOneIsOneWaveOfThreeAndTheThirdKillWinsAndPaysOnce) {
    const int coins = PlayerProxy::Instance->Coins();
    StartBattle(1);
    Invulnerable();
    EXPECT_EQ(match().enemyNum, 3);
    ASSERT_EQ(Enemies().size(), 3u);
    EXPECT_EQ(match().currentLiveEnemy, 3);
    EXPECT_EQ(match().fristBaseScriptsList.size(), 3u);
    EXPECT_EQ(HudText(&GamePanel::txtKilled), "0/3");

    // Enemies() is asked anew for each kill because it gives only the living, so index 0 is
    // another soldier every time.
    Kill(*Enemies()[0]);
    EXPECT_EQ(HudText(&GamePanel::txtKilled), "1/3");
    // The second kill is a plain shot with far more damage than a soldier has hit points. Two of
    // three dead must not end the match.
    Shoot(*Enemies()[0], 1e6f);
    EXPECT_FALSE(match().gameover);
    Kill(*Enemies()[0]);
    EXPECT_TRUE(match().isWin);
    EXPECT_TRUE(match().gameover);
    Frames(150);  // the advertisement step ends at the latest after its time-out

    const OverPanel& panel = *OverPanel::Instance;
    EXPECT_TRUE(panel.UIRoot->activeSelf());
    EXPECT_EQ(panel.txtTitle->text, "YOU WIN");
    EXPECT_EQ(panel.txtKilledCoins->text, "75");
    EXPECT_TRUE(panel.btnNext->interactable);
    EXPECT_FALSE(PlayControll::Instance->gameObject().activeSelf());
    // 3 kills at 25 coins make 75. The profile, the stored row and the panel must agree, and the
    // level moves from 1 to 2 both in memory and in storage.
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + 75);
    EXPECT_EQ(StoredInt("CONST_COINS"), coins + 75);
    EXPECT_EQ(MapProxy::Instance->currentMap->CurrentLevel(), 2);
    EXPECT_EQ(StoredInt("CONST_KILLMAXLEVEL0"), 2);
}

TEST_F(KillModeTest, SoldiersAreMadeLiveFromCopiesReadiedAsTheBattleStartsAndComeWhole) {
    StartBattle(10);
    CopyReserve& reserve = match().soldierReserve;
    const auto& templates = match().ai2;
    ASSERT_FALSE(templates.empty());
    int ready = 0;
    // Counts the copies still waiting, over all templates.
    for (const auto& proto : templates) ready += reserve.Ready(*proto);
    const auto wave = Enemies();
    // The first wave must have come out of the reserve: copies waiting plus soldiers standing
    // equal the number readied per template times the templates. A soldier copied on the spot
    // would make the sum too large.
    ASSERT_FALSE(wave.empty());
    EXPECT_EQ(ready + static_cast<int>(wave.size()),
              GameControll::kReservedSoldiers * static_cast<int>(templates.size()));

    // One from the reserve and one copied on the spot once the template's copies ran out: alike,
    // alive, standing with the ragdoll off, where they were put.
    const engine::Object& proto = *templates.front();
    ASSERT_FALSE(match().currentLevel->spawnEnemyPoint.empty());
    const engine::Vector3 at = match().currentLevel->spawnEnemyPoint.front()->position();
    engine::Object& reserved = reserve.Instantiate(proto, at, engine::Quaternion(1, 0, 0, 0));
    // Emptying the reserve forces the next Instantiate to copy from the template. The soldier
    // already handed out isn't touched and is still checked below.
    reserve.Clear();
    engine::Object& copied = reserve.Instantiate(proto, at, engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(reserve.Ready(proto), 0);
    for (engine::Object* soldier : {&reserved, &copied}) {
        EXPECT_TRUE(soldier->activeInHierarchy());
        EXPECT_LT(engine::Distance(soldier->transform().position(), at), 0.5f);  // set on the ground
        auto* brain = soldier->GetComponent<SoldierBrain>();
        ASSERT_NE(brain, nullptr);
        EXPECT_TRUE(brain->health().alive());
        EXPECT_EQ(brain->health().hitPoints, proto.GetComponent<SoldierHealth>()->hitPoints);
        auto* ragdoll = soldier->GetComponent<SoldierRagdoll>();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_FALSE(ragdoll->falling());
        EXPECT_FALSE(ragdoll->parts().empty());
        // A standing soldier's ragdoll parts are all switched off; they are there but must not act
        // until it falls.
        for (const auto& part : ragdoll->parts()) EXPECT_FALSE(part->enabled());
        // Compares the number of components with the copied soldier's, so a reserved one that lost
        // or gained a part shows up.
        EXPECT_EQ(soldier->GetComponentsInChildren<engine::Component>(true).size(),
                  copied.GetComponentsInChildren<engine::Component>(true).size());
    }
    EXPECT_NEAR(engine::Distance(reserved.transform().position(), copied.transform().position()), 0, 1e-4);
}

TEST_F(KillModeTest, AnEndedMatchIgnoresFurtherEndsUntilARevive) {
    // Set up before the battle so that it sees every line logged from the start.
    engine::LogCapture log;
    StartBattle(1);
    Invulnerable();
    const int coins = PlayerProxy::Instance->Coins();
    KillAll();
    Frames(150);
    ASSERT_TRUE(match().gameover);
    // The player's death and the clock after the win change nothing of the result.
    playerHealth().CurrentHP = 1;
    playerHealth().maxHP = 100;
    playerHealth().BulletDamage(50, {0, 0, 1});
    // Puts the clock past its end, and the next line asks for the end directly. Along with the
    // deadly hit that makes three more reasons to end, and none may pay, log, play the sound or
    // raise the level again.
    match().minute = -1;
    match().GameOver();
    Frames(150);
    EXPECT_TRUE(match().isWin);
    EXPECT_EQ(LogCount(log, "WLT++GameOver"), 1);
    EXPECT_EQ(PlaysOf("GameOver"), 1);
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + 75);
    EXPECT_EQ(MapProxy::Instance->currentMap->CurrentLevel(), 2);

    // The revive opens the match again, so the next GameOver counts and the line is logged a
    // second time.
    match().ResPlayerByVideo();
    match().GameOver();
    EXPECT_EQ(LogCount(log, "WLT++GameOver"), 2);
}

TEST_F(KillModeTest, LevelFiveAnnouncesTheSecondWaveAndRefillsItWithThree) {
    StartBattle(5);
    Invulnerable();
    EXPECT_EQ(match().enemyNum, 7);
    ASSERT_EQ(Enemies().size(), 4u);
    KillAll();
    EXPECT_EQ(match().currentLiveEnemy, 0);
    // The index moves on with the last kill of the wave, before the banner has ended and before
    // the next soldiers exist.
    EXPECT_EQ(kill().enemyIndex, 2);
    ASSERT_TRUE(GamePanel::Instance->txtWave->gameObject().activeSelf());
    EXPECT_EQ(HudText(&GamePanel::txtWave), "WAVE 1");
    EXPECT_TRUE(Enemies().empty());
    Frames(150);  // the banner slides for two seconds, then calls for the refill
    const auto refill = Enemies();
    ASSERT_EQ(refill.size(), 3u);
    EXPECT_EQ(match().currentLiveEnemy, 3);
    for (SoldierBrain* b : refill) EXPECT_TRUE(Hunting(*b));
    // 4 + 3 make the 7 kills of the level, so this wave ends in a win and no further banner is
    // waited for.
    KillAll();
    EXPECT_TRUE(match().isWin);
    EXPECT_EQ(match().killedNum, 7);
}

TEST_F(KillModeTest, LevelTenComesInWavesOfFourAndARefillOnThreePointsBringsTwo) {
    StartBattle(10);
    Invulnerable();
    EXPECT_EQ(match().enemyNum, 12);
    EXPECT_EQ(Enemies().size(), 4u);
    KillAll();
    // Calls the refill directly instead of waiting for the banner to do it.
    kill().PlayingSpawn();
    EXPECT_EQ(Enemies().size(), 4u);
    // Has to happen before the next refill, which reads the points. Four kills still remain, but
    // three points bring only two soldiers: one point fewer than there are is used.
    match().currentLevel->spawnEnemyPoint.resize(3);
    KillAll();
    kill().PlayingSpawn();
    EXPECT_EQ(Enemies().size(), 2u);
    EXPECT_EQ(kill().enemyIndex, 3);
    // 8 of 12 are dead at this stage, so the match must still run.
    EXPECT_FALSE(match().gameover);
}

TEST_F(KillModeTest, TheSentryWakesAfterTwoSecondsAndAFirstHitTurnsTheWholeWave) {
    StartBattle(4);
    Invulnerable();
    const auto wave = Enemies();
    ASSERT_EQ(wave.size(), 4u);
    const int menuMusic = PlaysOf("BGM");  // the menu's own music, before the battle
    // After one second nobody hunts yet. The 66 frames further down make 126 in all, or 2.1
    // seconds, just past the two the sentry waits.
    Frames(60);
    int hunting = 0;
    for (SoldierBrain* b : wave) hunting += Hunting(*b) ? 1 : 0;
    EXPECT_EQ(hunting, 0);
    EXPECT_EQ(PlaysOf("BGM"), menuMusic);
    Frames(66);
    for (SoldierBrain* b : wave) hunting += Hunting(*b) ? 1 : 0;
    EXPECT_EQ(hunting, 1);

    // Picks a soldier that isn't the sentry, so that the hit alone explains the change in the
    // others.
    SoldierBrain* other = nullptr;
    for (SoldierBrain* b : wave)
        if (!Hunting(*b)) other = b;
    ASSERT_NE(other, nullptr);
    // One point of damage leaves the soldier alive. The hit still turns the whole wave, empties
    // the list of waiting soldiers and, by the end, has the battle music played once.
    Shoot(*other, 1);
    for (SoldierBrain* b : wave) EXPECT_TRUE(Hunting(*b));
    EXPECT_TRUE(match().fristBaseScriptsList.empty());
    EXPECT_EQ(PlaysOf("BGM"), menuMusic + 1);
}

TEST_F(KillModeTest, ClockCountsDownAndTheTickAfterZeroLosesWithoutAReviveOffer) {
    StartBattle(1);
    Invulnerable();
    Frames(60);
    // The clock starts at 02:00, so one second later it shows 01:59 while allSecond has counted 1
    // upwards.
    EXPECT_EQ(HudText(&GamePanel::txtTime), "01:59");
    EXPECT_EQ(match().allSecond, 1);
    // Sets 00:01 by hand instead of playing two minutes. The first second brings 00:00 with the
    // match still on, and the second one loses.
    match().minute = 0;
    match().second = 1;
    Frames(60);
    EXPECT_EQ(HudText(&GamePanel::txtTime), "00:00");
    EXPECT_FALSE(match().gameover);
    // Read before the result is shown, because a loss by time pays without waiting for an answer
    // from the player.
    const int coins = PlayerProxy::Instance->Coins();
    Frames(60);
    ASSERT_TRUE(match().gameover);
    EXPECT_FALSE(match().isWin);
    EXPECT_FALSE(TouchRotate::Instance->enabled());
    Frames(150);
    // A revive could not bring time back: the result stands and pays at once.
    const OverPanel& panel = *OverPanel::Instance;
    EXPECT_EQ(panel.txtTitle->text, "YOU LOSE");
    EXPECT_FALSE(panel.imgAdsContinue->gameObject().activeSelf());
    EXPECT_TRUE(panel.imgOver->gameObject().activeSelf());
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + match().rewardCoins);
}

TEST_F(KillModeTest, ARevivedPlayerFightsOnWithHealthControlsAndCountersBack) {
    StartBattle(2);
    Kill(*Enemies()[0]);
    // The player isn't made invulnerable here, and 1000 damage kills outright.
    playerHealth().BulletDamage(1000, {0, 0, 1});
    ASSERT_TRUE(match().gameover);
    Frames(150);
    const OverPanel& panel = *OverPanel::Instance;
    // After a death the offer comes first and the final panel stays hidden until it is answered.
    EXPECT_TRUE(panel.imgAdsContinue->gameObject().activeSelf());
    EXPECT_FALSE(panel.imgOver->gameObject().activeSelf());

    // A watched video in battle revives: no coins, health, controls and HUD back.
    const int coins = PlayerProxy::Instance->Coins();
    const int kills = match().killedNum, seconds = match().allSecond;
    // Called the way a watched video reports back. During a lost battle it revives in place of
    // paying, so the 5000 coins must not arrive.
    GameInterface::gameInterface->AddCoins(5000);
    EXPECT_FALSE(match().gameover);
    EXPECT_FLOAT_EQ(playerHealth().CurrentHP, playerHealth().maxHP);
    EXPECT_FLOAT_EQ(GamePanel::Instance->imgHp->fillAmount, 1);
    EXPECT_TRUE(TouchRotate::Instance->enabled());
    EXPECT_TRUE(PlayControll::Instance->gameObject().activeSelf());
    EXPECT_FALSE(panel.UIRoot->activeSelf());
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins);
    // The counters go on from where they stood; a reset would lose the kill made before the death.
    EXPECT_EQ(match().killedNum, kills);
    EXPECT_EQ(match().allSecond, seconds);
    // Set again for the two seconds that follow, as the living enemies could otherwise kill the
    // revived player and end the match.
    Invulnerable();
    Frames(120);
    EXPECT_FALSE(match().gameover);
    // The clock runs again after the revive.
    EXPECT_GT(match().allSecond, seconds);
}

TEST_F(KillModeTest, TheLastEnemiesDyingAfterThePlayerWinOnTheRevive) {
    StartBattle(1);
    // Kept in a list, so the last two can be named after the match is over.
    auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 3u);
    Kill(*enemies[0]);
    playerHealth().BulletDamage(1000, {0, 0, 1});
    ASSERT_TRUE(match().gameover);
    // The player's grenade takes the last two after the player has fallen.
    Kill(*enemies[1]);
    Kill(*enemies[2]);
    // Kills still count after the end, but they can't turn a loss into a win on their own.
    EXPECT_EQ(match().killedNum, 3);
    EXPECT_FALSE(match().isWin);
    Frames(150);
    EXPECT_EQ(OverPanel::Instance->txtTitle->text, "YOU LOSE");

    // All three kills are already in, so the revive ends the match at once, this time as a win,
    // and the level moves on to 2.
    GameInterface::gameInterface->AddCoins(5000);
    EXPECT_TRUE(match().gameover);
    EXPECT_TRUE(match().isWin);
    Frames(150);
    EXPECT_EQ(OverPanel::Instance->txtTitle->text, "YOU WIN");
    EXPECT_EQ(MapProxy::Instance->currentMap->CurrentLevel(), 2);
}

TEST_F(KillModeTest, DeathLosesAndTheRewardWaitsForTheDeclinedRevive) {
    StartBattle(2);
    Kill(*Enemies()[0]);
    GameMgr::Instance->healthController->BulletDamage(1000, {0, 0, 1});
    ASSERT_TRUE(match().gameover);
    EXPECT_FALSE(match().isWin);
    const int coins = PlayerProxy::Instance->Coins();
    Frames(150);
    // Nothing is paid while the offer stands, since a revive would carry the match on.
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins);
    // Declining settles the loss: one kill pays 25 coins. The level stays at 2, where the battle
    // began.
    OverPanel::Instance->OnBtnCancleClick();
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + 25);
    EXPECT_TRUE(OverPanel::Instance->imgOver->gameObject().activeSelf());
    EXPECT_FALSE(OverPanel::Instance->imgAdsContinue->gameObject().activeSelf());
    EXPECT_EQ(MapProxy::Instance->currentMap->CurrentLevel(), 2);
}

TEST_F(KillModeTest, ThePlayersBulletsInHeadsCountAndTheRewardAddsKillsAndHeads) {
    StartBattle(7);
    Invulnerable();
    SoldierHitBox* head = nullptr;
    // The search keeps the last hit box marked as a head; the ASSERT below catches a soldier that
    // has none.
    for (SoldierHitBox* box : Enemies()[0]->gameObject().GetComponentsInChildren<SoldierHitBox>())
        if (box->isHead) head = box;
    ASSERT_NE(head, nullptr);
    const engine::Vector3 from = playerTransform().position();
    for (int i = 0; i < 3; ++i) head->ApplyDamage(1, {0, 0, 1}, from, &playerTransform(), true, false);
    // Differs from the three hits above only in its last argument, and must not count as a head
    // shot.
    head->ApplyDamage(1, {0, 0, 1}, from, &playerTransform(), true, true);
    EXPECT_EQ(match().headShootNum, 3);
    EXPECT_EQ(PlaysOf("HeadShoot"), 3);
    // The kills and the win are set by hand and the result is asked for directly. 7 kills at 25
    // make 175, 3 heads at 50 make 150, together 325.
    match().killedNum = 7;
    match().isWin = true;
    match().ShowOver();
    EXPECT_EQ(match().rewardCoins, 325);
    EXPECT_EQ(OverPanel::Instance->txtHeadShootsCoins->text, "150");
    EXPECT_EQ(OverPanel::Instance->txtReward->text, "325");
}

// A controller of a later mode, for the spawning procedure only such modes use.
class ReinforcingControll final : public GameControll {
public:
    using GameControll::GameControll;
    // Hands the test's handler on to the base class's spawning procedure and returns the soldier
    // it made.
    SoldierBrain* Reinforce(OnAIDeth::Handler onDeath) { return SpawnReinforcement(onDeath); }
};

TEST_F(KillModeTest, AReinforcementComesForThePlayerAtOnceAndReportsItsDeath) {
    StartBattle(6);
    Invulnerable();
    // A second controller beside the running match. It needs the match's level and player target
    // before it can spawn, which the next two lines lend it.
    ReinforcingControll other(GameRoot::Instance->PlayerTemplateJuji, GameRoot::Instance->AIteam2);
    other.currentLevel = match().currentLevel;
    other.playerTargetScript = match().playerTargetScript;
    int deaths = 0;
    // The handler keeps a reference to deaths, which therefore has to outlive the soldier's death
    // below.
    SoldierBrain* soldier = other.Reinforce([&](bool isPlayerKilled, int team) {
        ++deaths;
        EXPECT_TRUE(isPlayerKilled);
        EXPECT_EQ(team, 2);
    });
    ASSERT_NE(soldier, nullptr);
    EXPECT_TRUE(Hunting(*soldier));
    // 150 is the tuning for level 6, so a reinforcement gets its level's values like the soldiers
    // of a wave.
    EXPECT_FLOAT_EQ(soldier->health().hitPoints, 150);
    // The 4 of the first wave and the reinforcement.
    EXPECT_EQ(Enemies().size(), 5u);
    Kill(*soldier);
    EXPECT_EQ(deaths, 1);
    // The death goes to the handler given above; the running match doesn't count it as a kill.
    EXPECT_EQ(match().killedNum, 0);
}

// With authored set, the numbers aren't read and the soldiers are compared with their own
// template.
struct GradeCase {
    int level;
    bool authored;
    float full, alerted, idle, hitPoints, damage, angle;
};

class DifficultyTest : public KillModeTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(DifficultyTest, SoldiersTakeTheTuningOfTheirLevel) {
    const GradeCase c = GetParam();
    StartBattle(c.level);
    ASSERT_FALSE(Enemies().empty());
    for (SoldierBrain* b : Enemies()) {
        if (c.authored) {
            // Levels 1 to 5 keep what the soldier's template says.
            engine::Object* proto = content->LoadTemplate(b->gameObject().name());
            ASSERT_NE(proto, nullptr) << b->gameObject().name();
            EXPECT_FLOAT_EQ(b->fullSpeed, proto->GetComponent<SoldierBrain>()->fullSpeed);
            EXPECT_FLOAT_EQ(b->health().hitPoints, proto->GetComponent<SoldierHealth>()->hitPoints);
            EXPECT_FLOAT_EQ(b->gun().damage, proto->GetComponent<SoldierGun>()->damage);
            continue;
        }
        EXPECT_FLOAT_EQ(b->fullSpeed, c.full);
        EXPECT_FLOAT_EQ(b->alertSpeed, c.alerted);
        EXPECT_FLOAT_EQ(b->idleSpeed, c.idle);
        EXPECT_FLOAT_EQ(b->health().hitPoints, c.hitPoints);
        EXPECT_FLOAT_EQ(b->gun().damage, c.damage);
        EXPECT_FLOAT_EQ(b->gun().maxFiringAngle, c.angle);
    }
}

// The levels lie at the edges where the tuning changes: 5 is the last with the template's values
// and 6 the first without. 6 and 15 share their speeds but differ in hit points, damage and angle.
INSTANTIATE_TEST_SUITE_P(Levels, DifficultyTest,
                         ::testing::Values(GradeCase{5, true, 0, 0, 0, 0, 0, 0},
                                           GradeCase{6, false, 3, 2, 1, 150, 7, 3},
                                           GradeCase{15, false, 3, 2, 1, 200, 8, 5},
                                           GradeCase{16, false, 4, 3, 2, 250, 9, 10},
                                           GradeCase{21, false, 5, 4, 3, 300, 10, 15}));

TEST_F(KillModeTest, DefaultWeaponsAlternateOverTheFirstTwoBattlesAndGrenadesFollowTheProfile) {
    // The profile is set before the battle because the grenades are handed out as it starts.
    PlayerProxy::Instance->Grenade(0);
    StartBattle(1);
    WeaponProxy& weapons = *WeaponProxy::Instance;
    ASSERT_EQ(weapons.equWeapons.size(), 2u);
    EXPECT_EQ(weapons.equWeapons[0]->WeaponName(), Data::DefaultWeapon1);
    EXPECT_EQ(weapons.equWeapons[1]->WeaponName(), Data::DefaultWeapon2);
    EXPECT_EQ(WeaponsManager::Instance->Grenade->magsRemaining, 0);
    EXPECT_EQ(WeaponsManager::Instance->Grenade->currentAmmo, 0);

    PlayerProxy::Instance->Grenade(4);
    StartBattle(1);
    // The second battle swaps the two weapons, and the third, below, swaps them back.
    EXPECT_EQ(weapons.equWeapons[0]->WeaponName(), Data::DefaultWeapon2);
    EXPECT_EQ(weapons.equWeapons[1]->WeaponName(), Data::DefaultWeapon1);
    // Four grenades in the profile leave 3 in reserve, and the HUD shows that same 3.
    EXPECT_EQ(WeaponsManager::Instance->Grenade->magsRemaining, 3);
    EXPECT_EQ(PlayControll::Instance->txtGrenade->text, "3");
    StartBattle(1);
    EXPECT_EQ(weapons.equWeapons[0]->WeaponName(), Data::DefaultWeapon1);
}

TEST_F(KillModeTest, AMedicalKitHealsFullyAndIsUsedEvenAtFullHealth) {
    StartBattle(1);
    const int kits = PlayerProxy::Instance->Medikit();
    ASSERT_GT(kits, 0);
    // Health is full here, yet the kit is used up.
    GameMgr::Instance->PlayerUesMedikit();
    EXPECT_EQ(PlayerProxy::Instance->Medikit(), kits - 1);
    playerHealth().CurrentHP = 20;
    GameMgr::Instance->PlayerUesMedikit();
    EXPECT_FLOAT_EQ(playerHealth().CurrentHP, playerHealth().maxHP);
    // Two kits are gone: the one spent at full health and the one that healed from 20.
    EXPECT_EQ(HudText(&GamePanel::txtMedikit), std::to_string(kits - 2));
}

}  // namespace tf::testing
