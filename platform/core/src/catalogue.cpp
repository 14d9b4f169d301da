/*
 * Translates English texts by looking them up in a gettext .po file. ChooseLanguage picks a
 * language from the setting and the environment, out of a list such as AvailableLanguages returns;
 * SetLanguage then reads that language's file through ParsePoCatalogue and replaces the one
 * catalogue shared by the process. Translate and CurrentLanguage read that catalogue, so until the
 * first SetLanguage they answer in English.
 */
#include "bf/core/catalogue.h"

#include "bf/base/log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bf {
namespace {

struct Catalogue {
  std::string language = "en";
  std::unordered_map<std::string, std::string> entries;
};
// Built on first use, so a call made during static initialisation finds it ready. Readers take no
// lock: SetLanguage has to run while no other thread is translating.
Catalogue& Current() {
  static Catalogue catalogue;
  return catalogue;
}

// The text of a "..." string with the C escapes gettext writes; false when it does not end.
bool ReadString(std::string_view s, std::string& out) {
  if (s.size() < 2 || s.front() != '"') return false;
  out.clear();
  for (size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    // Only blanks may follow the closing quote. An escaped quote does not reach this test, because
    // the code below steps over it together with its backslash.
    if (c == '"') return s.substr(i + 1).find_first_not_of(" \t\r") == std::string_view::npos;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
      case '\\':
        out += s[i];
        break;
      default:
        return false;
    }
  }
  return false;
}

std::string_view Trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::unordered_map<std::string, std::string> ParsePoCatalogue(std::string_view text, const std::string& file,
                                                              std::vector<Diagnostic>& problems) {
  std::unordered_map<std::string, std::string> entries;
  std::string id, str, piece;
  enum class Part { None, Id, Str, Other } part = Part::None;  // Other: a msgctxt or a plural form
  bool broken = false;
  const auto finish = [&] {
    // The header entry has an empty msgid and an untranslated text an empty msgstr; neither is
    // stored, so Translate falls back to the English. When an id occurs twice, the later text
    // wins.
    if (!broken && !id.empty() && !str.empty()) entries[id] = str;
    id.clear();
    str.clear();
    part = Part::None;
    broken = false;
  };
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    // Capping at text.size() lets a last line without a newline be read; start then moves past the
    // size and ends the loop. Text that ends in a newline gives one more, empty line, which only
    // calls finish again.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty()) {
      finish();
      continue;
    }
    // A comment line does not end the entry it stands in.
    if (line.front() == '#') continue;
    const auto problem = [&](const std::string& what) {
      problems.push_back({file, number, 0, "", "", what});
      // Stays set until finish, so the entry is left out even if its later lines read well, while
      // parsing goes on.
      broken = true;
    };
    std::string_view value = line;
    if (line.starts_with("msgid ")) {
      // A msgid after a msgstr starts the next entry; after a msgctxt it belongs to that one.
      if (part == Part::Str) finish();
      part = Part::Id;
      value = Trimmed(line.substr(6));
    } else if (line.starts_with("msgstr ")) {
      part = Part::Str;
      value = Trimmed(line.substr(7));
    } else if (line.starts_with("msgctxt ") || line.starts_with("msgid_plural ") ||
               line.starts_with("msgstr[")) {
      // Contexts and plural forms are not used by the game's texts: such an entry is left out.
      if (line.starts_with("msgctxt ") && part == Part::Str) finish();
      problem("msgctxt and plural forms are not read");
      part = Part::Other;
      continue;
    } else if (line.front() != '"') {
      problem(fmt::format("'{}' is not a comment, a keyword or a string", line));
      continue;
    }
    if (!ReadString(value, piece)) {
      problem(fmt::format("the string {} does not end well", value));
      continue;
    }
    // Strings on continued lines are appended: msgid "" followed by "Good " and "day" gives the
    // key "Good day". Under Part::Other they are checked but dropped.
    if (part == Part::Id) id += piece;
    if (part == Part::Str) str += piece;
  }
  finish();
  return entries;
}

// Tries the setting, then LANGUAGE, then the locale, and ends at "en" whether or not that is in
// the list. A setting that is not available is no error; the environment decides instead.
std::string ChooseLanguage(std::string_view setting, const std::vector<std::string>& available,
                           const EnvironmentReader& environment) {
  const auto has = [&](std::string_view language) {
    return std::find(available.begin(), available.end(), language) != available.end();
  };
  // "de_AT.UTF-8@euro" asks for de_AT, then de.
  const auto pick = [&](std::string_view wanted) -> std::string {
    wanted = wanted.substr(0, wanted.find_first_of(".@"));
    // The encoding is cut off first, so "C.UTF-8" counts as "C" here. An empty result means no
    // match and sends the caller on to its next source.
    if (wanted.empty() || wanted == "C" || wanted == "POSIX") return {};
    if (has(wanted)) return std::string(wanted);
    const std::string_view base = wanted.substr(0, wanted.find('_'));
    return has(base) ? std::string(base) : std::string();
  };
  if (!setting.empty() && setting != "system") {
    if (std::string chosen = pick(setting); !chosen.empty()) return chosen;
  }
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset. The first one set decides alone: LC_ALL=xx with LANG=de
    // ends at "en" if there is no xx. The pointer is used again after LANGUAGE is read, so the
    // reader must keep it valid.
    if (const char* v = environment(name); v && *v) {
      locale = v;
      break;
    }
  }
  // As gettext does: the list in LANGUAGE counts unless the locale is the plain C one.
  const std::string_view localeName = locale ? locale : "";
  const bool plainC = localeName == "C" || localeName.starts_with("C.") || localeName == "POSIX";
  if (const char* list = environment("LANGUAGE"); list && *list && !plainC) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      // With de and fr available, "pt_BR:de:fr" passes over pt_BR, since neither it nor pt is
      // there, and returns de.
      if (std::string chosen = pick(rest.substr(0, colon)); !chosen.empty()) return chosen;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  if (locale) {
    if (std::string chosen = pick(locale); !chosen.empty()) return chosen;
  }
  return "en";
}

std::vector<std::string> AvailableLanguages(const std::string& localeFolder) {
  std::vector<std::string> languages{"en"};
  std::error_code ec;
  // Passing ec makes a folder that cannot be opened an empty range instead of an exception, which
  // leaves just "en".
  for (const auto& entry : std::filesystem::directory_iterator(localeFolder, ec))
    if (entry.path().extension() == ".po") languages.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting from the second element makes it steady and keeps "en"
  // in front.
  std::sort(languages.begin() + 1, languages.end());
  return languages;
}

void SetLanguage(const std::string& localeFolder, const std::string& language) {
  Catalogue next;
  next.language = language;
  if (language != "en") {
    const std::filesystem::path file = std::filesystem::path(localeFolder) / (language + ".po");
    std::ifstream in(file);
    if (!in) {
      log::Warning("language {}: no catalogue at {}; the texts stay English", language, file.string());
      // Keeps CurrentLanguage in step with the texts really shown.
      next.language = "en";
    } else {
      std::stringstream text;
      text << in.rdbuf();
      std::vector<Diagnostic> problems;
      next.entries = ParsePoCatalogue(text.str(), file.string(), problems);
      for (const Diagnostic& d : problems) log::Warning("{}", d.ToString());
      log::Info("language {}: {} texts translated ({})", language, next.entries.size(), file.string());
    }
  }
  // Replaced as a whole, so no entry of the former language stays behind. A reference got from
  // CurrentLanguage shows the new language from here on.
  Current() = std::move(next);
}

const std::string& CurrentLanguage() {
  return Current().language;
}

// The key must equal the msgid exactly, blanks and newlines included. The result is a copy, so it
// outlives a later SetLanguage.
std::string Translate(const std::string& english) {
  const auto& entries = Current().entries;
  const auto it = entries.find(english);
  return it == entries.end() ? english : it->second;
}

}  // namespace bf
