#pragma once
// The program's languages. Its texts are French, built in. A language module beside the executable, named after
// it with the extension ".DEU", ".ENU", ".ESN" or ".ITA" and written like the built-in string table, replaces
// them id by id. The user's choice is kept per executable in the user's part of the registry; without a choice
// the user's own language picks a module when there is one.
#include <iterator>
#include <string>

namespace ovr {

// The program's languages, in menu order after "Automatique": the code (the module's extension and the recorded
// choice), the menu item's name and caption (UTF-8), and the language of Qt's own texts.
struct Language {
  const char* code;
  const char* item;
  const char* caption;
  const char* qtLanguage;
};
inline constexpr Language kLanguages[] = {
    {"DEU", "DeutschDEU", "Deutsch (DEU)", "de"},   {"ENU", "EnglishENU", "English (ENU)", "en"},
    {"ESN", "EspagnolESN", "Espanõl (ESN)", "es"}, {"FRA", "FrancaisFRA", "Français (FRA)", "fr"},
    {"ITA", "ItalianoITA", "Italiano (ITA)", "it"},
};
inline constexpr int kLanguageCount = static_cast<int>(std::size(kLanguages));

// The module of a code (found whatever the case of its extension); empty when there is none. French is built in
// and has no module.
std::string LanguageModulePath(const std::string& code);
// Whether the language can be chosen: French always, the others when their module exists.
bool LanguageAvailable(const std::string& code);

// The recorded choice, as recorded (empty: automatic).
std::string RecordedLanguage();
// Records a code, or removes the choice for the empty code. False when it could not be recorded.
bool RecordLanguage(const std::string& code);

// The code of the user's own language ("DEU" for German, ...); empty for a language the program has no code for.
std::string CodeOfLocale(const std::string& localeName);

// The language the program starts in: the recorded code (in upper case) when it can be chosen, else the user's
// own language when its module exists, else French.
std::string LanguageAtStart(const std::string& localeName);
// Puts the texts of the language's module over the built-in ones; false (and a message in `error`) when the module
// cannot be read or is damaged: the built-in texts then stay.
bool LoadLanguageModule(const std::string& code, std::string* error = nullptr);
// The language of Qt's own texts for a code ("de", "en", "es", "fr", "it").
std::string QtLanguageOf(const std::string& code);

// At start: chooses the language, loads its module and Qt's texts of that language.
void ApplyLanguageAtStart();

}  // namespace ovr
