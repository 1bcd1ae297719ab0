#pragma once

// The live, enabled renderers and cameras of one kind, kept as they are enabled and
// disabled, so that a frame walks them without searching the scene.

#include "engine/core/World.h"

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class RenderList {
public:
    static void Add(T* item) {
        auto& all = Items();
        if (std::find(all.begin(), all.end(), item) == all.end()) all.push_back(item);
    }
    static void Remove(T* item) {
        auto& all = Items();
        all.erase(std::remove(all.begin(), all.end(), item), all.end());
    }
    // Those of one world, in the order they were enabled.
    static std::vector<T*> In(const World& world) {
        std::vector<T*> out;
        for (T* item : Items())
            if (&item->world() == &world) out.push_back(item);
        return out;
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

// Registers a component in its RenderList while it is enabled on an active object.
template <typename T>
class Listed : public Component {
public:
    void OnEnable() override { RenderList<T>::Add(static_cast<T*>(this)); }
    void OnDisable() override { RenderList<T>::Remove(static_cast<T*>(this)); }
    ~Listed() override { RenderList<T>::Remove(static_cast<T*>(this)); }
};

}  // namespace engine
