/*
 * Turns the environment's locale name into a language number. DeviceLanguage picks the variable,
 * and LanguageOfLocale cuts its value down and looks it up in two constant tables, first by
 * language and country for Chinese, then by language code alone. Comparison is exact and
 * case-sensitive, and whatever matches neither table is Unknown.
 */
#include "services/SystemLanguage.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace tf {

namespace {

using L = SystemLanguage;

// ISO 639 codes (and the old ones some systems still use) of each language.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"zh", L::Chinese},       {"cs", L::Czech},
    {"da", L::Danish},        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},
    {"el", L::Greek},         {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hu", L::Hungarian},
    {"is", L::Icelandic},     {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},
    {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},
    {"no", L::Norwegian},     {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"pl", L::Polish},
    {"pt", L::Portuguese},    {"ro", L::Romanian},      {"ru", L::Russian},       {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},
    {"tr", L::Turkish},       {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

// Chinese is told apart by the country, which decides the script.
constexpr std::pair<std::string_view, SystemLanguage> kChineseScripts[] = {
    {"zh_CN", L::ChineseSimplified},  {"zh_SG", L::ChineseSimplified},  {"zh_TW", L::ChineseTraditional},
    {"zh_HK", L::ChineseTraditional}, {"zh_MO", L::ChineseTraditional},
};

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // "ll_CC.charset@modifier"
    locale = locale.substr(0, locale.find_first_of(".@"));
    // This table goes first, since the code "zh" alone would give plain Chinese. "zh_TW.UTF-8" is
    // cut to "zh_TW" and found here; "zh" without a country falls through to the next table.
    for (auto [name, language] : kChineseScripts)
        if (locale == name) return language;
    // "en_US" becomes "en"; without an underscore find returns npos and the whole name is kept.
    const auto code = locale.substr(0, locale.find('_'));
    for (auto [c, language] : kCodes)
        if (code == c) return language;
    return L::Unknown;
}

SystemLanguage DeviceLanguage() {
    // The first variable that is set and not empty decides, even if its value is not recognized:
    // LC_ALL=C gives Unknown although LANG may be de_DE.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return LanguageOfLocale(value);
    return L::Unknown;
}

}  // namespace tf
