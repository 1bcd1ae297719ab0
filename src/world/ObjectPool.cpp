/*
 * Hands out reusable copies of a template and takes them back by switching them off. There is no
 * separate free list: the copy's own active flag marks it as taken, so a caller has to activate
 * what GetObject returns before asking again, or it gets the same copy twice. TemplateList runs in
 * order of creation, which is how the oldest copy is found.
 */
#include "world/ObjectPool.h"

#include "engine/core/World.h"

#include <algorithm>
#include <set>

namespace tf {

void ObjectPool::DropDestroyed() {
    std::erase_if(TemplateList, [](const engine::Handle<engine::Object>& h) { return !h; });
}

bool ObjectPool::Contains(const engine::Object* go) const {
    if (!go) return false;
    return std::any_of(TemplateList.begin(), TemplateList.end(),
                       [go](const engine::Handle<engine::Object>& h) { return h.Get() == go; });
}

engine::Object* ObjectPool::GetObject() {
    // A copy destroyed by someone else (or with its scene) can no longer be handed out.
    DropDestroyed();
    for (auto& copy : TemplateList)
        if (!copy->activeSelf() && !copy->pendingDestroy()) return copy.Get();
    if (!Template) return nullptr;
    auto& world = engine::World::Current();
    // New copies join at the back, so the front is the oldest: with MaxCount 3 and A, B, C all
    // out, A is destroyed and the list becomes B, C, D.
    if (static_cast<int>(TemplateList.size()) >= MaxCount && !TemplateList.empty()) {
        world.Destroy(*TemplateList.front());
        TemplateList.erase(TemplateList.begin());
    }
    engine::Object& copy = world.Instantiate(*Template);
    TemplateList.emplace_back(&copy);
    return &copy;
}

void ObjectPool::HideObject(engine::Object* go) {
    if (Contains(go)) go->SetActive(false);
}

void ObjectPool::HideAllObject() {
    // Works on a snapshot, since deactivating a copy can run component code that changes
    // TemplateList.
    const auto copies = TemplateList;
    for (auto& copy : copies)
        if (copy && copy->activeSelf()) HideObject(copy.Get());
}

void ObjectPool::InitPool() { TemplateList.clear(); }

void ObjectPool::Warm() {
    if (!Template) return;
    auto& world = engine::World::Current();
    const auto target = static_cast<std::size_t>(std::clamp(WarmCount, 0, MaxCount));
    TemplateList.reserve(static_cast<std::size_t>(MaxCount));
    while (TemplateList.size() < target) {
        auto copy = world.Clone(*Template);
        // Switched off before the world adopts it, so the copy enters the scene inactive.
        copy->SetActive(false);
        TemplateList.emplace_back(&world.Adopt(std::move(copy)));
    }
}

bool ObjectPoolList::Validate(engine::LoadContext& ctx) const {
    bool ok = true;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < PoolList.size(); ++i) {
        const ObjectPool& p = PoolList[i];
        ctx.fieldPath = {"PoolList", "[" + std::to_string(i) + "]"};
        // The checks are chained, so an entry reports only its first problem, while the loop goes
        // on to later entries.
        if (!seen.insert(p.Name).second) {
            ctx.fieldPath.push_back("Name");
            ctx.Fail("duplicate pool name \"" + p.Name + "\"");
            ok = false;
        } else if (!p.Template) {
            ctx.fieldPath.push_back("Template");
            ctx.Fail("the pool \"" + p.Name + "\" has no template");
            ok = false;
        } else if (p.MaxCount < 1) {
            ctx.fieldPath.push_back("MaxCount");
            ctx.Fail("the pool \"" + p.Name + "\" must keep at least one copy");
            ok = false;
        }
    }
    ctx.fieldPath.clear();
    return ok;
}

}  // namespace tf
