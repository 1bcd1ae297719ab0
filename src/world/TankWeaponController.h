#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace tf {

class WeaponLauncher;

// The weapons of a tank: every launcher below it, one of them enabled at a time.
class TankWeaponController final : public engine::Component {
public:
    std::vector<std::string> TargetTag{"Enemy"};
    std::vector<engine::Handle<WeaponLauncher>> WeaponLists;
    int CurrentWeapon = 0;

    static constexpr auto fields = engine::authored(engine::field("TargetTag", &TankWeaponController::TargetTag));

    // Collects the launchers and enables the first.
    void Awake() override;

    // The next launcher in turn, wrapping round.
    void SwitchWeapon();
    // Fires the current launcher (its own rate and ammunition decide whether a round leaves).
    void LaunchWeapon();
    WeaponLauncher* current() const;

private:
    void EnableOnly(int index);
};

}  // namespace tf
