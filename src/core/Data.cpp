/*
 * Fills Data::weapons from JSON. LoadWeapons walks the catalogue in order and lets LoadRow read
 * one file per name, adding a row only when that file gave no errors. Problems are gathered in one
 * list instead of stopping the load. As faulty entries are skipped, later weapons move up: if the
 * second of three fails, the third gets index 1.
 */
#include "core/Data.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <set>

namespace tf {
namespace {

constexpr const char* kCatalogue = "weapons/catalogue.json";
// What a weapon file carries besides its row: the player template is built from these.
constexpr std::array<std::string_view, 4> kTemplateSections = {"class", "behaviour", "sounds", "model"};

std::optional<WeaponStats> LoadRow(const engine::ContentLibrary& content, const std::string& name,
                                   std::vector<std::string>& errors) {
    engine::LoadContext ctx;
    ctx.file = "weapons/" + name + ".json";
    std::string error;
    auto j = content.ReadJson(ctx.file, &error);
    if (!j) {
        errors.push_back(error);
        return std::nullopt;
    }
    if (!j->is_object()) {
        errors.push_back(ctx.file + ": expected an object");
        return std::nullopt;
    }
    WeaponStats row;
    row.weaponName = name;
    engine::Json fields = *j;
    // These sections belong to the player template, so they are removed from the copy and only the
    // row's own keys reach LoadFields.
    for (auto section : kTemplateSections) fields.erase(std::string(section));
    engine::LoadFields(fields, row, ctx);
    // Walks the field list of WeaponStats itself, so a field added there becomes required in each
    // weapon file without a change here.
    std::apply(
        [&](const auto&... f) {
            auto need = [&](const char* field) {
                if (fields.contains(field)) return;
                ctx.fieldPath = {field};
                ctx.Fail("missing");
            };
            (need(f.name), ...);
        },
        WeaponStats::fields);
    if (!ctx.errors.empty()) {
        errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
        return std::nullopt;
    }
    return row;
}

}  // namespace

std::vector<std::string> Data::LoadWeapons(const engine::ContentLibrary& content) {
    // Cleared before reading, so a broken catalogue leaves an empty table and not the previous
    // one.
    weapons.clear();
    std::vector<std::string> errors;
    std::string error;
    auto catalogue = content.ReadJson(kCatalogue, &error);
    if (!catalogue) {
        errors.push_back(error);
    } else if (!catalogue->is_object() || !(*catalogue)["weapons"].is_array()) {
        errors.push_back(std::string(kCatalogue) + ": weapons: expected a list of weapon names");
    } else {
        const auto& names = (*catalogue)["weapons"];
        std::set<std::string> seen;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string where = std::string(kCatalogue) + ": weapons[" + std::to_string(i) + "]";
            if (!names[i].is_string()) {
                errors.push_back(where + ": expected a weapon name");
                continue;
            }
            const auto name = names[i].get<std::string>();
            // A name counts as seen even if its file then fails to load, so a repeat is reported
            // and not tried again.
            if (!seen.insert(name).second) {
                errors.push_back(where + ": \"" + name + "\" is listed twice");
                continue;
            }
            if (auto row = LoadRow(content, name, errors)) weapons.push_back(std::move(*row));
        }
        // Checked against the loaded rows, not the listed names: a starting weapon with a broken
        // file is reported for the file and again here.
        for (auto wanted : {DefaultWeapon1, DefaultWeapon2})
            if (std::none_of(weapons.begin(), weapons.end(),
                             [&](const WeaponStats& w) { return w.weaponName == wanted; }))
                errors.push_back(std::string(kCatalogue) + ": weapons: the starting weapon \"" + std::string(wanted) +
                                 "\" is missing");
    }
    for (const auto& e : errors) engine::Log::Error(e);
    return errors;
}

}  // namespace tf
