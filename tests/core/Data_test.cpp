/*
 * Checks how weapon files become the catalogue in Data::weapons, and how the store and the player
 * template are built from them. Each test of the fixture gets its own temporary copy of the
 * shipped weapons folder, which it edits with Write and List before loading. Load returns the
 * error messages and leaves the accepted weapons in the static Data::weapons, while StartRoot goes
 * through the application's root object and fills WeaponProxy. Files have to be changed before
 * either of them is called.
 */
#include "core/Data.h"
#include "core/GameRoot.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsAnimations.h"
#include "player/WeaponsManager.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

namespace tf::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The weapon catalogue as the game ships it, in id order.
const WeaponStats kShipped[] = {
    {"M1911", 3500, 60, 40, 0.3f, 1.5f, 12},     {"ACR", 6000, 300, 60, 0.085f, 0.5f, 30},
    {"M590", 6000, 30, 60, 0.65f, 5.5f, 8},      {"G36C", 6500, 200, 60, 0.08f, 1.0f, 30},
    {"RSASS", 8000, 500, 100, 0.45f, 0.5f, 12},  {"MP7", 5500, 150, 60, 0.1f, 1.0f, 25},
    {"AK", 7000, 300, 45, 0.11f, 1.0f, 30},      {"MP5", 6000, 150, 60, 0.07f, 1.0f, 30},
    {"M4", 7000, 300, 60, 0.09f, 1.0f, 30},      {"M1187", 6000, 30, 60, 0.65f, 5.5f, 8},
    {"M24", 8000, 500, 100, 1.0f, 0.5f, 1},      {"ZB26", 8000, 500, 60, 0.11f, 0.6f, 50},
    {"BAR1918", 8000, 500, 60, 0.12f, 0.8f, 50}, {"MP40", 2000, 200, 40, 0.15f, 0.5f, 40},
    {"MP44", 3000, 200, 35, 0.15f, 0.5f, 40},    {"PPSH", 3000, 200, 40, 0.08f, 0.5f, 60},
    {"STEN", 3000, 200, 35, 0.17f, 0.5f, 35},    {"SUB", 2500, 200, 35, 0.11f, 0.5f, 30},
};

// Replaces an existing file and makes its folders if needed. The stream is a temporary, so the
// file is flushed and closed when the statement ends and can be read at once.
void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A content folder of its own holding a copy of the shipped weapon files.
class WeaponFilesTest : public GameFixture {
protected:
    // The copy lets tests break or add files without touching the shipped content. The scene list
    // in build.json is left empty, as these tests load no scene from the folder.
    void SetUp() override {
        GameFixture::SetUp();
        fs::copy(fs::path(TF_CONTENT_DIR) / "weapons", folder.path() / "weapons");
        Write(folder.path() / "build.json", R"({"scenes": []})");
    }
    // Opens a new library on each call, so a test can rewrite files and load again. The result is
    // the list of errors; the weapons themselves go to Data::weapons.
    std::vector<std::string> Load() {
        engine::ContentLibrary library(*world, folder.path());
        return Data::LoadWeapons(library);
    }
    // Rewrites the catalogue's list of names; the rest of the catalogue stays.
    void List(std::string_view names) {
        const fs::path file = folder.path() / "weapons" / "catalogue.json";
        engine::Json catalogue = engine::Json::parse(std::ifstream(file));
        // The names are pasted between brackets as JSON text, so callers write the quotes
        // themselves and can also pass a wrong entry such as a bare 7.
        catalogue["weapons"] = engine::Json::parse("[" + std::string(names) + "]");
        Write(file, catalogue.dump());
    }
    // Starts the application on the folder's weapons, as the menu scene does.
    void StartRoot() {
        // The library is made on the world before the root object is adopted into it, and lasts
        // until this function returns.
        engine::ContentLibrary library(*world, folder.path());
        auto o = world->CreateDetached("GameRoot");
        o->AddComponent<GameRoot>();
        world->Adopt(std::move(o));
    }
    // Gives null for a name that wasn't loaded. The pointer leads into Data::weapons, so don't
    // keep it over another load.
    static const WeaponStats* Row(std::string_view name) {
        for (const auto& w : Data::weapons)
            if (w.weaponName == name) return &w;
        return nullptr;
    }

    tf_test::TempFolder folder{"tf_weapons_"};
};

TEST_F(WeaponFilesTest, ShippedFilesHoldTheCatalogue) {
    // Reads the real content, not the temporary copy, so this fails when a shipped file and the
    // table above differ.
    EXPECT_THAT(Data::LoadWeapons(*content), ::testing::IsEmpty());
    // An ASSERT, because the loop below indexes both lists by the same id. Order counts too: a
    // weapon's id is its place in the list.
    ASSERT_EQ(Data::weapons.size(), std::size(kShipped));
    for (std::size_t id = 0; id < std::size(kShipped); ++id) {
        const WeaponStats& want = kShipped[id];
        const WeaponStats& got = Data::weapons[id];
        SCOPED_TRACE(want.weaponName);
        EXPECT_EQ(got.weaponName, want.weaponName);
        EXPECT_EQ(got.weaponPrice, want.weaponPrice);
        EXPECT_FLOAT_EQ(got.weaponRange, want.weaponRange);
        EXPECT_EQ(got.weaponDamage, want.weaponDamage);
        EXPECT_FLOAT_EQ(got.weaponFireRate, want.weaponFireRate);
        EXPECT_FLOAT_EQ(got.weaponAccuracy, want.weaponAccuracy);
        EXPECT_EQ(got.weaponMagazineSize, want.weaponMagazineSize);
    }
}

TEST_F(WeaponFilesTest, AWeaponIsOneFileAndItsNameInTheList) {
    Write(folder.path() / "weapons" / "Musket.json",
          R"({"weaponPrice": 1500, "weaponRange": 80, "weaponDamage": 90, "weaponFireRate": 2.5,
              "weaponAccuracy": 0.4, "weaponMagazineSize": 1, "class": "Sniper",
              "behaviour": {"fireMode": 1, "reloadStyle": 0, "numberOfMags": 20, "maxSpread": 3,
                            "baseSpreadCrouch": 0.3, "recoilIntensity": 2, "recoilAmountAiming": 1.5,
                            "shellId": 2, "zoomFov": 40},
              "sounds": {"shotSound": "Sniper_shot"}, "model": {"length": 1.3, "color": [0.4, 0.25, 0.1]}})");
    // List replaces the whole list, so the 18 shipped names are repeated. Musket comes last and
    // must therefore be the last of 19 in the store and on the player.
    List(R"("M1911", "ACR", "M590", "G36C", "RSASS", "MP7", "AK", "MP5", "M4", "M1187", "M24", "ZB26",
            "BAR1918", "MP40", "MP44", "PPSH", "STEN", "SUB", "Musket")");
    StartRoot();
    WeaponProxy& proxy = *WeaponProxy::Instance;
    ASSERT_EQ(proxy.weaponList.size(), std::size(kShipped) + 1);
    Weapon* musket = proxy.GetWeaponByName("Musket");
    ASSERT_NE(musket, nullptr);
    EXPECT_EQ(proxy.weaponList.back().get(), musket);
    // A newly added weapon starts out locked.
    EXPECT_TRUE(musket->Locked());
    EXPECT_EQ(musket->Price(), 1500);
    EXPECT_FLOAT_EQ(musket->Range(), 80);
    EXPECT_EQ(musket->Damage(), 90);
    EXPECT_FLOAT_EQ(musket->FireRate(), 2.5f);
    EXPECT_FLOAT_EQ(musket->Accuracy(), 0.4f);
    EXPECT_EQ(musket->MagazineSize(), 1);

    // The build makes the player template from the same files: the player carries it too.
    const fs::path generator = fs::path(TF_CONTENT_DIR).parent_path() / "tools" / "player_template.py";
    const fs::path generated = folder.path() / "generated";
    // Needs python3 on the machine running the tests. The single quotes keep paths with spaces
    // whole in the shell, and any exit status but 0 stops the test here.
    ASSERT_EQ(std::system(
                  ("python3 '" + generator.string() + "' '" + folder.path().string() + "' '" + generated.string() + "'")
                      .c_str()),
              0);
    // The third argument adds the folder the script wrote to, from which the player template is
    // loaded.
    engine::ContentLibrary library(*world, folder.path(), generated);
    engine::Object* player = library.LoadTemplate("PlayerTemplate");
    ASSERT_NE(player, nullptr);
    auto* holder = player->GetComponentInChildren<WeaponsManager>(true);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->weaponList.size(), std::size(kShipped) + 1);
    const WeaponBehaviour& carried = *holder->weaponList.back();
    EXPECT_EQ(carried.weaponName, "Musket");
    // These values come from the behaviour and sounds parts of the file, which the store checks
    // above don't touch.
    EXPECT_EQ(carried.numberOfMags, 20);
    EXPECT_EQ(carried.gameObject().GetComponent<WeaponsAnimations>()->shotSound->name(), "Sniper_shot");
}

TEST_F(WeaponFilesTest, BrokenFilesNameFileAndFieldAndLeaveTheirWeaponOut) {
    Write(folder.path() / "weapons" / "MP5.json",
          R"({"weaponPrice": "cheap", "weaponDamage": 1, "weaponFireRate": 1, "weaponAccuracy": 1,
              "weaponMagazineSize": 1})");
    Write(folder.path() / "weapons" / "MP7.json",
          R"({"weaponPrice": 1, "weaponRange": 1, "weaponDamage": 1, "weaponFireRate": 1, "weaponAccuracy": 1,
              "weaponMagazineSize": 1, "weaponDamge": 5})");
    // Errors count entries from 0: the second M1911 is weapons[4] and the bare 7 is weapons[5].
    // ZB26 is left off the list on purpose, to draw the error about a missing starting weapon.
    List(R"("M1911", "MP5", "MP7", "Blunderbuss", "M1911", 7, "AK")");
    const auto errors = Load();
    // MP5 reports both of its faults, so loading doesn't stop at the first one in a file. The
    // order of the messages is left open.
    EXPECT_THAT(errors,
                ::testing::UnorderedElementsAre(
                    "weapons/MP5.json: weaponPrice: expected a number", "weapons/MP5.json: weaponRange: missing",
                    "weapons/MP7.json: weaponDamge: unknown field", "weapons/Blunderbuss.json: file not found",
                    "weapons/catalogue.json: weapons[4]: \"M1911\" is listed twice",
                    "weapons/catalogue.json: weapons[5]: expected a weapon name",
                    "weapons/catalogue.json: weapons: the starting weapon \"ZB26\" is missing"));
    // MP7 has every required field, yet one unknown field is enough to leave it out. Only M1911
    // and AK remain, and the repeated M1911 isn't added again.
    ASSERT_EQ(Data::weapons.size(), 2u);
    EXPECT_NE(Row("M1911"), nullptr);
    EXPECT_NE(Row("AK"), nullptr);

    Write(folder.path() / "weapons" / "catalogue.json", R"({"weapons": "M1911"})");
    // A list of the wrong type gives this single error and empties Data::weapons; the two weapons
    // of the load before must not survive.
    EXPECT_THAT(Load(), ::testing::ElementsAre("weapons/catalogue.json: weapons: expected a list of weapon names"));
    EXPECT_TRUE(Data::weapons.empty());
}

// A catalogue without the starting pair still makes a store; the first-run defaults wait.
TEST_F(WeaponFilesTest, AStoreWithoutTheStartingPairStillStarts) {
    List(R"("M1911")");
    StartRoot();
    WeaponProxy& proxy = *WeaponProxy::Instance;
    ASSERT_EQ(proxy.weaponList.size(), 1u);
    EXPECT_TRUE(proxy.equWeapons.empty());
    // Without the starting pair the call equips nothing and stores no first-run row, so the
    // defaults can still be given on a later run.
    proxy.SetDefultWeapon();
    EXPECT_TRUE(proxy.equWeapons.empty());
    EXPECT_EQ(StoredRows().count(WeaponProxy::CONST_FIRST), 0u);
}

}  // namespace
}  // namespace tf::testing
