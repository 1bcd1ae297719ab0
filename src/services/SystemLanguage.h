#pragma once

#include <string_view>

namespace tf {

// The device languages in the order the promotion server numbers them.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

// The language of a POSIX locale name such as "en_US.UTF-8" or "zh_TW".
SystemLanguage LanguageOfLocale(std::string_view locale);
// The user's language from the environment (LC_ALL, LC_MESSAGES, then LANG).
SystemLanguage DeviceLanguage();

}  // namespace tf
