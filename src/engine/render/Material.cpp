/*
 * Stores a material's properties in two plain lists, one of floats and one of colours, searched
 * from the front by exact name. Reading a missing property gives the caller's fallback, while
 * setting one appends it, so the setters don't add a name twice to the same list. The lists are
 * separate: one name may stand in both with unrelated values.
 */
#include "engine/render/Material.h"

#include "engine/core/Content.h"

#include <algorithm>

namespace engine {

namespace {
// Taking V by deduction lets const getters and the setters share one search; the iterator follows
// the list's constness.
template <typename V>
auto FindProperty(V& list, std::string_view property) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == property; });
}
}  // namespace

// Each call makes a new material, so a caller can change its copy without touching another's.
std::shared_ptr<Material> Material::MakeProceduralSky() {
    auto m = std::make_shared<Material>();
    m->name = "ProceduralSky";
    m->shader = std::string(kProceduralSky);
    m->SetFloat("_AtmosphereThickness", 1.0f);
    m->SetFloat("_Exposure", 1.3f);
    m->SetFloat("_SunSize", 0.04f);
    m->SetColor("_SkyTint", {0.5f, 0.5f, 0.5f, 1});
    m->SetColor("_GroundColor", {0.37f, 0.35f, 0.34f, 1});
    return m;
}

bool Material::HasProperty(std::string_view property) const {
    return FindProperty(floats, property) != floats.end() || FindProperty(colors, property) != colors.end();
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = FindProperty(floats, property);
    return it == floats.end() ? fallback : it->value;
}

void Material::SetFloat(std::string_view property, float value) {
    if (auto it = FindProperty(floats, property); it != floats.end())
        it->value = value;
    else
        floats.push_back({std::string(property), value});
}

Color Material::GetColor(std::string_view property, const Color& fallback) const {
    auto it = FindProperty(colors, property);
    return it == colors.end() ? fallback : it->value;
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (auto it = FindProperty(colors, property); it != colors.end())
        it->value = value;
    else
        colors.push_back({std::string(property), value});
}

std::shared_ptr<Material> ResourceLoader<Material>::Load(std::string_view name) {
    auto material = Resources::Load<Material>(name);
    // The name isn't among Material's fields, so it is filled in from the resource name, which
    // NameOf then gives back. A name already set is kept, and a null result passes through.
    if (material && material->name.empty()) material->name = std::string(name);
    return material;
}

}  // namespace engine
