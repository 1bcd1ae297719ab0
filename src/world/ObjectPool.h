#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace tf {

// A named pool of reusable copies of one template. A copy is free while its own active flag
// is off; when every copy is out and the pool is full, the oldest is destroyed for a new one.
class ObjectPool {
public:
    std::string Name;
    engine::Handle<engine::Object> Template;
    int MaxCount = 1;
    // Copies made at the start of a battle (at most MaxCount), so that the pool's growth is
    // paid before play: as many as a busy battle keeps out at once.
    int WarmCount = 0;
    std::vector<engine::Handle<engine::Object>> TemplateList;

    static constexpr auto fields =
        engine::authored(engine::field("Name", &ObjectPool::Name), engine::field("Template", &ObjectPool::Template),
                         engine::field("MaxCount", &ObjectPool::MaxCount),
                         engine::field("WarmCount", &ObjectPool::WarmCount));

    bool Contains(const engine::Object* go) const;
    // A free copy (unchanged, still inactive) or a new one spawned from the template.
    engine::Object* GetObject();
    void HideObject(engine::Object* go);
    void HideAllObject();
    // Forgets every copy; the copies themselves are left alone.
    void InitPool();
    // Adds free copies up to WarmCount. They are made inactive and wake when first handed
    // out and activated, like any free copy.
    void Warm();

private:
    void DropDestroyed();
};

// The authored list of pools, loaded as the resource "pool".
class ObjectPoolList {
public:
    static constexpr const char* kResourceName = "pool";
    std::vector<ObjectPool> PoolList;

    static constexpr auto fields = engine::authored(engine::field("PoolList", &ObjectPoolList::PoolList));

    // Names are unique, every pool has a template and room for at least one copy.
    bool Validate(engine::LoadContext& ctx) const;
};

}  // namespace tf
