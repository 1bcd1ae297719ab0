#pragma once

// A material: a shader name plus named float and colour properties, as the sky's procedural
// shader reads them ("_AtmosphereThickness", "_SkyTint", ...). Content keeps materials as
// resources: resources/NAME.json {"type": "Material", "shader": ..., "floats": [...]} and
// refers to them by name.

#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0;
    static constexpr auto fields = authored(field("name", &MaterialFloat::name), field("value", &MaterialFloat::value));
};

struct MaterialColor {
    std::string name;
    Color value;
    static constexpr auto fields = authored(field("name", &MaterialColor::name), field("value", &MaterialColor::value));
};

class Material {
public:
    // The procedural sky; its properties and their defaults:
    //   _AtmosphereThickness 1 (0 clear and dark .. 5 hazy and red), _Exposure 1.3,
    //   _SunSize 0.04, _SkyTint, _GroundColor.
    static constexpr std::string_view kProceduralSky = "Skybox/Procedural";
    static std::shared_ptr<Material> MakeProceduralSky();

    std::string name;
    std::string shader{kProceduralSky};
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property, const Color& fallback = {}) const;
    void SetColor(std::string_view property, const Color& value);

    static constexpr auto fields = authored(field("shader", &Material::shader), field("floats", &Material::floats),
                                            field("colors", &Material::colors));
};

// Materials by resource name (resources/NAME.json with type "Material").
template <>
struct ResourceLoader<Material> {
    static std::shared_ptr<Material> Load(std::string_view name);
    static std::string NameOf(const Material& material) { return material.name; }
};

}  // namespace engine
