#pragma once

// The live, enabled renderers and cameras of one kind, kept as they are enabled and
// disabled, so that a frame walks them without searching the scene.

#include "engine/core/World.h"

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class Listed;

template <typename T>
class RenderList {
public:
    // Those of one world, in the order they were enabled.
    static std::vector<T*> In(const World& world) {
        std::vector<T*> out;
        In(world, out);
        return out;
    }
    // Each of every world, as the list holds them: a walk that allocates nothing. (A visitor
    // rather than a transformed view: clang 14, which builds the fuzz targets, cannot compile
    // libstdc++ 12's views.)
    template <typename Visit>
    static void ForEach(Visit&& visit) {
        for (Listed<T>* item : Items()) visit(static_cast<T*>(item));
    }
    // The same into a list the caller keeps, so that a frame's walk need not allocate.
    static void In(const World& world, std::vector<T*>& out) {
        out.clear();
        for (Listed<T>* item : Items())
            if (&item->world() == &world) out.push_back(static_cast<T*>(item));
    }

private:
    friend class Listed<T>;
    // Kept as the base: an item leaves the list from ~Listed, when its T part is already gone.
    static void Add(Listed<T>* item) {
        auto& all = Items();
        if (std::find(all.begin(), all.end(), item) == all.end()) all.push_back(item);
    }
    static void Remove(Listed<T>* item) {
        auto& all = Items();
        all.erase(std::remove(all.begin(), all.end(), item), all.end());
    }
    static std::vector<Listed<T>*>& Items() {
        static std::vector<Listed<T>*> items;
        return items;
    }
};

// Registers a component in its RenderList while it is enabled on an active object.
template <typename T>
class Listed : public Component {
public:
    void OnEnable() override { RenderList<T>::Add(this); }
    void OnDisable() override { RenderList<T>::Remove(this); }
    ~Listed() override { RenderList<T>::Remove(this); }
};

}  // namespace engine
