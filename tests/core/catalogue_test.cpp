/*
 * Covers the path from a .po file to translated text: parsing entries, choosing a language and
 * looking strings up. The parsing and choosing tests pass in their text and environment directly,
 * while the last one writes a real catalogue to a temporary folder. There SetLanguage must come
 * before the lookups, since Translate takes no language and uses the current one.
 */
#include "bf/core/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace bf {
namespace {

TEST(TextCatalogue, ReadsGettextEntriesAndSkipsOnlyTheBrokenOnes) {
  const char* po = R"(# a comment
msgid ""
msgstr ""
"Language: de\n"

#: assets/templates/MainMenu.yaml
msgid "Rate us"
msgstr "Bewerten"

msgid "Don't give up: "
"try again!"
msgstr "Gib nicht auf: "
"versuch es noch einmal!"

msgid "Two\nlines \"quoted\""
msgstr "Zwei\nZeilen \"zitiert\""

msgid "Untranslated"
msgstr ""

msgid "Broken"
msgstr "never closed

msgctxt "menu"
msgid "Play"
msgstr "Spielen"

msgid "After the damage"
msgstr "Nach dem Schaden"
)";
  std::vector<Diagnostic> problems;
  const auto entries = ParsePoCatalogue(po, "de.po", problems);
  // Left out are the header with its empty msgid, the untranslated entry, the unclosed one, and
  // "Play", which is dropped along with its msgctxt. The entry after them must survive.
  const std::map<std::string, std::string> expected = {
      {"Rate us", "Bewerten"},
      {"Don't give up: try again!", "Gib nicht auf: versuch es noch einmal!"},
      {"Two\nlines \"quoted\"", "Zwei\nZeilen \"zitiert\""},
      {"After the damage", "Nach dem Schaden"}};
  const std::map<std::string, std::string> got(entries.begin(), entries.end());
  EXPECT_EQ(got, expected);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 22);  // the string that never ends
  EXPECT_EQ(problems[1].line, 24);  // msgctxt
}

TEST(TextCatalogue, TheLanguageFollowsTheSettingThenLanguageThenTheLocale) {
  const std::vector<std::string> available = {"en", "de", "es"};
  struct Case {
    const char* what;
    const char* setting;
    std::map<std::string, std::string> environment;
    const char* expected;
  };
  // In "fr:es_MX:de", fr has no catalogue and es_MX matches es by its language part, so es wins
  // before de is tried.
  const Case cases[] = {
      {"nothing set", "", {}, "en"},
      {"the locale alone", "", {{"LANG", "de_DE.UTF-8"}}, "de"},
      {"LC_ALL before LANG", "", {{"LC_ALL", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es"},
      {"LANGUAGE's first available entry", "", {{"LANGUAGE", "fr:es_MX:de"}, {"LANG", "de_DE.UTF-8"}}, "es"},
      {"LANGUAGE is not read with the C locale", "", {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, "en"},
      {"a locale without a catalogue", "", {{"LANG", "fr_FR.UTF-8"}}, "en"},
      {"the setting wins", "es", {{"LANG", "de_DE.UTF-8"}}, "es"},
      {"system asks the environment", "system", {{"LANG", "de_AT.UTF-8@euro"}}, "de"},
      {"a setting without a catalogue falls back", "fr", {{"LANG", "de_DE.UTF-8"}}, "de"},
  };
  for (const Case& c : cases) {
    // Stands in for getenv, with null for an unset variable, so the real environment of the
    // machine cannot change the result.
    const std::string got = ChooseLanguage(c.setting, available, [&c](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(TextCatalogue, TranslatesWhatItKnowsAndShowsTheRestAsWritten) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("bf-catalogue-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the catalogue is complete before
  // it is read. The third translation has three places for two arguments on purpose.
  std::ofstream(folder / "de.po") << "msgid \"PLAY\"\nmsgstr \"START\"\n\n"
                                  << "msgid \"Enemies beaten: {}\"\nmsgstr \"Besiegte Feinde: {}\"\n\n"
                                  << "msgid \"{} of {}\"\nmsgstr \"{} von {} und {}\"\n";
  // English is listed first although the folder holds no en.po.
  EXPECT_EQ(AvailableLanguages(folder.string()), (std::vector<std::string>{"en", "de"}));
  SetLanguage(folder.string(), "de");
  EXPECT_EQ(CurrentLanguage(), "de");
  EXPECT_EQ(Translate("PLAY"), "START");
  EXPECT_EQ(Translate("Facebook"), "Facebook");
  EXPECT_EQ(TranslateFormat("Enemies beaten: {}", 7), "Besiegte Feinde: 7");
  // A translation with a place too many would fail to format: the English text stands in.
  EXPECT_EQ(TranslateFormat("{} of {}", 3, 5), "3 of 5");
  // The language is shared by the whole process, so it goes back to English before other tests
  // run.
  SetLanguage(folder.string(), "en");
  EXPECT_EQ(Translate("PLAY"), "PLAY");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace bf
