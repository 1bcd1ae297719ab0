/*
 * Finds pools by name and passes requests on to them, from one shared registry built on the first
 * call to Instance. Delayed hides run as routines on the application root, and their handles are
 * kept in hides_ so that InitAllPool can cancel them. At a change of scene InitAllPool comes
 * before WarmAllPool, because warming counts the handles a pool still lists, dead ones included.
 */
#include "world/PoolManager.h"

#include "core/GameRoot.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tf {
namespace {

std::unique_ptr<PoolManager>& Slot() {
    static std::unique_ptr<PoolManager> instance;
    return instance;
}

// Holds a handle instead of a pointer, since the copy may be destroyed during the wait.
engine::Routine HideObj(engine::Handle<engine::Object> go, float time) {
    co_await engine::WaitSeconds(time);
    // Gone meanwhile: nothing to do. Handed out again meanwhile: hidden all the same.
    if (go) PoolManager::Instance().HideObject(go.Get());
}

}  // namespace

PoolManager& PoolManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new PoolManager());
    return *slot;
}

void PoolManager::Reset() { Slot().reset(); }

PoolManager::PoolManager() {
    auto list = engine::Resources::Load<ObjectPoolList>(ObjectPoolList::kResourceName);
    if (!list) {
        engine::Log::Error("the pool list \"pool\" could not be loaded; no pools are available");
        return;
    }
    // Each pool is copied into the registry, so the copies it hands out are tracked here and not
    // in the loaded list.
    for (const auto& pool : list->PoolList) poolDict.emplace(pool.Name, pool);
}

void PoolManager::LogUnknown(std::string_view poolName) { engine::Log::Errorf("没有这个 {} 池子！", poolName); }

engine::Object* PoolManager::GetObject(std::string_view poolName) {
    auto it = poolDict.find(poolName);
    if (it == poolDict.end()) {
        LogUnknown(poolName);
        return nullptr;
    }
    return it->second.GetObject();
}

engine::Object* PoolManager::GetObject(std::string_view poolName, const engine::Vector3& pos,
                                       const engine::Quaternion& qua) {
    engine::Object* go = GetObject(poolName);
    // Placed while a reused copy is still inactive, so that code run on activation finds it at the
    // new spot.
    if (go) go->transform().SetPositionAndRotation(pos, qua);
    return go;
}

void PoolManager::HideObject(engine::Object* go) {
    if (!go || !go->Alive()) return;
    for (auto& [name, pool] : poolDict) {
        if (pool.Contains(go)) {
            pool.HideObject(go);
            return;
        }
    }
}

void PoolManager::HideObject(engine::Object* go, float time) {
    GameRoot* root = GameRoot::Instance.Get();
    if (!root) {
        engine::Log::Error("a delayed hide needs the application root; hiding at once");
        HideObject(go);
        return;
    }
    // Finished routines are cleared out at each new delayed hide, which keeps the list from
    // growing without end.
    std::erase_if(hides_, [](const engine::RoutineHandle& h) { return !h.Running(); });
    hides_.push_back(root->StartCoroutine(HideObj(engine::Handle<engine::Object>(go), time)));
}

void PoolManager::HideAllObject(std::string_view poolName) {
    auto it = poolDict.find(poolName);
    if (it == poolDict.end()) {
        LogUnknown(poolName);
        return;
    }
    it->second.HideAllObject();
}

void PoolManager::InitAllPool() {
    if (GameRoot* root = GameRoot::Instance.Get())
        for (auto& h : hides_) root->StopCoroutine(h);
    hides_.clear();
    for (auto& [name, pool] : poolDict) pool.InitPool();
}

void PoolManager::WarmAllPool() {
    for (auto& [name, pool] : poolDict) pool.Warm();
}

std::size_t PoolManager::PendingHides() const {
    std::size_t n = 0;
    for (auto& h : hides_) n += h.Running() ? 1 : 0;
    return n;
}

}  // namespace tf
