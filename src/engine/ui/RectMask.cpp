/*
 * Works out the screen area left to an object by intersecting the screen rectangles of the enabled
 * masks above it. The walk starts at the parent, so an object's own mask does not clip it.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

int RectMask::live_ = 0;

RectMask::RectMask() { ++live_; }
RectMask::~RectMask() { --live_; }

std::optional<Rect> RectMask::ClipOf(const Object& object) {
    if (live_ == 0) return std::nullopt;
    std::optional<Rect> clip;
    for (const Object* o = object.parent(); o; o = o->parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        const RectTransform* rt = mask && mask->enabled() ? o->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const Rect r = rt->screenRect();
        if (!clip) {
            clip = r;
            continue;
        }
        const float x0 = std::max(clip->xMin(), r.xMin()), y0 = std::max(clip->yMin(), r.yMin());
        const float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
        // Masks that do not overlap give size 0, not a negative one: spans 0..10 and 20..30 give
        // x0 = 20, x1 = 10 and width 0, which contains no point.
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    return clip;
}

}  // namespace engine
