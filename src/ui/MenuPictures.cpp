/*
 * Paints the menus' frames, icons, title backdrop and prize wheel out of signed-distance shapes.
 * RegisterMenuPictures pairs each texture name with a painter, and Register turns the pair into a
 * recipe that makes a VectorPicture, runs the painter on it and converts the result to a texture.
 * A painter lays down its fills in order, later ones over earlier ones. Shape functions give a
 * distance that is negative inside, which is what lets Union, Intersect and Subtract join parts
 * into one outline. Positions are fractions of the picture, with y growing downwards.
 */
#include "ui/MenuPictures.h"

#include "ui/VectorPicture.h"

#include <cmath>
#include <string>

namespace tf {

namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;

// Side of a square icon in pixels. The painters work in fractions, so another size changes the
// sharpness and not the layout.
constexpr int kIcon = 128;
constexpr float kPi = 3.14159265f;

// The shared palette, as red, green, blue and alpha from 0 to 1. The light and dark variants serve
// as the two ends of a gradient or as a rim around the brighter fill.
const Color kGold{1.00f, 0.80f, 0.22f, 1}, kGoldDark{0.78f, 0.52f, 0.08f, 1}, kGoldLight{1.0f, 0.93f, 0.60f, 1};
const Color kWhite{1, 1, 1, 1}, kRed{0.86f, 0.18f, 0.18f, 1}, kOlive{0.36f, 0.45f, 0.22f, 1};
const Color kOliveDark{0.22f, 0.29f, 0.13f, 1}, kSteel{0.72f, 0.76f, 0.80f, 1}, kSteelDark{0.42f, 0.46f, 0.52f, 1};
const Color kInk{0.10f, 0.12f, 0.16f, 1};

// Blends all four channels, alpha included. The clamp holds the end colours when t leaves 0 to 1,
// which gradients covering only part of a picture rely on.
Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A top-to-bottom shade between two colours.
VectorPicture::Paint Vertical(Color top, Color bottom, float from = 0, float to = 1) {
    // The colours and bounds are captured by value because the paint is called after this function
    // has returned. With from 0.3 and to 0.86, a point at y 0.58 gets t = 0.28 / 0.56 = 0.5, an
    // even mix. The bounds must differ, since their difference is the divisor.
    return [=](Vector2 p) { return Mix(top, bottom, (p.y - from) / (to - from)); };
}

// Rotates about the origin. As y grows downwards, a positive angle turns clockwise on screen: (1,
// 0) turned by a quarter becomes (0, 1), which points down.
Vector2 Turn(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Register(const std::string& name, int width, int height, void (*paint)(VectorPicture&)) {
    // The recipe runs later, so it captures copies: name usually refers to a temporary string
    // built from a literal in the call. The painter is a plain function pointer, so it carries no
    // state of its own.
    engine::Texture::RegisterGenerated(name, [=] {
        VectorPicture picture(width, height);
        paint(picture);
        return picture.ToTexture(name);
    });
}

// Frames: a rounded body whose corners sit in the outer quarter, so they keep their shape
// when the picture is drawn 9-sliced.
void PanelFrame(VectorPicture& pic) {
    // The border is the part of this larger box that the next fill leaves uncovered: 0.47 - 0.44 =
    // 0.03 on each side. The inner corner radius is smaller by the same 0.03, which keeps the
    // border even around the corners.
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.16f); }, Color{0.55f, 0.68f, 0.80f, 0.9f});
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {0.5f, 0.5f}, {0.44f, 0.44f}, 0.13f);
        },
        Vertical({0.13f, 0.17f, 0.24f, 0.97f}, {0.07f, 0.09f, 0.13f, 0.97f}));
}

// Built like PanelFrame, with a corner that ends at 0.03 + 0.2 = 0.23, still inside the outer
// quarter that 9-slicing leaves unstretched. A larger radius would let the curve reach the
// stretched part.
void ButtonFrame(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.2f); }, Color{0.55f, 0.58f, 0.62f, 1});
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {0.5f, 0.5f}, {0.44f, 0.44f}, 0.17f);
        },
        Vertical({1, 1, 1, 1}, {0.72f, 0.74f, 0.78f, 1}, 0.1f, 0.9f));
    // A translucent highlight over the upper part, from y 0.14 to 0.26. Its radius equals its half
    // height, so the ends are fully round.
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.2f}, {0.38f, 0.06f}, 0.06f); }, Color{1, 1, 1, 0.35f});
}

void SelectionFrame(VectorPicture& pic) {
    // Only the outline is filled. The middle stays transparent, so whatever the frame is laid over
    // remains visible.
    pic.Fill([](Vector2 p) { return Ring(Box(p, {0.5f, 0.5f}, {0.43f, 0.43f}, 0.15f), 0.035f); }, kGold);
}

void Tile(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.12f); }, Color{0.30f, 0.36f, 0.44f, 1});
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {0.5f, 0.5f}, {0.45f, 0.45f}, 0.1f);
        },
        Vertical({0.20f, 0.25f, 0.32f, 1}, {0.12f, 0.15f, 0.20f, 1}));
}

void Coins(VectorPicture& pic) {
    // The lower right coin, centred at (0.608, 0.68), comes first so that the one at (0.5, 0.5)
    // overlaps it. Reversing the list would put the rear coin in front.
    for (const float dy : {0.18f, 0.0f}) {
        const Vector2 c{0.5f + dy * 0.6f, 0.5f + dy};
        pic.Fill([c](Vector2 p) { return Circle(p, c, 0.3f); }, kGoldDark);
        // The gradient bounds follow the coin's own centre, so both coins get the same shading
        // despite their different heights.
        pic.Fill([c](Vector2 p) { return Circle(p, c, 0.26f); }, Vertical(kGoldLight, kGold, c.y - 0.26f, c.y + 0.26f));
        pic.Fill([c](Vector2 p) { return Ring(Circle(p, c, 0.18f), 0.018f); }, kGoldDark);
        pic.Fill([c](Vector2 p) { return Box(p, c, {0.035f, 0.1f}, 0.02f); }, kGoldDark);
    }
}

void Medikit(VectorPicture& pic) {
    // The handle reaches down to y 0.34 while the case starts at 0.30. Painting it first lets the
    // case hide the lower bar.
    pic.Fill([](Vector2 p) { return Ring(Box(p, {0.5f, 0.26f}, {0.14f, 0.08f}, 0.05f), 0.03f); }, kSteelDark);
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {0.5f, 0.58f}, {0.38f, 0.28f}, 0.07f);
        },
        Vertical(kWhite, kSteel, 0.3f, 0.86f));
    pic.Fill(
        [](Vector2 p) {
            return Union(Box(p, {0.5f, 0.58f}, {0.2f, 0.065f}, 0.015f), Box(p, {0.5f, 0.58f}, {0.065f, 0.2f}, 0.015f));
        },
        kRed);
}

void Grenade(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Ring(Circle(p, {0.68f, 0.2f}, 0.09f), 0.022f); }, kSteelDark);
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.28f}, {0.1f, 0.08f}, 0.02f); }, kSteelDark);
    // The lever ends at (0.7, 0.5), about 0.22 from the body's centre and so within its radius of
    // 0.28. The body is painted afterwards and covers that end.
    pic.Fill([](Vector2 p) { return Segment(p, {0.56f, 0.24f}, {0.7f, 0.5f}, 0.035f); }, kSteel);
    pic.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.6f}, 0.28f); }, Vertical(kOlive, kOliveDark, 0.32f, 0.88f));
    pic.Fill(
        [](Vector2 p) {
            // A box with a zero half extent is a bare line, which Ring gives its width. The lines
            // run past the picture's edges, and intersecting them with the body's circle trims
            // them to its outline.
            return Intersect(Circle(p, {0.5f, 0.6f}, 0.28f), Union(Ring(Box(p, {0.5f, 0.6f}, {1, 0.0f}), 0.012f),
                                                                   Ring(Box(p, {0.5f, 0.6f}, {0, 1}), 0.012f)));
        },
        kOliveDark);
    pic.Fill([](Vector2 p) { return Circle(p, {0.41f, 0.5f}, 0.06f); }, Color{1, 1, 1, 0.25f});
}

void Lock(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            // The box removes everything from y 0.4 down, leaving the upper arc of the ring as the
            // shackle.
            return Subtract(Ring(Circle(p, {0.5f, 0.4f}, 0.18f), 0.05f), Box(p, {0.5f, 0.6f}, {0.4f, 0.2f}));
        },
        kSteel);
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.45f}, {0.23f, 0.05f}); }, kSteel);
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {0.5f, 0.64f}, {0.3f, 0.24f}, 0.06f);
        },
        Vertical(kGoldLight, kGoldDark, 0.4f, 0.9f));
    pic.Fill(
        [](Vector2 p) {
            return Union(Circle(p, {0.5f, 0.6f}, 0.06f), Box(p, {0.5f, 0.71f}, {0.025f, 0.08f}));
        },
        kInk);
}

void Settings(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            float d = Circle(p, {0.5f, 0.5f}, 0.27f);
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * kPi / 4;
                // Turning the point back by the tooth's angle lets one box, lying to the right of
                // the centre, serve for all eight teeth. For i = 2 the point (0.5, 0.9) is offset
                // by (0, 0.4) and turns into (0.4, 0), the tip of that box.
                const Vector2 q = Turn(p - Vector2{0.5f, 0.5f}, -a);
                // The tooth spans 0.2 to 0.4 from the centre, so its root lies inside the disc of
                // radius 0.27 and no gap shows between them.
                d = Union(d, Box(q, {0.3f, 0}, {0.1f, 0.065f}, 0.02f));
            }
            return Subtract(d, Circle(p, {0.5f, 0.5f}, 0.12f));
        },
        Vertical(kWhite, kSteel));
}

void Sound(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            return Union(Box(p, {0.24f, 0.5f}, {0.08f, 0.11f}, 0.02f),
                         Polygon(p, {{0.26f, 0.39f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.26f, 0.61f}}));
        },
        kWhite);
    for (const float r : {0.16f, 0.29f})
        pic.Fill(
            [r](Vector2 p) {
                // The second term is negative only where x > 0.58 + 0.5 * |y - 0.5|, a wedge
                // opening to the right. It cuts each full ring down to an arc that grows longer
                // with the radius.
                return Intersect(Ring(Circle(p, {0.5f, 0.5f}, r), 0.035f),
                                 -(p.x - 0.58f) * 1.0f + std::abs(p.y - 0.5f) * 0.5f);
            },
            kWhite);
}

void Music(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            float d = Union(Circle(p, {0.3f, 0.74f}, 0.1f), Circle(p, {0.7f, 0.66f}, 0.1f));
            // The stem's foot ends level with the centre of the note head, and its right edge at
            // 0.403 nearly matches the head's at 0.4. Move stem and head together to keep them
            // joined.
            d = Union(d, Box(p, {0.375f, 0.47f}, {0.028f, 0.27f}));
            d = Union(d, Box(p, {0.775f, 0.4f}, {0.028f, 0.27f}));
            return Union(d, Segment(p, {0.38f, 0.24f}, {0.77f, 0.16f}, 0.055f));
        },
        kWhite);
}

void Share(VectorPicture& pic) {
    const Vector2 a{0.28f, 0.5f}, b{0.7f, 0.26f}, c{0.7f, 0.74f};
    pic.Fill([=](Vector2 p) { return Union(Segment(p, a, b, 0.035f), Segment(p, a, c, 0.035f)); }, kWhite);
    pic.Fill([=](Vector2 p) { return Union(Circle(p, a, 0.11f), Union(Circle(p, b, 0.11f), Circle(p, c, 0.11f))); },
             kWhite);
}

void StarIcon(VectorPicture& pic) {
    // The dark star has the larger radius and is grown by a further 0.02, since subtracting from a
    // distance pushes the outline outwards. What the bright star leaves uncovered forms the rim.
    pic.Fill([](Vector2 p) { return Star(p, {0.5f, 0.54f}, 0.42f, 0.45f) - 0.02f; }, kGoldDark);
    pic.Fill([](Vector2 p) { return Star(p, {0.5f, 0.54f}, 0.36f, 0.45f); }, Vertical(kGoldLight, kGold, 0.15f, 0.8f));
}

void Trophy(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            return Union(Ring(Circle(p, {0.25f, 0.36f}, 0.1f), 0.03f), Ring(Circle(p, {0.75f, 0.36f}, 0.1f), 0.03f));
        },
        kGoldDark);
    pic.Fill(
        [](Vector2 p) {
            // The cup is the part of a circle below y 0.2, which gives a flat rim and a round
            // bottom ending at 0.6. The stem runs from 0.60 to 0.76 and the base from 0.76 to
            // 0.88, so each part meets the next.
            float cup = Intersect(Circle(p, {0.5f, 0.3f}, 0.3f), p.y - 0.62f + 0.0f * p.x);
            cup = Intersect(cup, 0.2f - p.y);
            return Union(Union(Subtract(cup, Box(p, {0.5f, 0.0f}, {1, 0.2f})), Box(p, {0.5f, 0.68f}, {0.05f, 0.08f})),
                         Box(p, {0.5f, 0.82f}, {0.2f, 0.06f}, 0.02f));
        },
        Vertical(kGoldLight, kGoldDark, 0.2f, 0.9f));
}

void Gift(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            return Box(p, {0.5f, 0.64f}, {0.32f, 0.24f}, 0.03f);
        },
        Vertical({0.9f, 0.3f, 0.3f, 1}, {0.65f, 0.12f, 0.15f, 1}, 0.4f, 0.9f));
    // The lid spans y 0.30 to 0.46 and is painted after the box, whose top is at 0.40, to cover
    // that edge.
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.38f}, {0.37f, 0.08f}, 0.03f); }, {0.95f, 0.36f, 0.36f, 1});
    pic.Fill(
        [](Vector2 p) {
            return Union(Box(p, {0.5f, 0.6f}, {0.06f, 0.3f}), Box(p, {0.5f, 0.38f}, {0.37f, 0.03f}));
        },
        kGold);
    pic.Fill(
        [](Vector2 p) {
            return Union(Ring(Circle(p, {0.38f, 0.22f}, 0.08f), 0.03f), Ring(Circle(p, {0.62f, 0.22f}, 0.08f), 0.03f));
        },
        kGold);
}

void Calendar(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Box(p, {0.5f, 0.56f}, {0.36f, 0.32f}, 0.06f); }, kWhite);
    pic.Fill(
        [](Vector2 p) {
            // The red header reuses the sheet's box so that its top corners match. Intersect takes
            // the greater value: above y 0.38 the -1 lets the sheet's own distance through, and
            // below it the 1 puts every point outside.
            return Intersect(Box(p, {0.5f, 0.56f}, {0.36f, 0.32f}, 0.06f), p.y - 0.38f < 0 ? -1.0f : 1.0f);
        },
        kRed);
    pic.Fill(
        [](Vector2 p) {
            return Union(Box(p, {0.34f, 0.22f}, {0.035f, 0.08f}, 0.02f),
                         Box(p, {0.66f, 0.22f}, {0.035f, 0.08f}, 0.02f));
        },
        kSteelDark);
    pic.Fill(
        [](Vector2 p) {
            // Starting at 1, well outside any shape, makes the first Union take the first cell's
            // distance. Starting at 0 or below would fill the whole picture.
            float d = 1;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    d = Union(d, Box(p, {0.32f + 0.18f * static_cast<float>(c), 0.55f + 0.16f * static_cast<float>(r)},
                                     {0.05f, 0.045f}, 0.01f));
            return d;
        },
        kSteelDark);
}

void Video(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Box(p, {0.42f, 0.5f}, {0.28f, 0.22f}, 0.06f); }, kWhite);
    pic.Fill([](Vector2 p) { return Polygon(p, {{0.72f, 0.5f}, {0.9f, 0.3f}, {0.9f, 0.7f}}); }, kWhite);
    pic.Fill([](Vector2 p) { return Polygon(p, {{0.35f, 0.38f}, {0.52f, 0.5f}, {0.35f, 0.62f}}); }, kRed);
}

void PlayIcon(VectorPicture& pic) {
    // Subtracting 0.03 from the distance grows the triangle by that much and rounds its corners.
    pic.Fill([](Vector2 p) { return Polygon(p, {{0.3f, 0.2f}, {0.8f, 0.5f}, {0.3f, 0.8f}}) - 0.03f; }, kWhite);
}

void ArrowLeft(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            // Both strokes share the point (0.34, 0.5), which closes the tip. ArrowRight is the
            // mirror image, with each x replaced by 1 - x, so change the two together.
            return Union(Segment(p, {0.62f, 0.2f}, {0.34f, 0.5f}, 0.07f),
                         Segment(p, {0.34f, 0.5f}, {0.62f, 0.8f}, 0.07f));
        },
        kWhite);
}

void ArrowRight(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            return Union(Segment(p, {0.38f, 0.2f}, {0.66f, 0.5f}, 0.07f),
                         Segment(p, {0.66f, 0.5f}, {0.38f, 0.8f}, 0.07f));
        },
        kWhite);
}

void Back(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            return Union(
                Union(Segment(p, {0.22f, 0.5f}, {0.8f, 0.5f}, 0.06f), Segment(p, {0.22f, 0.5f}, {0.45f, 0.27f}, 0.06f)),
                Segment(p, {0.22f, 0.5f}, {0.45f, 0.73f}, 0.06f));
        },
        kWhite);
}

void Check(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.42f); }, Color{0.2f, 0.65f, 0.3f, 1});
    pic.Fill(
        [](Vector2 p) {
            return Union(Segment(p, {0.3f, 0.52f}, {0.45f, 0.67f}, 0.055f),
                         Segment(p, {0.45f, 0.67f}, {0.72f, 0.36f}, 0.055f));
        },
        kWhite);
}

void Rank(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            // The bars differ in height but share a foot line: 0.66 + 0.16, 0.55 + 0.27 and 0.72 +
            // 0.1 all give 0.82. Changing a half height means moving the centre too.
            return Union(
                Union(Box(p, {0.25f, 0.66f}, {0.1f, 0.16f}, 0.02f), Box(p, {0.5f, 0.55f}, {0.1f, 0.27f}, 0.02f)),
                Box(p, {0.75f, 0.72f}, {0.1f, 0.1f}, 0.02f));
        },
        kWhite);
    pic.Fill([](Vector2 p) { return Star(p, {0.5f, 0.16f}, 0.12f, 0.45f); }, kGold);
}

void More(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            float d = 1;
            // The centres lie 0.36 apart and each square is 0.26 wide, which leaves a gap of 0.1
            // between neighbours.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c)
                    d = Union(d, Box(p, {0.32f + 0.36f * static_cast<float>(c), 0.32f + 0.36f * static_cast<float>(r)},
                                     {0.13f, 0.13f}, 0.04f));
            return d;
        },
        kWhite);
}

void Globe(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            // The disc's distance is kept because it is used three times: as the rim, and to trim
            // the upright and level lines that would otherwise run across the whole picture.
            const float c = Circle(p, {0.5f, 0.5f}, 0.36f);
            float d = Ring(c, 0.03f);
            d = Union(d, Intersect(Ring(Box(p, {0.5f, 0.5f}, {0, 1}), 0.025f), c));
            d = Union(d, Intersect(Ring(Box(p, {0.5f, 0.5f}, {1, 0}), 0.025f), c));
            // The corner radius equals the half width, so the tall box closes in round ends and
            // passes for a pair of curved meridians.
            d = Union(d, Ring(Box(p, {0.5f, 0.5f}, {0.16f, 0.36f}, 0.16f), 0.025f));
            return d;
        },
        kWhite);
}

void Exit(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            // The box cuts a gap of 0.24 into the top of the ring, and the upright stroke painted
            // next stands in that gap.
            return Subtract(Ring(Circle(p, {0.5f, 0.54f}, 0.28f), 0.05f), Box(p, {0.5f, 0.2f}, {0.12f, 0.2f}));
        },
        kWhite);
    pic.Fill([](Vector2 p) { return Segment(p, {0.5f, 0.16f}, {0.5f, 0.5f}, 0.05f); }, kWhite);
}

void Cross(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.44f); }, Color{0.75f, 0.16f, 0.16f, 1});
    pic.Fill(
        [](Vector2 p) {
            return Union(Segment(p, {0.33f, 0.33f}, {0.67f, 0.67f}, 0.055f),
                         Segment(p, {0.67f, 0.33f}, {0.33f, 0.67f}, 0.055f));
        },
        kWhite);
}

// A rifle in profile, for prizes and placeholders of weapons.
void Rifle(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            // All parts are joined into one distance before filling, so a single gradient runs
            // over the whole outline and no seams appear where they overlap.
            float d = Box(p, {0.5f, 0.47f}, {0.3f, 0.055f}, 0.01f);
            d = Union(d, Box(p, {0.86f, 0.45f}, {0.12f, 0.016f}));
            d = Union(d, Polygon(p, {{0.2f, 0.42f}, {0.02f, 0.47f}, {0.02f, 0.6f}, {0.22f, 0.52f}}));
            d = Union(d, Polygon(p, {{0.4f, 0.5f}, {0.47f, 0.5f}, {0.43f, 0.66f}, {0.37f, 0.66f}}));
            d = Union(d, Polygon(p, {{0.55f, 0.5f}, {0.62f, 0.5f}, {0.64f, 0.7f}, {0.57f, 0.7f}}));
            return Union(d, Box(p, {0.5f, 0.38f}, {0.12f, 0.025f}, 0.01f));
        },
        Vertical({0.55f, 0.58f, 0.62f, 1}, {0.25f, 0.27f, 0.3f, 1}, 0.35f, 0.7f));
}

// The title backdrop: dusk over the sea, a dune and beach obstacles.
void Backdrop(VectorPicture& pic) {
    // The width in units of the height: here x runs from 0 to about 1.78 while y runs from 0 to 1.
    const float w = 16.0f / 9.0f;
    pic.Fill(
        [w](Vector2 p) {
            return Box(p, {w / 2, 0.5f}, {w / 2, 0.5f});
        },
        [](Vector2 p) {
            const Color high{0.06f, 0.09f, 0.16f, 1}, low{0.55f, 0.33f, 0.22f, 1};
            // The exponent keeps the upper sky dark for longer: halfway, at y 0.31, the mix is 0.5
            // to the power 1.6, about 0.33 instead of 0.5. The low colour is reached at 0.62, just
            // under the sea's upper edge at 0.61.
            return Mix(high, low, std::pow(p.y / 0.62f, 1.6f));
        });
    pic.Fill(
        [w](Vector2 p) {
            return Box(p, {w / 2, 0.78f}, {w / 2, 0.17f});
        },
        Vertical({0.16f, 0.22f, 0.28f, 1}, {0.06f, 0.1f, 0.14f, 1}, 0.61f, 0.95f));
    pic.Fill(
        [w](Vector2 p) {
            const float dune = 0.74f - 0.05f * std::sin(p.x * 3.1f) - 0.03f * std::sin(p.x * 7.3f + 1);
            // The first term keeps what lies below the wavy crest. The second ends the dune on the
            // right along a slant: at y 0.7 the limit is x 0.8, at y 0.9 it is 0.5.
            return Intersect(dune - p.y, p.x - w * 0.45f + (p.y - 0.7f) * 1.5f);
        },
        Color{0.12f, 0.1f, 0.09f, 1});
    for (int i = 0; i < 6; ++i) {
        // Six crossed beams from x 0.15 to 0.8, with every second one set 0.02 lower so that they
        // do not stand in a straight row.
        const float x = 0.15f + 0.13f * static_cast<float>(i), y = 0.86f + 0.02f * static_cast<float>(i % 2);
        pic.Fill(
            [x, y](Vector2 p) {
                return Union(Segment(p, {x - 0.025f, y}, {x + 0.025f, y - 0.05f}, 0.005f),
                             Segment(p, {x + 0.025f, y}, {x - 0.025f, y - 0.05f}, 0.005f));
            },
            Color{0.05f, 0.06f, 0.07f, 1});
    }
    pic.Fill(
        [w](Vector2 p) {
            return Box(p, {w / 2, 0.5f}, {w / 2, 0.5f});
        },
        [w](Vector2 p) {
            const float dx = (p.x - w / 2) / w, dy = p.y - 0.5f;
            // A black veil that thickens away from the middle. Both offsets reach 0.5 at the
            // edges, so a side's midpoint gets 0.25 * 1.4 - 0.1 = 0.25, and a corner's 0.6 is
            // capped at 0.55. Near the centre the value would be negative and is clamped to clear.
            return Color{0, 0, 0, std::clamp((dx * dx + dy * dy) * 1.4f - 0.1f, 0.0f, 0.55f)};
        });
}

// Eight segments in two colours with a studded rim.
void Wheel(VectorPicture& pic) {
    const Vector2 c{0.5f, 0.5f};
    pic.Fill([c](Vector2 p) { return Circle(p, c, 0.49f); }, kGoldDark);
    pic.Fill([c](Vector2 p) { return Circle(p, c, 0.45f); },
             [c](Vector2 p) {
                 // Adding pi makes the angle non-negative, and the extra pi / 8 centres the
                 // segments on the axes. Straight up, atan2 gives -pi / 2, so a / (pi / 4) is 2.5,
                 // the middle of segment 2.
                 const float a = std::atan2(p.y - c.y, p.x - c.x) + kPi + kPi / 8;
                 // The quotient runs up to 8.5 because of the half segment shift. The remainder
                 // folds the last half back into segment 0, which straddles the left axis.
                 const int segment = static_cast<int>(std::floor(a / (kPi / 4))) % 8;
                 return segment % 2 == 0 ? Color{0.16f, 0.33f, 0.52f, 1} : Color{0.10f, 0.22f, 0.36f, 1};
             });
    pic.Fill(
        [c](Vector2 p) {
            float d = 1;
            for (int i = 0; i < 16; ++i) {
                const float a = static_cast<float>(i) * kPi / 8;
                // The studs sit at radius 0.47, midway along the rim between 0.45 and 0.49. With
                // sixteen of them, every second one marks a border between two segments.
                d = Union(d, Circle(p, c + Vector2{std::cos(a), std::sin(a)} * 0.47f, 0.012f));
            }
            return d;
        },
        kGoldLight);
    pic.Fill([c](Vector2 p) { return Circle(p, c, 0.09f); }, kGold);
}

// An arrow pointing up from the wheel's hub.
void Pointer(VectorPicture& pic) {
    pic.Fill(
        [](Vector2 p) {
            return Polygon(p, {{0.5f, 0.04f}, {0.68f, 0.42f}, {0.5f, 0.36f}, {0.32f, 0.42f}});
        },
        kRed);
    // The hub is centred on the picture, as the wheel's is, so the two line up when their pictures
    // share a centre.
    pic.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.12f); }, kWhite);
    pic.Fill([](Vector2 p) { return Circle(p, {0.5f, 0.5f}, 0.07f); }, kRed);
}

}  // namespace

// Nothing is painted here; each call only leaves a recipe under its name. The names are what the
// menus' layouts and code ask for, so renaming one means changing its users as well.
void RegisterMenuPictures() {
    Register("UiPanel", 128, 128, PanelFrame);
    Register("UiButton", 128, 128, ButtonFrame);
    Register("UiFrame", 128, 128, SelectionFrame);
    Register("UiTile", 128, 128, Tile);
    Register("IconCoins", kIcon, kIcon, Coins);
    Register("IconMedikit", kIcon, kIcon, Medikit);
    Register("IconGrenade", kIcon, kIcon, Grenade);
    Register("IconLock", kIcon, kIcon, Lock);
    Register("IconSettings", kIcon, kIcon, Settings);
    Register("IconSound", kIcon, kIcon, Sound);
    Register("IconMusic", kIcon, kIcon, Music);
    Register("IconShare", kIcon, kIcon, Share);
    Register("IconStar", kIcon, kIcon, StarIcon);
    Register("IconTrophy", kIcon, kIcon, Trophy);
    Register("IconGift", kIcon, kIcon, Gift);
    Register("IconCalendar", kIcon, kIcon, Calendar);
    Register("IconVideo", kIcon, kIcon, Video);
    Register("IconPlay", kIcon, kIcon, PlayIcon);
    Register("IconBack", kIcon, kIcon, Back);
    Register("IconArrowLeft", kIcon, kIcon, ArrowLeft);
    Register("IconArrowRight", kIcon, kIcon, ArrowRight);
    Register("IconCheck", kIcon, kIcon, Check);
    Register("IconRank", kIcon, kIcon, Rank);
    Register("IconMore", kIcon, kIcon, More);
    Register("IconGlobe", kIcon, kIcon, Globe);
    Register("IconExit", kIcon, kIcon, Exit);
    Register("IconCross", kIcon, kIcon, Cross);
    Register("IconRifle", 256, 128, Rifle);
    // The size must keep the 16:9 shape that Backdrop assumes for its width.
    Register("UiBackdrop", 640, 360, Backdrop);
    Register("UiWheel", 512, 512, Wheel);
    Register("UiPointer", kIcon, kIcon, Pointer);
}

}  // namespace tf
