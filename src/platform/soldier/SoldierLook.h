#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/render/NamedEnum.h"

namespace tf {

// What a part of a soldier's figure is painted as.
// Kit is the webbing, pouches and pack; Gear the weapon, boots and gloves.
enum class SoldierPaintRole { Uniform, Team, Skin, Gear, Kit };

inline constexpr std::array<std::pair<SoldierPaintRole, std::string_view>, 5> kSoldierPaintRoleNames{
    {{SoldierPaintRole::Uniform, "Uniform"},
     {SoldierPaintRole::Team, "Team"},
     {SoldierPaintRole::Skin, "Skin"},
     {SoldierPaintRole::Gear, "Gear"},
     {SoldierPaintRole::Kit, "Kit"}}};

// Marks a mesh of the figure with its role, so that one figure serves every team and variant.
class SoldierPaint final : public engine::Component {
public:
    SoldierPaintRole role = SoldierPaintRole::Uniform;

    static constexpr auto fields = engine::authored(engine::field("role", &SoldierPaint::role));
};

// The colours of a soldier variant: when created, every painted mesh of its figure takes the
// colour of its role (the team colour on helmet and vest makes the sides readable at a glance).
class SoldierLook final : public engine::Component {
public:
    engine::Color uniformColor{0.4f, 0.4f, 0.35f, 1};
    engine::Color teamColor{0.6f, 0.15f, 0.1f, 1};
    engine::Color skinColor{0.85f, 0.66f, 0.5f, 1};
    engine::Color gearColor{0.15f, 0.15f, 0.15f, 1};
    engine::Color kitColor{0.36f, 0.33f, 0.22f, 1};

    static constexpr auto fields = engine::authored(
        engine::field("uniformColor", &SoldierLook::uniformColor), engine::field("teamColor", &SoldierLook::teamColor),
        engine::field("skinColor", &SoldierLook::skinColor), engine::field("gearColor", &SoldierLook::gearColor),
        engine::field("kitColor", &SoldierLook::kitColor));

    const engine::Color& ColorOf(SoldierPaintRole role) const;
    void Awake() override;
};

}  // namespace tf

namespace engine {
template <>
struct FieldCodec<tf::SoldierPaintRole> : NamedEnumCodec<tf::SoldierPaintRole, tf::kSoldierPaintRoleNames> {};
}  // namespace engine
