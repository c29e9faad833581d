#pragma once
// The program's languages. Its texts are French, built in. A language module beside the executable, named after
// it with the extension ".DEU", ".ENU", ".ESN" or ".ITA" and written like the built-in string table, replaces
// them id by id. The user's choice is kept per executable in the user's part of the registry; without a choice
// the user's own language picks a module when there is one.
#include <string>

namespace ovr {

// The language codes of the menu, in menu order after "Automatique".
inline constexpr const char* kLanguageCodes[] = {"DEU", "ENU", "ESN", "FRA", "ITA"};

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
