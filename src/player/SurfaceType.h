#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tf {

// What a collider is made of: picks the bullet mark and the step sound.
enum class SurfaceType : std::int32_t { Default = 0, Blood = 1, Concrete = 2, Dirt = 3, Glass = 4, Metal = 5, Water = 6, Wood = 7 };

inline constexpr std::array<std::string_view, 8> kSurfaceNames = {"Default", "Blood", "Concrete", "Dirt",
                                                                  "Glass",   "Metal", "Water",    "Wood"};

constexpr std::string_view SurfaceName(SurfaceType s) {
    const auto i = static_cast<std::size_t>(s);
    return i < kSurfaceNames.size() ? kSurfaceNames[i] : "Default";
}

}  // namespace tf
