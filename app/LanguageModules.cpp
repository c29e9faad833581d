/*
 * Finds, records and loads the language modules. At start, ApplyLanguageAtStart asks
 * LanguageAtStart for a code, trying the registry choice and then the locale. LoadLanguageModule
 * then reads the module, parses it as a string table and applies its texts, and finally Qt's own
 * texts are set. A module that cannot be read or parsed leaves the built-in texts and switches Qt
 * to French.
 */
#include "app/LanguageModules.h"

#include <QLocale>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "model/ResString.h"
#include "model/StringTable.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/qt/QtLanguage.h"

namespace ovr {

namespace {

// Where the per-program language choices are kept, one value per executable (its full path).
constexpr const char* kLocalesKey = "Software\\Locales";

std::string Upper(std::string text) {
  // The cast to unsigned char keeps characters above 127 in the range std::toupper accepts.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

std::string LanguageModulePath(const std::string& code) {
  if (code.empty() || Upper(code) == "FRA") return {};
  const std::string wanted = Upper(ExeBaseName() + "." + code);
  std::error_code ec;
  // The folder is scanned rather than opened by name so that the extension matches in any case. A
  // directory error ends the scan and gives the empty path.
  for (std::filesystem::directory_iterator it(AppFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    if (Upper(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path().string();
  }
  return {};
}

bool LanguageAvailable(const std::string& code) { return code == "FRA" || !LanguageModulePath(code).empty(); }

std::string RecordedLanguage() {
  // The registry value is named after the executable's full path, so copies in different folders
  // keep separate choices.
  return Registry::ReadString(RegRoot::CurrentUser, kLocalesKey, ExeFilePath()).value_or("");
}

bool RecordLanguage(const std::string& code) {
  if (code.empty()) return Registry::DeleteValue(RegRoot::CurrentUser, kLocalesKey, ExeFilePath());
  return Registry::WriteString(RegRoot::CurrentUser, kLocalesKey, ExeFilePath(), code);
}

std::string CodeOfLocale(const std::string& localeName) {
  // Only the first two characters are compared: "de_DE" gives "de", which maps to "DEU".
  const std::string language = localeName.substr(0, 2);
  for (const Language& l : kLanguages)
    if (language == l.qtLanguage) return l.code;
  return {};
}

std::string LanguageAtStart(const std::string& localeName) {
  const std::string recorded = Upper(RecordedLanguage());
  for (const Language& l : kLanguages)
    if (recorded == l.code && LanguageAvailable(l.code)) return l.code;
  const std::string own = CodeOfLocale(localeName);
  if (!own.empty() && LanguageAvailable(own)) return own;
  return "FRA";
}

bool LoadLanguageModule(const std::string& code, std::string* error) {
  const std::string path = LanguageModulePath(code);
  // With no module path, the result is true only for French. A missing module returns false
  // without writing to error.
  if (path.empty()) return code == "FRA";
  std::string bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  const StringTable table = ParseStringTable(bytes);
  if (!table.problems.empty()) {
    if (error) *error = path + ": " + table.problems.front();
    return false;
  }
  ApplyLanguageTexts(table.texts);
  return true;
}

std::string QtLanguageOf(const std::string& code) {
  for (const Language& l : kLanguages)
    if (code == l.code) return l.qtLanguage;
  return "fr";
}

void ApplyLanguageAtStart() {
  const std::string code = LanguageAtStart(QLocale::system().name().toStdString());
  std::string error;
  if (!LoadLanguageModule(code, &error)) {
    std::cerr << "Language module ignored: " << error << "\n";
    SetQtLanguage("fr");
    return;
  }
  SetQtLanguage(QtLanguageOf(code));
}

}  // namespace ovr
