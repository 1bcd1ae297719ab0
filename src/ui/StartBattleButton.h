#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"

namespace tf {

// The menu's play button: after the loading step of the game-state hooks it opens the battle
// scene of the current map, where the match plays the chosen mode and level.
class StartBattleButton final : public engine::Component {
public:
    engine::Handle<engine::Button> btnPlay;

    static constexpr auto fields = engine::authored(engine::field("btnPlay", &StartBattleButton::btnPlay));

    void Awake() override;

    void OnBtnPlayClick();
};

}  // namespace tf
