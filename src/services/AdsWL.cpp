/*
 * Fetches the promotion configuration and applies it. getAds posts a JSON request and waits,
 * getAdsRet unwraps the JSON reply, and the XML text inside it goes through ConfigReader into
 * gameWLManager and the advertising identifiers. Only after that succeeds is the text cached,
 * unused pictures removed and the picture download started. SetHost has to be called before getAds
 * for its address to take effect, and ret stays at -1 until a reply has been read.
 */
#include "services/AdsWL.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/WebTransfers.h"
#include "services/AdUnitIds.h"
#include "services/FileManager.h"
#include "services/GameR.h"
#include "services/SystemLanguage.h"
#include "services/WLTAds.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace tf {

using engine::Log;
using Json = nlohmann::json;

namespace {

// A static inside the function is built on first use, so the override can be set at any point,
// even while other statics are being constructed.
std::string& HostOverride() {
    static std::string host;
    return host;
}

// The result is a view into the argument and must not outlive it. For two blanks, \"12\" and a
// blank, first is 2 and the last match is 3, so 3 - 2 + 1 = 2 characters remain. Text made only of
// blanks gives an empty view.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// A decimal 32-bit integer, blanks around it and a leading sign allowed.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars doesn't accept a plus sign, so it is removed by hand. Without the second test,
    // \"+-5\" would then be read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: \"12a\" stops at the letter and is refused, and so is
    // 3000000000, which doesn't fit in an int.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "true" or "false" in any letter case, blanks around it allowed.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    // The word must be given in lower case, as only the text is folded. Comparing sizes first
    // keeps std::equal from reading past the end of the word.
    auto is = [&](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

// How a JSON value reads as text in the log: strings as they are, other values as JSON.
std::string TextOf(const Json& j) {
    if (j.is_string()) return j.get<std::string>();
    // Nested values are only named: writing them out would recurse as deep as they are nested.
    if (j.is_structured()) return j.is_array() ? "(a JSON array)" : "(a JSON object)";
    // The replace handler puts a substitute character in place of invalid UTF-8, where the default
    // handler would throw from a mere log line.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Applies one configuration document; stops at the first value it cannot read.
class ConfigReader {
public:
    // Keeps a reference, so the manager must outlive the reader.
    explicit ConfigReader(GameWLManager& manager) : manager_(manager) {}

    // Comments and loose text between elements are skipped. Values are stored as they are read, so
    // those ahead of a faulty element have already been applied when this returns false.
    bool Apply(const pugi::xml_node& game) {
        for (pugi::xml_node e = game.first_child(); e; e = e.next_sibling()) {
            if (e.type() != pugi::node_element) continue;
            if (!ApplyGameElement(e)) return false;
        }
        return true;
    }
    const std::string& error() const { return error_; }

private:
    // Returns false so that a reader can record the message and give up in one statement.
    bool Fail(std::string_view element, std::string_view text, std::string_view expected) {
        error_ = fmt::format("WL: <{}> \"{}\" is not {}", element, text, expected);
        return false;
    }
    bool ReadInt(const pugi::xml_node& e, int& out) {
        // An element without text gives an empty string, which ParseInt refuses, so an empty
        // number is a fault and not zero. The target is written only after a successful parse.
        const std::string_view text = e.text().get();
        const auto v = ParseInt(text);
        if (!v) return Fail(e.name(), text, "a whole number");
        out = *v;
        Log::Infof("WL {}: {}", e.name(), out);
        return true;
    }
    bool ReadBool(const pugi::xml_node& e, bool& out) {
        const std::string_view text = e.text().get();
        const auto v = ParseBool(text);
        if (!v) return Fail(e.name(), text, "true or false");
        out = *v;
        Log::Infof("WL {}: {}", e.name(), out);
        return true;
    }
    static void ReadString(const pugi::xml_node& e, std::string& out) {
        // Taken as it stands, blanks included, and it can't fail; an empty element clears the
        // target.
        out = e.text().get();
        Log::Infof("WL {}: {}", e.name(), out);
    }
    // The networks' identifiers are logged masked, as the ad settings log them.
    static void ReadId(const pugi::xml_node& e, std::string& out) {
        // Blanks and line breaks around the identifier come from the layout of the XML and would
        // otherwise become part of it.
        out = std::string(Trim(e.text().get()));
        Log::Infof("WL {}: {}", e.name(), AdUnitIds::Masked(out));
    }
    // "x, y": x then y, each trimmed; a third or later part is ignored, a single part sets x.
    bool ReadPos(const pugi::xml_node& e, engine::Vector2& out) {
        const std::string_view text = e.text().get();
        const auto comma = text.find(',');
        // Without a comma, find gives npos and substr takes the whole text. For \"10, 20\" the
        // comma is at 2, so x is read from \"10\" and y from \" 20\", whose blank ParseInt trims.
        const auto x = ParseInt(text.substr(0, comma));
        if (!x) return Fail(e.name(), text, "a position \"x, y\"");
        out.x = static_cast<float>(*x);
        if (comma != std::string_view::npos) {
            const auto rest = text.substr(comma + 1);
            const auto y = ParseInt(rest.substr(0, rest.find(',')));
            if (!y) return Fail(e.name(), text, "a position \"x, y\"");
            out.y = static_cast<float>(*y);
        }
        Log::Infof("WL {}: ({}, {})", e.name(), out.x, out.y);
        return true;
    }

    // Branches that can fail return their reader's result, while the identifier branches drop
    // through to the final true. Unknown names drop through as well, so a configuration may carry
    // elements this reader doesn't know.
    bool ApplyGameElement(const pugi::xml_node& e) {
        const std::string_view name = e.name();
        if (name == "id") return ReadInt(e, manager_.id);
        if (name == "plexabannerid")
            ReadId(e, AdUnitIds::primaryBannerId);
        else if (name == "plexafullid")
            ReadId(e, AdUnitIds::primaryFullId);
        else if (name == "vidraid")
            ReadId(e, AdUnitIds::videoGameId);
        else if (name == "korvexappid")
            ReadId(e, AdUnitIds::secondaryAppId);
        else if (name == "korvexappsign")
            ReadId(e, AdUnitIds::secondaryAppSign);
        else if (name == "MenuShowPos")
            return ReadPos(e, manager_.menuShowPos);
        else if (name == "StoreShowPos")
            return ReadPos(e, manager_.storeShowPos);
        else if (name == "PlayShowPos")
            return ReadPos(e, manager_.playShowPos);
        else if (name == "ExitShowPos")
            return ReadPos(e, manager_.exitShowPos);
        else if (name == "ads")
            return ApplyAds(e);
        return true;
    }

    bool ApplyAds(const pugi::xml_node& ads) {
        std::size_t taken = 0;
        for (pugi::xml_node ad = ads.child("ad"); ad; ad = ad.next_sibling("ad")) {
            // Compares before counting: if the limit were 3, the fourth item would find taken at 3
            // and end the loop. The surplus is dropped with a warning and the configuration still
            // counts as applied.
            if (taken++ == AdsWL::kMaxItems) {
                Log::Warningf("WL: only the first {} promoted items of the configuration are used", AdsWL::kMaxItems);
                break;
            }
            // A fresh item each time, so a field that an element leaves out keeps its default and
            // doesn't inherit the previous item's value. The item is added only once all its
            // elements have been read.
            GameWL g;
            for (pugi::xml_node e = ad.first_child(); e; e = e.next_sibling()) {
                if (e.type() != pugi::node_element) continue;
                if (!ApplyAdElement(e, g)) return false;
            }
            manager_.addGameWL(std::move(g));
        }
        return true;
    }

    // Numbers and switches can fail and so end the whole document; texts can't. Unknown elements
    // are ignored, as at the game level.
    bool ApplyAdElement(const pugi::xml_node& e, GameWL& g) {
        const std::string_view name = e.name();
        if (name == "adtype") return ReadInt(e, g.adtype);
        if (name == "showinterval") return ReadInt(e, g.showinterval);
        if (name == "showcount") return ReadInt(e, g.showcount);
        if (name == "MenuShow") return ReadBool(e, g.bMenuShow);
        if (name == "StoreShow") return ReadBool(e, g.bStoreShow);
        if (name == "PlayShow") return ReadBool(e, g.bPlayShow);
        if (name == "ExitShow") return ReadBool(e, g.bExitShow);
        if (name == "name")
            ReadString(e, g.name);
        else if (name == "package")
            ReadString(e, g.package);
        else if (name == "img")
            ReadString(e, g.img);
        else if (name == "filename")
            ReadString(e, g.filename);
        return true;
    }

    GameWLManager& manager_;
    std::string error_;
};

}  // namespace

void AdsWL::SetHost(std::string host) { HostOverride() = std::move(host); }

// The override wins over the settings file, which is read again on each call without one. A
// missing or wrongly typed host is logged and yields an empty string, which getAds takes to mean
// that there is no server.
std::string AdsWL::Server() {
    std::string host = HostOverride();
    if (host.empty()) {
        if (auto* content = engine::ContentLibrary::Current()) {
            std::string error;
            auto settings = content->ReadJson("settings/promo.json", &error);
            if (!settings)
                Log::Errorf("WL: {}", error);
            else if (auto it = settings->find("host"); it != settings->end() && it->is_string())
                host = it->get<std::string>();
            else
                Log::Error("WL: settings/promo.json: host: expected the server's address as a string");
        }
    }
    while (host.ends_with('/')) host.pop_back();
    // The slashes at the end of the host have been stripped by now, so the path is joined in one
    // form however the host was written. A host made only of slashes counts as empty.
    return host.empty() ? std::string() : host + std::string(kPath);
}

// The version sent is the id that the last applied configuration stored in the manager. It travels
// as text, whereas Language is sent as a number.
std::string AdsWL::RequestBody() {
    const Json body = {
        {"ServerVersion", "1"},
        {"AppVersion", "1"},
        {"ApiLevel", "16"},
        {"PackageName", GameR::packageName},
        {"Language", static_cast<int>(DeviceLanguage())},
        {"Platform", "Android"},
        {"AdsWLVersion", std::to_string(gameWLManager.id)},
        {"Test", bTest ? "True" : "False"},
    };
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

engine::Routine AdsWL::getAds() {
    // Done before anything can fail, so each early exit leaves ret at -1 and not at the result of
    // an earlier request.
    Reset2();
    const std::string server = Server();
    if (server.empty()) {
        Log::Error("WL: no promotion server is configured; the promotion list is not requested");
        co_return;
    }
    auto request = engine::io::WebTransfers::Of(engine::World::Current())
                       .Post(server, RequestBody(), "application/json; charset=utf-8");
    // The request itself is held by this coroutine for the whole wait, so the raw pointer copied
    // into the condition stays valid.
    const engine::io::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    if (!request->succeeded()) {
        Log::Warningf("WL: the promotion request to {} failed: {}", server, request->error());
        co_return;
    }
    getAdsRet(request->text());
}

// The steps run in a fixed order. The text is parsed before it is saved, so a configuration that
// can't be read never replaces the cached one. Pictures are cleaned up after parsing because the
// names to keep come from the manager. If saving fails, neither the clean-up nor the download
// takes place.
void AdsWL::getAdsRet(const std::string& postRet) {
    rmd = getRMD(postRet);
    Log::Infof("WL rc: {} msg: {} data: {}", rmd.rc, rmd.msg, TextOf(rmd.data));
    ret = rmd.rc;
    if (rmd.rc != 0) return;
    if (!rmd.data.is_string()) {
        Log::Warning("WL: the reply's data is not a text; nothing is applied");
        return;
    }
    // A reference into the rmd member, not a copy, so rmd must not be reassigned while text is in
    // use.
    const std::string& text = rmd.data.get_ref<const std::string&>();
    std::string error;
    if (!ParseWeaponsXml(text, &error)) {
        Log::Warning(error);
        return;
    }
    if (!FileManager::SaveNativeFile(text, FileManager::PathForFile(kCacheFile))) return;
    FileManager::RemoveUnusedFiles(gameWLManager.PictureNames());
    if (auto* wlt = WLTAds::wltAds.Get()) wlt->DownloadImg();
}

RMD AdsWL::getRMD(std::string_view postRet) {
    RMD r;
    Log::Infof("WL reply: {}", postRet);
    // With exceptions turned off, malformed input yields a discarded value. That isn't an object
    // either, so the one test below covers both bad JSON and the wrong kind of JSON.
    Json j = Json::parse(postRet, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("WL: the reply is not a JSON object");
        return r;
    }
    const auto rc = j.find("rc");
    std::optional<int> code;
    // The empty branch leaves code unset, so a missing rc ends in the same warning as an unusable
    // one.
    if (rc == j.end()) {
    } else if (rc->is_number_unsigned()) {
        if (rc->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            code = rc->get<int>();
    } else if (rc->is_number_integer()) {
        const auto v = rc->get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) code = static_cast<int>(v);
    } else if (rc->is_string()) {
        // A code sent as text, such as \"0\", is accepted too; a number with a fraction matches no
        // branch and is refused.
        code = ParseInt(rc->get_ref<const std::string&>());
    }
    if (!code) {
        Log::Warning("WL: the reply's rc is not a whole number");
        return r;
    }
    r.rc = *code;
    if (auto msg = j.find("msg"); msg != j.end()) r.msg = TextOf(*msg);
    // Moved, not copied: copying a value recurses as deep as it is nested.
    if (auto data = j.find("data"); data != j.end()) r.data = std::move(*data);
    return r;
}

bool AdsWL::ParseWeaponsXml(std::string_view text, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!parsed)
        return fail(fmt::format("WL: the configuration is not valid XML: {} at offset {}", parsed.description(),
                                parsed.offset));
    const pugi::xml_node game = doc.document_element();
    // A document without a root gives an empty node whose name is empty, so it fails here too.
    if (std::string_view(game.name()) != "game") return fail("WL: the configuration's root element is not <game>");
    ConfigReader reader(gameWLManager);
    if (!reader.Apply(game)) return fail(reader.error());
    return true;
}

// Marks that no reply has been read yet; getAdsRet then overwrites it with the reply's code.
void AdsWL::Reset2() { ret = -1; }

}  // namespace tf
