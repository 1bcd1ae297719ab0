/*
 * Paints the two joystick pictures from discs and rings in coordinates that run 0 to 1 across the
 * picture, and registers each under a name with a function that draws it on request.
 */
#include "ui/JoystickPictures.h"

#include "ui/VectorPicture.h"

#include <string>

namespace tf {
namespace {

using engine::Color;
using engine::Vector2;
using namespace sdf;

constexpr Vector2 kCentre{0.5f, 0.5f};

void Register(const std::string& name, void (*paint)(VectorPicture&)) {
    // The name and painter are captured by value because the function outlives this call.
    engine::Texture::RegisterGenerated(name, [=] {
        VectorPicture picture(128, 128);
        paint(picture);
        return picture.ToTexture(name);
    });
}

// Light over dark, so that the base reads on sand and sky alike.
void Base(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Circle(p, kCentre, 0.47f); }, Color{0.05f, 0.07f, 0.1f, 0.3f});
    pic.Fill([](Vector2 p) { return Ring(Circle(p, kCentre, 0.455f), 0.02f); }, Color{1, 1, 1, 0.85f});
    pic.Fill([](Vector2 p) { return Ring(Circle(p, kCentre, 0.3f), 0.008f); }, Color{1, 1, 1, 0.3f});
}

void Knob(VectorPicture& pic) {
    pic.Fill([](Vector2 p) { return Circle(p, kCentre, 0.47f); }, Color{0.12f, 0.14f, 0.18f, 0.9f});
    pic.Fill(
        [](Vector2 p) {
            return Circle(p, kCentre, 0.42f);
        },
        [](Vector2 p) {
            // Falls from 0.95 at y 0 to 0.65 at y 1, with a touch more blue.
            const float shade = 0.95f - 0.3f * p.y;
            return Color{shade, shade, shade + 0.02f, 1};
        });
}

}  // namespace

void RegisterJoystickPictures() {
    Register("JoystickRing", Base);
    Register("JoystickKnob", Knob);
}

}  // namespace tf
