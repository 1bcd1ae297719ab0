/*
 * Forwards the static GUI calls to the OverlayPass now running, which holds the state they work
 * on, the tint included.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Log.h"
#include "engine/ui/OverlayPass.h"

namespace engine {

namespace {

OverlayPass* Pass() {
    OverlayPass* pass = OverlayPass::Current();
    if (!pass) Log::Error("GUI functions can only be called from inside OnGUI");
    return pass;
}

}  // namespace

void GUI::DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture) {
    if (OverlayPass* pass = Pass()) pass->DrawTexture(rect, texture);
}

bool GUI::Button(const Rect& rect, const std::shared_ptr<Texture>& texture) {
    OverlayPass* pass = Pass();
    return pass && pass->Button(rect, texture);
}

// Asks Current() directly instead of Pass(), so reading the tint outside OnGUI gives a default
// Color without logging an error.
Color GUI::color() {
    OverlayPass* pass = OverlayPass::Current();
    return pass ? pass->color : Color{};
}

void GUI::SetColor(Color c) {
    if (OverlayPass* pass = Pass()) pass->color = c;
}

}  // namespace engine
