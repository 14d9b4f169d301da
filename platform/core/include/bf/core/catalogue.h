#pragma once
// The player's language: every text a player sees goes through Translate(), which looks the English
// text up in the language's catalogue, a GNU gettext .po file in the assets (locale/<language>.po,
// msgid the English text, msgstr the translation). English needs no catalogue: a text without a
// translation shows as written.
#include "bf/base/diagnostic.h"
#include "bf/core/user_folders.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bf {

// msgid -> msgstr of a .po file's text; entries with an empty msgstr are left out. Problems (a line
// that is not a comment, keyword or string, a string that does not end) are reported with the line
// and skip that entry only.
std::unordered_map<std::string, std::string> ParsePoCatalogue(std::string_view text, const std::string& file,
                                                              std::vector<Diagnostic>& problems);

// The language to show: `setting` unless empty or "system"; else the first of $LANGUAGE's list, then
// the locale's ($LC_ALL, $LC_MESSAGES, $LANG, the first set), that is in `available` ("de_AT" finds
// "de"); "en" when none is. A "C" or "POSIX" locale asks for nothing.
std::string ChooseLanguage(std::string_view setting, const std::vector<std::string>& available,
                           const EnvironmentReader& environment);

// The languages with a catalogue in `localeFolder`, and "en".
std::vector<std::string> AvailableLanguages(const std::string& localeFolder);

// Makes `language` the one shown, reading localeFolder/<language>.po ("en": none). A missing or
// damaged catalogue is logged and the texts stay English.
void SetLanguage(const std::string& localeFolder, const std::string& language);
const std::string& CurrentLanguage();

// The text in the current language: its translation, or `english` itself when there is none.
std::string Translate(const std::string& english);

// A text with "{}" places for values, in the current language: the translation's places are filled
// in its own order; a translation whose places do not fit the values gives the English text.
template <class... Args>
std::string TranslateFormat(const std::string& english, const Args&... args) {
  try {
    return fmt::vformat(Translate(english), fmt::make_format_args(args...));
  } catch (const fmt::format_error&) {
    return fmt::vformat(english, fmt::make_format_args(args...));
  }
}

}  // namespace bf
