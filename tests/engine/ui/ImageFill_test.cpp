/*
 * Checks which part of an image its fill settings leave visible, by measuring the triangles the
 * image hands out. Area and bounds are compared together: the area shows that the share is right,
 * the bounds show that it lies on the right side. Texture coordinates are checked as well, so that
 * a partial fill cuts the picture and does not squeeze it.
 */
#include "support/UiTestWorld.h"

#include <algorithm>
#include <cmath>

namespace tf::testing {
namespace {

using namespace engine;

struct Shape {
    float area = 0;
    Rect bounds;
};

// Expects a plain triangle list, three vertices to a triangle, with a length divisible by three.
// An empty list gives zero area and bounds. Overlapping triangles would count twice in the area.
Shape Measure(const std::vector<UiVertex>& tris) {
    Shape s;
    if (tris.empty()) return s;
    Vector2 lo = tris[0].position, hi = tris[0].position;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vector2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        // For (0,0), (50,0), (0,100) it is 50 * 100 / 2 = 2500.
        s.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    for (const UiVertex& v : tris) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    s.bounds = Rect::MinMax(lo, hi);
    return s;
}

struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    float area;   // of the 200 x 100 element (20000)
    Rect bounds;  // in the element's space: x -100..100, y -50..50 (down)
};

TEST(ImageFillTest, FillShowsTheGivenShareFromItsOrigin) {
    using M = Image::FillMethod;
    // A quarter of the width is 50 x 100 = 5000, starting at x -100 from the left or at x 50 from
    // the right. As y runs down, a bottom fill of 0.3 covers y 20 to 50. The first case shows that
    // without a method the amount is ignored.
    const FillCase cases[] = {
        {M::None, 0, 0.3f, 20000, {-100, -50, 200, 100}},
        {M::Horizontal, Image::Left, 0.25f, 5000, {-100, -50, 50, 100}},
        {M::Horizontal, Image::Right, 0.25f, 5000, {50, -50, 50, 100}},
        {M::Vertical, Image::Bottom, 0.3f, 6000, {-100, 20, 200, 30}},
        {M::Vertical, Image::Top, 0.3f, 6000, {-100, -50, 200, 30}},
        {M::Horizontal, Image::Left, 1.7f, 20000, {-100, -50, 200, 100}},         // clamped
        {M::Radial360, Image::RadialTop, 0.25f, 5000, {0, -50, 100, 50}},         // the top-right quarter
        {M::Radial360, Image::RadialBottom, 0.5f, 10000, {-100, -50, 100, 100}},  // bottom, then up the left
        {M::Radial360, Image::RadialTop, 1.0f, 20000, {-100, -50, 200, 100}},
    };
    World world;
    Object& o = world.CreateObject("bar");
    auto* image = o.AddComponent<Image>();
    image->rectTransform().sizeDelta = {200, 100};
    for (const FillCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
        // The same image serves all cases, so each one sets all three values and nothing carries
        // over.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const Shape s = Measure(image->FillGeometry());
        EXPECT_NEAR(s.area, c.area, 1e-1f);
        EXPECT_NEAR(s.bounds.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(s.bounds.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(s.bounds.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(s.bounds.height, c.bounds.height, 1e-3f);
    }
}

TEST(ImageFillTest, PartialFillShowsTheMatchingPartOfThePicture) {
    World world;
    auto* image = world.CreateObject("bar").AddComponent<Image>();
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.4f;
    float maxU = 0;
    for (const UiVertex& v : image->FillGeometry()) maxU = std::max(maxU, v.uv.x);
    // Squeezing the whole picture into the filled part would give 1 here.
    EXPECT_FLOAT_EQ(maxU, 0.4f);

    image->fillMethod = Image::FillMethod::Radial360;
    image->fillAmount = 0;
    // Nothing to show means no triangles, not triangles without area.
    EXPECT_TRUE(image->FillGeometry().empty());
    // The same quarter turn from the top now runs to the left.
    image->fillClockwise = false;
    image->fillOrigin = Image::RadialTop;
    image->fillAmount = 0.25f;
    const Shape s = Measure(image->FillGeometry());
    EXPECT_NEAR(s.bounds.x, -50, 1e-3f);  // the top-left quarter of the 100 x 100 default
    EXPECT_NEAR(s.bounds.xMax(), 0, 1e-3f);
    EXPECT_NEAR(s.bounds.yMax(), 0, 1e-3f);
}

}  // namespace
}  // namespace tf::testing
