/*
 * Walks object trees for layout and for drawing, and finds the pointer handlers on a single
 * object. Both walks visit an object before its children and stop at an inactive one, which leaves
 * out its whole subtree.
 */
#include "engine/ui/UiHierarchy.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

void LayoutObject(const Object& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* rt = o.GetComponent<RectTransform>()) rt->ApplyLayout();
    for (const auto& child : o.children()) LayoutObject(*child);
}

void CollectFrom(const Object& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    // out already holds the graphics of objects visited earlier, so only the entries from here on
    // are filtered. An index is kept because appending can invalidate iterators.
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    o.CollectComponents(out);
    out.erase(std::remove_if(out.begin() + first, out.end(), [](const Graphic* g) { return !g->enabled(); }),
              out.end());
    for (const auto& child : o.children()) CollectFrom(*child, out);
}

}  // namespace

void LayoutCanvas(const Canvas& canvas) {
    canvas.ApplyLayout();
    LayoutObject(canvas.gameObject());
}

void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) { CollectFrom(canvas.gameObject(), out); }

void CollectEnabledHandlers(const Object& object, std::vector<PointerHandler*>& out) {
    // PointerHandler is a separate base beside Component, hence the dynamic_cast; the enabled
    // state is asked of the component.
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
}

// Same test as CollectEnabledHandlers, but stops at the first match and needs no list.
bool HasEnabledHandler(const Object& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace engine
