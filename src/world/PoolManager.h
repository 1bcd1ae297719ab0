#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "world/ObjectPool.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The registry of named pools, made from the resource "pool" on first use and kept for the run.
class PoolManager {
public:
    static PoolManager& Instance();
    // Drops the registry so that the next use loads it again (a new run of the engine).
    static void Reset();

    std::map<std::string, ObjectPool, std::less<>> poolDict;

    // A copy from the named pool, still inactive if it was reused; the caller positions and
    // activates it. None, with an error logged, for a name no pool has.
    engine::Object* GetObject(std::string_view poolName);
    // The same, placed at a world position and rotation (not activated).
    engine::Object* GetObject(std::string_view poolName, const engine::Vector3& pos, const engine::Quaternion& qua);
    // Deactivates a copy of any pool; anything else is left alone.
    void HideObject(engine::Object* go);
    // Hides the copy after this many seconds of game time, on a routine of the application root.
    void HideObject(engine::Object* go, float time);
    void HideAllObject(std::string_view poolName);
    // Cancels the pending delayed hides and forgets every copy (their scene is gone).
    void InitAllPool();
    // Gives every pool its warm copies in the battle scene now running.
    void WarmAllPool();

    std::size_t PendingHides() const;

private:
    PoolManager();
    static void LogUnknown(std::string_view poolName);

    std::vector<engine::RoutineHandle> hides_;
};

}  // namespace tf
