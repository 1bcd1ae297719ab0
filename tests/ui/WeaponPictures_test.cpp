/*
 * Draws weapon pictures from the content library and checks their names, order and outline, and
 * the errors for a missing model or template. Pictures and errors come back side by side, so a
 * weapon that fails makes the list of pictures shorter than the list of weapons.
 */
#include "ui/WeaponPictures.h"

#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace tf::testing {
namespace {

// Pixels lie row by row, four bytes each with alpha last: at a width of 10, x 3 and y 2 give byte
// (2 * 10 + 3) * 4 + 3 = 95. The caller keeps x and y inside the picture.
float Alpha(const engine::Texture& t, int x, int y) {
    return t.pixels()[static_cast<std::size_t>((y * t.width() + x) * 4 + 3)] / 255.0f;
}

class WeaponPicturesTest : public GameFixture {
protected:
    engine::ContentLibrary& library() { return *content; }
};

TEST_F(WeaponPicturesTest, EachWeaponIsDrawnFromItsModelUnderItsNameInCatalogueOrder) {
    ASSERT_TRUE(Data::LoadWeapons(library()).empty());
    const WeaponPictures drawn = WeaponPictures::Draw(library(), Data::weapons);
    EXPECT_THAT(drawn.errors, ::testing::IsEmpty());
    // The loop reads both lists with one index, so unequal sizes must end the test here.
    ASSERT_EQ(drawn.pictures.size(), Data::weapons.size());
    for (std::size_t i = 0; i < drawn.pictures.size(); ++i) {
        const engine::Texture& picture = *drawn.pictures[i];
        SCOPED_TRACE(Data::weapons[i].weaponName);
        EXPECT_EQ(picture.name(), Data::weapons[i].weaponName);
        // The model spans the picture from stock to muzzle and leaves the corners clear.
        EXPECT_EQ(Alpha(picture, 0, 0), 0);
        EXPECT_EQ(Alpha(picture, picture.width() - 1, picture.height() - 1), 0);
        // The bounds start crossed, so a picture without a solid pixel gives a negative span and
        // fails the width check.
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (Alpha(picture, x, y) > 0.5f) left = std::min(left, x), right = std::max(right, x);
        EXPECT_GT(right - left, picture.width() / 2);
    }
}

TEST_F(WeaponPicturesTest, AWeaponWithoutAModelIsNamedAndGetsNoPicture) {
    std::vector<WeaponStats> weapons(2);
    weapons[0].weaponName = "AK";
    weapons[1].weaponName = "Blunderbuss";
    const WeaponPictures drawn = WeaponPictures::Draw(library(), weapons);
    ASSERT_EQ(drawn.pictures.size(), 1u);
    EXPECT_EQ(drawn.pictures[0]->name(), "AK");
    EXPECT_THAT(drawn.errors, ::testing::ElementsAre(::testing::HasSubstr("\"Blunderbuss\" has no model")));
    // A missing template is reported once for the whole call, not once per weapon.
    EXPECT_THAT(WeaponPictures::Draw(library(), weapons, "NoSuchTemplate").errors,
                ::testing::ElementsAre(::testing::HasSubstr("templates/NoSuchTemplate.json")));
}

}  // namespace
}  // namespace tf::testing
