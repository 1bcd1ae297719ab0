#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/render/CurveCodecs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <vector>

namespace tf {

// The prize wheel of the main menu: a spin costs 1500 coins, the wheel runs down along its
// speed curve, and the prize the fixed pointer points at pops out and is paid.
class Bonus final : public engine::Component {
public:
    static constexpr int kSpinPrice = 1500;
    static inline engine::Handle<Bonus> Instance;

    engine::Handle<engine::Button> btnBack, btnStart;
    // The prizes around the wheel, which is the parent of the first; the index is the prize id.
    std::vector<engine::Handle<engine::Image>> imgBonus;
    // The pointer: its up direction on the screen points at the winning prize.
    engine::Handle<engine::Image> check;
    engine::AnimationCurve ac;   // spin speed over normalised time
    engine::AnimationCurve ac2;  // prize scale over the prize animation
    bool isStart = false;

    static constexpr auto fields =
        engine::authored(engine::field("btnBack", &Bonus::btnBack), engine::field("btnStart", &Bonus::btnStart),
                         engine::field("imgBonus", &Bonus::imgBonus), engine::field("check", &Bonus::check),
                         engine::field("ac", &Bonus::ac), engine::field("ac2", &Bonus::ac2));

    void Init();
    void StartBonusGame();
    // The prize the pointer points at now (the lowest id on a tie); -1 without prizes.
    int PointedPrize() const;
    void GetAward(int awardId);

private:
    engine::Routine Spin();
    engine::Routine ShowPrize(engine::Handle<engine::Image> picture, int id);
    void SetButtons(bool interactable);
};

}  // namespace tf
