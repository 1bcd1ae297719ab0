/*
 * Loads the advertising identifiers from settings, checking each against the form its network
 * expects. Values are gathered first and stored only if the whole file passes, so a bad file
 * changes nothing. LoadOnce guards this reading with a flag, and Masked shortens an identifier for
 * logging.
 */
#include "services/AdUnitIds.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "platform/ads/AdIdForms.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tf {

using engine::Log;

namespace {

constexpr const char* kFile = "settings/ads.json";

// One row per setting: its key, where the value goes, the check it must pass and the wording of
// that check for the log. The wording and the check must be changed together.
struct Setting {
    const char* name;
    std::string* id;
    bool (*valid)(std::string_view);
    const char* form;
};

}  // namespace

bool AdUnitIds::Load() {
    const auto settings = engine::ContentLibrary::ReadSettings(kFile);
    if (!settings) return false;
    if (!settings->is_object()) {
        Log::Errorf("{}: expected an object", kFile);
        return false;
    }
    const Setting table[] = {
        {"primaryBannerId", &primaryBannerId, ads::IsPrimaryUnitId, "38 characters, \"<publisher>/<unit>\""},
        {"primaryFullId", &primaryFullId, ads::IsPrimaryUnitId, "38 characters, \"<publisher>/<unit>\""},
        {"primaryRewardId", &primaryRewardId, ads::IsPrimaryUnitId, "38 characters, \"<publisher>/<unit>\""},
        {"videoGameId", &videoGameId, ads::IsVideoGameId, "7 decimal digits"},
        {"secondaryAppId", &secondaryAppId, ads::IsSecondaryAppId, "24 hexadecimal characters"},
        {"secondaryAppSign", &secondaryAppSign, ads::IsSecondaryAppSignature, "40 hexadecimal characters"},
    };
    std::vector<std::pair<std::string*, std::string>> read;
    // Faults are noted and the loop carries on, so one run logs every bad or unknown field and not
    // just the first.
    bool ok = true;
    for (const Setting& s : table) {
        const auto it = settings->find(s.name);
        if (it == settings->end() || !it->is_string() || !s.valid(it->get<std::string>())) {
            Log::Errorf("{}: {}: expected a text of {}", kFile, s.name, s.form);
            ok = false;
            continue;
        }
        read.emplace_back(s.id, it->get<std::string>());
    }
    // A key outside the table fails the load as well, so a misspelt name is reported under its own
    // spelling. A new setting must therefore have a row in the table before content may use it.
    for (auto it = settings->begin(); it != settings->end(); ++it)
        if (std::none_of(std::begin(table), std::end(table), [&](const Setting& s) { return it.key() == s.name; })) {
            Log::Errorf("{}: {}: unknown field", kFile, it.key());
            ok = false;
        }
    if (!ok) return false;
    for (auto& [slot, value] : read) *slot = std::move(value);
    return true;
}

void AdUnitIds::LoadOnce() {
    // The flag is set before the attempt, so a failed load isn't tried again here. Calling Load
    // directly neither checks nor sets it.
    if (std::exchange(attempted_, true)) return;
    Load();
}

std::string AdUnitIds::Masked(std::string_view id) {
    // At most a third of the text is shown, and never more than 4 characters: 24 characters show
    // 4, 7 show 2, and 2 show none. An empty identifier gives an empty result.
    const std::size_t shown = std::min<std::size_t>(4, id.size() / 3);
    return std::string(id.size() - shown, '*') + std::string(id.substr(id.size() - shown));
}

}  // namespace tf
