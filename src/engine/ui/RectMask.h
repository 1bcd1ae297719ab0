#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace engine {

class Object;

// Clips everything below its object to the object's rectangle: the parts outside are neither
// drawn nor take pointers. Masks inside masks clip to the overlap.
class RectMask final : public Component {
public:
    RectMask();
    ~RectMask() override;
    RectMask(const RectMask&) = delete;
    RectMask& operator=(const RectMask&) = delete;

    // The screen area an object below masks is confined to; none when no enabled mask is
    // above it.
    static std::optional<Rect> ClipOf(const Object& object);

private:
    static int live_;  // lets the common case of no masks skip the walk up the hierarchy
};

}  // namespace engine
