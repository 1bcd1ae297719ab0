#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

#include <vector>

namespace tf {

// A car's lamps and beams, shown while the scene's sun stands low (dusk, night and dawn) and
// hidden by day.
class CarLights final : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> lamps;
    // Sun height (1 straight overhead, 0 on the horizon) below which the lights are on.
    float onBelowSunHeight = 0.12f;

    static constexpr auto fields = engine::authored(engine::field("lamps", &CarLights::lamps),
                                                    engine::field("onBelowSunHeight", &CarLights::onBelowSunHeight));

    void OnEnable() override;
    void Update() override;

    // Whether it is dark enough for lights: without a sun it is.
    bool Dark() const;
    bool on() const { return on_; }

private:
    void Show(bool on);

    bool on_ = false;
    bool shown_ = false;
};

}  // namespace tf
