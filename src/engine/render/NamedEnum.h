#pragma once

// Authored enumerations written by name in content ("Box", "Skybox", ...); their number is
// accepted too. A type opts in with
//   inline constexpr std::array<std::pair<E, std::string_view>, N> kENames{...};
//   template <> struct FieldCodec<E> : NamedEnumCodec<E, kENames> {};

#include "engine/core/Fields.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <typename E, const auto& Names>
struct NamedEnumCodec {
    static bool Load(const Json& j, E& v, LoadContext& ctx) {
        for (const auto& [value, name] : Names)
            if ((j.is_string() && j.get<std::string>() == name) ||
                (j.is_number_integer() && j.get<int>() == static_cast<int>(value))) {
                v = value;
                return true;
            }
        std::string expected;
        for (const auto& entry : Names) expected += (expected.empty() ? "" : ", ") + std::string(entry.second);
        ctx.Fail("expected one of " + expected);
        return false;
    }
    static Json Save(E v) {
        for (const auto& [value, name] : Names)
            if (value == v) return std::string(name);
        return static_cast<int>(v);
    }
    static void Copy(E s, E& d, const RemapContext&) { d = s; }
};

}  // namespace engine
