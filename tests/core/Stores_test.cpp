/*
 * Drives the settings, player, map and weapon stores through their proxy singletons and checks
 * both the value in memory and what reaches PlayerPrefs. Each test calls StartRoot, after which
 * the proxies are reached through Instance; anything meant to be read at startup is written to the
 * preferences beforehand. Restart ends the root, reopens the store on the same data and starts
 * again, so a value that survives it came from storage and not from memory. After a Restart the
 * tests fetch Instance anew instead of using earlier references.
 */
#include "core/Data.h"
#include "core/GameRoot.h"
#include "core/Player.h"
#include "core/Set.h"
#include "core/StoreAccess.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "support/GameFixture.h"

#include <sqlite3.h>

#include <limits>

namespace tf {
namespace {

using engine::io::PlayerPrefs;

class StoresTest : public testing::GameFixture {
protected:
    // Starts the application as the menu scene does.
    GameRoot& StartRoot() {
        // The map names are filled in while the object is still detached, before Adopt hands it to
        // the world. Their order fixes the map ids: MapList[2] is "Village Resistance" and has id
        // 2.
        auto o = world->CreateDetached("GameRoot");
        auto* root = o->AddComponent<GameRoot>();
        root->MapName = {"D-Day", "Deadly Beach", "Village Resistance", "Counterattack Base"};
        world->Adopt(std::move(o));
        return *root;
    }
    // Ends the run and starts a new one on the same data folder.
    GameRoot& Restart() {
        world->Destroy(GameRoot::Instance->gameObject());
        // The old root needs this frame to go away before StartRoot runs, because a root that
        // finds another one alive removes itself.
        Frames(1);
        ReopenStore();
        return StartRoot();
    }
    // Names in queue order, oldest first. Equip drops the front and appends at the back, so
    // equipping M4 on AK, ZB26 gives ZB26, M4.
    static std::vector<std::string> Queue() {
        std::vector<std::string> names;
        for (Weapon* w : WeaponProxy::Instance->equWeapons) names.push_back(w->WeaponName());
        return names;
    }
};

TEST_F(StoresTest, FreshInstallationDefaults) {
    StartRoot();
    auto& p = *PlayerProxy::Instance;
    EXPECT_EQ(p.Coins(), 3000);
    EXPECT_EQ(p.Medikit(), 5);
    EXPECT_EQ(p.Grenade(), 4);
    auto& s = *SetProxy::Instance;
    EXPECT_FALSE(s.MusicMute());
    EXPECT_FALSE(s.SoundMute());
    EXPECT_FLOAT_EQ(s.Sensitivity(), 0.08f);
    EXPECT_EQ(s.ShowRateNum(), 0);

    auto& maps = *MapProxy::Instance;
    ASSERT_EQ(maps.MapList.size(), 4u);
    EXPECT_EQ(maps.currentMap, maps.MapList[0].get());
    for (auto& m : maps.MapList) {
        EXPECT_FALSE(m->Locked());
        EXPECT_EQ(m->Mode(), GameMode::Ashore);
        EXPECT_EQ(m->CurrentLevel(), 1);
        EXPECT_EQ(m->Price(), 2500);
        EXPECT_EQ(m->PassTime(), 120);
    }
    EXPECT_EQ(maps.MapList[2]->MapName(), "Village Resistance");

    auto& weapons = *WeaponProxy::Instance;
    for (auto& w : weapons.weaponList) {
        const bool starter = w->WeaponName() == "ZB26" || w->WeaponName() == "AK";
        EXPECT_EQ(w->Locked(), !starter) << w->WeaponName();
        EXPECT_EQ(w->Equ(), starter) << w->WeaponName();
    }
    // The order matters as well as the content: the last weapon in the queue is also the current
    // one.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"AK", "ZB26"}));
    EXPECT_EQ(weapons.CurrentWeapon->WeaponName(), "ZB26");
    EXPECT_EQ(weapons.grenade->Damage(), 200);
    EXPECT_TRUE(weapons.grenade->Equ());

    // A first start writes exactly the unlocks and the starting weapons.
    const std::map<std::string, std::string> expected = {
        {"CONST_FIRST", "false"},         {"CONST_LOCKED0", "false"},         {"CONST_LOCKED1", "false"},
        {"CONST_LOCKED2", "false"},       {"CONST_LOCKED3", "false"},         {"CONST_WEAPON_EQUAK", "true"},
        {"CONST_WEAPON_EQUZB26", "true"}, {"CONST_WEAPON_LOCKEDAK", "false"}, {"CONST_WEAPON_LOCKEDZB26", "false"}};
    // The whole table is compared, so one extra write fails the test too. Defaults such as the
    // 3000 coins have no row until something changes them.
    EXPECT_EQ(StoredRows(), expected);
}

TEST_F(StoresTest, SpendingAndUsingAtTheLimits) {
    StartRoot();
    auto& p = *PlayerProxy::Instance;
    // GetCoins spends. One coin more than the balance is refused and takes nothing, while the
    // exact balance is accepted and leaves zero.
    EXPECT_FALSE(p.GetCoins(3001));
    EXPECT_EQ(p.Coins(), 3000);
    EXPECT_TRUE(p.GetCoins(3000));
    EXPECT_EQ(p.Coins(), 0);
    // The fallback of -1 tells a stored zero apart from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_COINS", -1), 0);
    // Sets the count directly to empty the stock. Using one then fails without going below zero;
    // adding 2 and using 1 leaves the 1 that is stored.
    p.player().Medikit(0);
    EXPECT_FALSE(p.GetOneMedikit());
    EXPECT_EQ(p.Medikit(), 0);
    p.AddMedikit(2);
    EXPECT_TRUE(p.GetOneMedikit());
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_MEDIKIT", -1), 1);
}

TEST_F(StoresTest, AddingSaturatesInsteadOfWrapping) {
    StartRoot();
    auto& p = *PlayerProxy::Instance;
    constexpr int kMax = std::numeric_limits<int>::max();
    // The balance is already 3000, so a plain sum would overflow int. The second addition starts
    // from the maximum itself.
    p.AddCoins(kMax);
    EXPECT_EQ(p.Coins(), kMax);
    p.AddCoins(5000);
    EXPECT_EQ(p.Coins(), kMax);
    p.AddGrenade(kMax);
    p.AddMedikit(kMax);
    EXPECT_EQ(p.Grenade(), kMax);
    EXPECT_EQ(p.Medikit(), kMax);
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_COINS", 0), kMax);
}

TEST_F(StoresTest, BoolKeysAreTrueOnlyForExactText) {
    // These are written before StartRoot so that the first read finds them. "True" with a capital
    // counts as false, and the int 3 is not converted to 3.0 but gives way to the default 0.08.
    PlayerPrefs::SetString("CONST_MUSIC", "True");
    PlayerPrefs::SetString("CONST_SOUND", "true");
    PlayerPrefs::SetInt("CONST_SENSITIVITY", 3);  // another kind reads as the default
    StartRoot();
    EXPECT_FALSE(SetProxy::Instance->MusicMute());
    EXPECT_TRUE(SetProxy::Instance->SoundMute());
    EXPECT_FLOAT_EQ(SetProxy::Instance->Sensitivity(), 0.08f);
}

// What another version or a hand edit may leave in the store: values clamped where they can be,
// defaults otherwise, and each such read logged with the key and what it held.
TEST_F(StoresTest, StoredValuesOutOfRangeOrOfTheWrongKindAreClampedOrResetWithALogLine) {
    // The rows go in through SQLite itself, as key, kind and value, because 5000000000 does not
    // fit the int that the stores work with.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(store->File().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "INSERT INTO prefs VALUES ('CONST_COINS', 'int', 5000000000),"
                           " ('CONST_MEDIKIT', 'string', 'lots'), ('CONST_GRENADE', 'int', -5000000000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // Capturing starts before the root does, so lines logged while the stores first read their
    // keys are included.
    engine::LogCapture log;
    StartRoot();
    EXPECT_EQ(PlayerProxy::Instance->Coins(), std::numeric_limits<int>::max());
    // Only the range of int is enforced here: a large negative count becomes the lowest int and is
    // not reset to zero or to the default.
    EXPECT_EQ(PlayerProxy::Instance->Grenade(), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerProxy::Instance->Medikit(), Data::PlayerMedikit);
    EXPECT_TRUE(log.ContainsSubstring("key \"CONST_COINS\" holds int 5000000000; read as 2147483647"));
    EXPECT_TRUE(log.ContainsSubstring("key \"CONST_MEDIKIT\" holds string \"lots\"; read as the default 5"));
}

TEST_F(StoresTest, TheLookSensitivityStaysWithinTheSlidersRangeAndIsANumber) {
    // Values that are not finite fall back to the default, while finite ones are clamped to the
    // range from 0 to kMaxSensitivity. The last case must stay last, since the setter checks after
    // the loop expect 0.1 to be the current value.
    const struct {
        float stored, read;
    } cases[] = {{std::numeric_limits<float>::quiet_NaN(), Data::Sensitivity},
                 {std::numeric_limits<float>::infinity(), Data::Sensitivity},
                 {5.0f, Set::kMaxSensitivity},
                 {-1.0f, 0.0f},
                 {0.1f, 0.1f}};
    StartRoot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetFloat(Set::CONST_SENSITIVITY, c.stored);
        // The value was written behind the running proxy, so a new start is needed to have it
        // read.
        Restart();
        EXPECT_FLOAT_EQ(SetProxy::Instance->Sensitivity(), c.read);
    }
    auto& s = *SetProxy::Instance;
    // The setter treats NaN differently from the read at startup: it keeps the present 0.1 and
    // does not go to the default. Too large a number is clamped before it is stored, so memory and
    // preferences agree.
    s.Sensitivity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s.Sensitivity(), 0.1f);
    s.Sensitivity(1.0f);
    EXPECT_FLOAT_EQ(s.Sensitivity(), Set::kMaxSensitivity);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Set::CONST_SENSITIVITY), Set::kMaxSensitivity);
}

TEST_F(StoresTest, SettingsWriteThroughAndSameValueWritesNothing) {
    StartRoot();
    auto& s = *SetProxy::Instance;
    // Music is not muted by default, so this changes nothing and must not create the key.
    s.MusicMute(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("CONST_MUSIC"));
    s.MusicMute(true);
    EXPECT_EQ(PlayerPrefs::GetString("CONST_MUSIC"), "true");
    // Sensitivity behaves differently from the mute switch: setting the 0.08 it already reads
    // still creates the key.
    s.Sensitivity(0.08f);
    EXPECT_TRUE(PlayerPrefs::HasKey("CONST_SENSITIVITY"));
    s.ShowRateNum(2);
    GameRoot& again = Restart();
    (void)again;
    EXPECT_TRUE(SetProxy::Instance->MusicMute());
    EXPECT_EQ(SetProxy::Instance->ShowRateNum(), 2);
}

TEST_F(StoresTest, QualityIsStoredByNameAppliedAtOnceAndUnknownNamesAreIgnored) {
    StartRoot();
    auto& s = *SetProxy::Instance;
    EXPECT_EQ(s.Quality(), "") << "no choice stored: the device's default applies";
    s.Quality("low");
    EXPECT_EQ(PlayerPrefs::GetString("CONST_QUALITY"), "low");
    EXPECT_EQ(engine::QualitySettings::level(), engine::QualityLevel::Low);
    EXPECT_FALSE(engine::QualitySettings::current().shadows);
    // An unknown name leaves both the choice in memory and the stored one at "low".
    s.Quality("ultra");
    EXPECT_EQ(s.Quality(), "low");
    EXPECT_EQ(PlayerPrefs::GetString("CONST_QUALITY"), "low");
    Restart();
    EXPECT_EQ(SetProxy::Instance->Quality(), "low");
    // The quality level is static and outlives the test, so it is set to High for the tests that
    // follow in the same process.
    engine::QualitySettings::SetLevel(engine::QualityLevel::High);
}

TEST_F(StoresTest, ModesAndLevels) {
    StartRoot();
    Map& m = *MapProxy::Instance->MapList[0];
    // Team mode has no levels to climb: setting level 7 is ignored and it goes on reading 1.
    m.SetGameMode(static_cast<int>(GameMode::Team));
    EXPECT_EQ(m.CurrentLevel(), 1);
    m.CurrentLevel(7);
    EXPECT_EQ(m.CurrentLevel(), 1);

    m.SetGameMode(static_cast<int>(GameMode::Kill));
    m.MaxKillLevel(5);
    m.CurrentLevel(3);
    EXPECT_EQ(m.CurrentLevel(), 3);
    EXPECT_EQ(m.MaxKillLevel(), 5);
    // Choosing a level above the highest reached raises that too, here from 5 to 6, and stores it
    // under a key ending in the map's index.
    m.CurrentLevel(6);
    EXPECT_EQ(m.MaxKillLevel(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("CONST_KILLMAXLEVEL0", 0), 6);
    // Levels are kept per mode. Bomb still reads 1, and going back to Kill finds its 6 again.
    m.SetGameMode(static_cast<int>(GameMode::Bomb));
    EXPECT_EQ(m.CurrentLevel(), 1);
    m.SetGameMode(static_cast<int>(GameMode::Kill));
    EXPECT_EQ(m.CurrentLevel(), 6);
    m.SetGameMode(9);
    EXPECT_EQ(static_cast<int>(m.Mode()), 9);
    EXPECT_EQ(m.CurrentLevel(), 6);
}

TEST_F(StoresTest, MaxAllLevelOverMapsAndModes) {
    StartRoot();
    EXPECT_EQ(MapProxy::Instance->MaxAllLevel(), 1);
    // Raising one mode on one map is enough, as the result is the highest level found anywhere.
    MapProxy::Instance->MapList[2]->MaxKillLevel(4);
    EXPECT_EQ(MapProxy::Instance->MaxAllLevel(), 4);
}

TEST_F(StoresTest, SecondRootRemovesItselfAndStoresKeepMemoryState) {
    GameRoot& first = StartRoot();
    MapProxy::Instance->currentMap = MapProxy::Instance->MapList[2].get();
    MapProxy::Instance->currentMap->SetGameMode(static_cast<int>(GameMode::Bomb));
    PlayerPrefs::SetInt("CONST_COINS", 1);  // not read again
    GameRoot::teamEnemyNum = 20;

    auto o = world->CreateDetached("GameRoot");
    o->AddComponent<GameRoot>();
    // A handle turns false once its object is gone, so the duplicate can be tested after the frame
    // without touching a destroyed object.
    engine::Handle<engine::Object> duplicate = &world->Adopt(std::move(o));
    Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(GameRoot::Instance.Get(), &first);
    EXPECT_EQ(MapProxy::Instance->currentMap->Id(), 2);
    EXPECT_EQ(MapProxy::Instance->currentMap->Mode(), GameMode::Bomb);
    // The store holds 1 by now; still reading 3000 shows that the second root did not load the
    // player again.
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 3000);
    // teamEnemyNum is static, so the 20 would otherwise carry over into later tests.
    GameRoot::teamEnemyNum = 16;
}

TEST_F(StoresTest, WeaponLookupAndEquipQueue) {
    StartRoot();
    auto& w = *WeaponProxy::Instance;
    engine::LogCapture log;
    // The grenade is kept apart from the weapon list, in its own member, so a lookup by name
    // misses it, returns null and logs.
    EXPECT_EQ(w.GetWeaponByName("Grenade"), nullptr);
    EXPECT_TRUE(log.Contains("No Grenade"));
    Weapon* m4 = w.GetWeaponByName("M4");
    ASSERT_NE(m4, nullptr);
    // A successful lookup has a side effect: the weapon found becomes the current one.
    EXPECT_EQ(w.CurrentWeapon, m4);
    EXPECT_EQ(m4->Damage(), 60);
    EXPECT_FLOAT_EQ(m4->FireRate(), 0.09f);

    w.Equip(*m4);  // queue was AK, ZB26: AK goes
    EXPECT_EQ(Queue(), (std::vector<std::string>{"ZB26", "M4"}));
    EXPECT_EQ(PlayerPrefs::GetString("CONST_WEAPON_EQUAK"), "false");
    EXPECT_EQ(PlayerPrefs::GetString("CONST_WEAPON_EQUM4"), "true");
}

TEST_F(StoresTest, FirstRunBlockRunsOnceAndPlayerChoiceHolds) {
    StartRoot();
    auto& w = *WeaponProxy::Instance;
    w.weaponList[0]->Locked(false);
    w.weaponList[1]->Locked(false);
    // Two equips push both starting weapons out of the queue. If the first-run block ran again
    // after the restart, AK and ZB26 would be back.
    w.Equip(*w.weaponList[0]);
    w.Equip(*w.weaponList[1]);
    Restart();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"M1911", "ACR"}));
    EXPECT_EQ(WeaponProxy::Instance->CurrentWeapon->WeaponName(), "ACR");
}

TEST_F(StoresTest, DefaultWeaponEnforcementOverMatches) {
    StartRoot();
    auto& w = *WeaponProxy::Instance;
    // Each of the first three calls swaps the pair. The counter reads 2 after the second call, and
    // the third still takes effect.
    w.SetDefultWeapon();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"ZB26", "AK"}));
    w.SetDefultWeapon();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"AK", "ZB26"}));
    EXPECT_EQ(PlayerPrefs::GetInt("FIRSTFIRSTFIRST_FIRSTFIRSTFIRST", 0), 2);
    w.SetDefultWeapon();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"ZB26", "AK"}));
    // Afterwards the player's own pair is left alone.
    w.weaponList[3]->Locked(false);
    // The queue is ZB26, AK here, so equipping G36C drops ZB26. The fourth call must then leave
    // AK, G36C as it is.
    w.Equip(*w.weaponList[3]);
    w.SetDefultWeapon();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"AK", "G36C"}));
}

}  // namespace
}  // namespace tf
