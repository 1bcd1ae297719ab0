/*
 * Runs OnGUI across the world and matches the frame's pointer events to the buttons asked for
 * there. Run publishes the pass through g_current, which is how GUI calls reach Button and
 * DrawTexture; hotControl_ carries a held button from the frame of the down to the frame of the
 * up.
 */
#include "engine/ui/OverlayPass.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

namespace {
OverlayPass* g_current = nullptr;
}

OverlayPass* OverlayPass::Current() { return g_current; }

const std::vector<bool>& OverlayPass::Run(World& world, const std::vector<PointerEvent>& events) {
    events_ = &events;
    taken_.assign(events.size(), false);
    nextControl_ = 0;
    draws_.clear();
    OverlayPass* outer = g_current;
    g_current = this;
    world.RunHook(ComponentHook::OnGUI, [this](Component&) { color = Color{}; });
    g_current = outer;
    // Pointers that came up are free again, also when their button was not asked for.
    for (const PointerEvent& e : events)
        if (e.phase == PointerPhase::Up) hotControl_.erase(e.pointerId);
    events_ = nullptr;
    return taken_;
}

bool OverlayPass::Button(const Rect& rect, const std::shared_ptr<Texture>& texture) {
    // A button is known by its place in the call order, so a click needs the same number of
    // buttons asked for before it at the down and at the up.
    const int control = nextControl_++;
    bool clicked = false;
    // Events are taken in order, so a down and an up within one frame already make a click.
    for (std::size_t i = 0; i < events_->size(); ++i) {
        const PointerEvent& e = (*events_)[i];
        if (e.phase == PointerPhase::Down && !taken_[i] && rect.Contains(e.position)) {
            taken_[i] = true;
            hotControl_[e.pointerId] = control;
        } else if (e.phase == PointerPhase::Up) {
            auto it = hotControl_.find(e.pointerId);
            if (it == hotControl_.end() || it->second != control) continue;
            hotControl_.erase(it);
            clicked = clicked || rect.Contains(e.position);
        }
    }
    if (texture) DrawTexture(rect, texture);
    return clicked;
}

void OverlayPass::DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture) {
    if (texture) draws_.push_back({rect, texture, color});
}

}  // namespace engine
