#pragma once

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Object;
class PointerHandler;

// Walks of a canvas hierarchy in drawing order: an object, then its children in sibling
// order; inactive objects and their children are left out.

// Lays out every active element of the canvas, parents before children.
void LayoutCanvas(const Canvas& canvas);
// The enabled graphics of the canvas, back to front.
void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out);
// Appends the enabled pointer handlers on an object to out.
void CollectEnabledHandlers(const Object& object, std::vector<PointerHandler*>& out);
bool HasEnabledHandler(const Object& object);

}  // namespace engine
