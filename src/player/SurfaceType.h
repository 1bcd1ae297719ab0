#pragma once

#include "engine/render/NamedEnum.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace tf {

// What a collider is made of: picks the bullet mark and the step sound.
enum class SurfaceType : std::int32_t {
    Default = 0,
    Blood = 1,
    Concrete = 2,
    Dirt = 3,
    Glass = 4,
    Metal = 5,
    Water = 6,
    Wood = 7
};

// The surfaces by name, as content writes them ("surface": "Wood"); the one list of them.
inline constexpr std::array<std::pair<SurfaceType, std::string_view>, 8> kSurfaceTypeNames = {{
    {SurfaceType::Default, "Default"},
    {SurfaceType::Blood, "Blood"},
    {SurfaceType::Concrete, "Concrete"},
    {SurfaceType::Dirt, "Dirt"},
    {SurfaceType::Glass, "Glass"},
    {SurfaceType::Metal, "Metal"},
    {SurfaceType::Water, "Water"},
    {SurfaceType::Wood, "Wood"},
}};

constexpr std::string_view SurfaceName(SurfaceType s) {
    for (const auto& [type, name] : kSurfaceTypeNames)
        if (type == s) return name;
    return "Default";
}

}  // namespace tf

template <>
struct engine::FieldCodec<tf::SurfaceType> : engine::NamedEnumCodec<tf::SurfaceType, tf::kSurfaceTypeNames> {};
