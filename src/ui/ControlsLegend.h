#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <optional>

namespace tf {

// The controls in use drawn as a small picture inside its rectangle: one row per action, its
// keys as keycaps, its mouse buttons lit on a mouse or its pad buttons in their shapes and
// colours, and the action's name beside them. The rows are made when the device in use
// changes and kept otherwise.
class ControlsLegend final : public engine::Component {
public:
    // Canvas units: the height of a row and the size of the action's name.
    float rowHeight = 22;
    int fontSize = 11;

    static constexpr auto fields = engine::authored(engine::field("rowHeight", &ControlsLegend::rowHeight),
                                                    engine::field("fontSize", &ControlsLegend::fontSize));

    void Show(bool gamepad);
    // Whose legend shows: the pad's, the keyboard's, or none yet.
    std::optional<bool> shown() const { return shown_; }
    // The rows' parent.
    engine::Object* rows() const { return rows_.Get(); }

private:
    std::optional<bool> shown_;
    engine::Handle<engine::Object> rows_;
};

// Paints the legend's pictures when first used: "LegendKey" (a keycap, drawn 9-sliced),
// "LegendPadButton" (a face button, tinted by its name), "LegendPadShoulder", "LegendPadStick",
// and the mouse "LegendMouse" with its parts lit: "LegendMouseleft", "LegendMouseright",
// "LegendMousewheel".
void RegisterLegendPictures();

}  // namespace tf
