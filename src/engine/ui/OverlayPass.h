#pragma once

#include "engine/input/InputTypes.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;
class World;

// One picture of the overlay, in screen pixels.
struct OverlayDraw {
    Rect rect;
    std::shared_ptr<Texture> texture;
    Color color;
};

// The immediate-mode overlay drawn over everything: once a frame every enabled component of
// an active object gets OnGUI, where GUI calls draw pictures and ask for buttons. A button
// takes a pointer that goes down inside it (the first button asked for, when they overlap)
// and reports a click in the frame that pointer comes up inside it again.
class OverlayPass {
public:
    OverlayPass() = default;
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    // Runs the pass with the frame's pointer events; tells for each event whether it went to
    // the overlay (a down an overlay button took); the answer holds until the next pass.
    const std::vector<bool>& Run(World& world, const std::vector<PointerEvent>& events);
    // What the last pass drew, in order.
    const std::vector<OverlayDraw>& draws() const { return draws_; }

    // The pass running now, or none outside it.
    static OverlayPass* Current();

    bool Button(const Rect& rect, const std::shared_ptr<Texture>& texture);
    void DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture);
    Color color;

private:
    const std::vector<PointerEvent>* events_ = nullptr;
    std::vector<bool> taken_;
    int nextControl_ = 0;
    std::unordered_map<int, int> hotControl_;  // pointer id → the button holding it
    std::vector<OverlayDraw> draws_;
};

}  // namespace engine
