#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace tf {

// The spent cartridge casings of the player's weapons: three fixed rings of physics bodies,
// one per casing kind. A casing in use simply jumps to its new place when its turn comes.
class ShellPool final : public engine::Component {
public:
    static inline engine::Handle<ShellPool> Instance;

    engine::Handle<engine::Rigidbody> Shell1, Shell2, Shell3;
    int maxShell1Num = 1, maxShell2Num = 1, maxShell3Num = 1;
    std::vector<engine::Handle<engine::Rigidbody>> shellList1, shellList2, shellList3;
    int shell1Index = 0, shell2Index = 0, shell3Index = 0;

    static constexpr auto fields = engine::authored(
        engine::field("Shell1", &ShellPool::Shell1), engine::field("Shell2", &ShellPool::Shell2),
        engine::field("Shell3", &ShellPool::Shell3), engine::field("maxShell1Num", &ShellPool::maxShell1Num),
        engine::field("maxShell2Num", &ShellPool::maxShell2Num),
        engine::field("maxShell3Num", &ShellPool::maxShell3Num));

    // Spawns every casing, inactive.
    void Awake() override;

    // The next casing of kind 1, 2 or 3, kinematic, placed at pos and activated; none for
    // another kind or a kind without casings.
    engine::Rigidbody* GetShell(int shellId, engine::Vector3 pos);
    engine::Rigidbody* GetShell1();
    engine::Rigidbody* GetShell2();
    engine::Rigidbody* GetShell3();

private:
    void Fill(const engine::Handle<engine::Rigidbody>& shell, int count,
              std::vector<engine::Handle<engine::Rigidbody>>& list);
    static engine::Rigidbody* Next(std::vector<engine::Handle<engine::Rigidbody>>& list, int& index);
};

}  // namespace tf
