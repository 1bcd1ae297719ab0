#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/render/NamedEnum.h"
#include "engine/render/RenderList.h"

namespace tf {

// How a marker is drawn on the minimap.
enum class MinimapShape { Dot, Square, Diamond };

inline constexpr std::array<std::pair<MinimapShape, std::string_view>, 3> kMinimapShapeNames{
    {{MinimapShape::Dot, "Dot"}, {MinimapShape::Square, "Square"}, {MinimapShape::Diamond, "Diamond"}}};

// Puts its object on the minimap. A marker hidden until seen shows only for revealTime seconds
// after the last Reveal (whoever decides what the player's side perceives calls it); the others
// show always. OnDie takes the marker off the map at once, whatever becomes of its object.
class MinimapMarker final : public engine::Listed<MinimapMarker> {
public:
    MinimapShape shape = MinimapShape::Dot;
    engine::Color color{1, 1, 1, 1};
    float size = 7;  // canvas units
    bool hiddenUntilSeen = false;
    float revealTime = 4;
    // Beyond the minimap's radius the marker stays on its rim instead of leaving the map.
    bool pinToEdge = false;
    // Flashes per second; 0 for a steady marker.
    float blinkRate = 0;

    static constexpr auto fields = engine::authored(
        engine::field("shape", &MinimapMarker::shape), engine::field("color", &MinimapMarker::color),
        engine::field("size", &MinimapMarker::size), engine::field("hiddenUntilSeen", &MinimapMarker::hiddenUntilSeen),
        engine::field("revealTime", &MinimapMarker::revealTime), engine::field("pinToEdge", &MinimapMarker::pinToEdge),
        engine::field("blinkRate", &MinimapMarker::blinkRate));

    // The player's side perceives the object now.
    void Reveal();
    // The object is gone for the map: the marker leaves it now and never comes back.
    void OnDie();
    bool dead() const { return dead_; }
    // How strongly the marker shows at game time now: 0 hidden, 1 fully shown; a revealed
    // marker fades out over the last second of its reveal.
    float Visibility(double now) const;

    void OnEnable() override;

    // The live markers of a world, in the order they were enabled.
    static void In(const engine::World& world, std::vector<MinimapMarker*>& out) {
        engine::RenderList<MinimapMarker>::In(world, out);
    }

private:
    bool dead_ = false;
    double revealedAt_ = -1e9;
};

}  // namespace tf

namespace engine {
template <>
struct FieldCodec<tf::MinimapShape> : NamedEnumCodec<tf::MinimapShape, tf::kMinimapShapeNames> {};
}  // namespace engine
