#pragma once
// Qt's own texts (the file and print dialogs, the standard buttons of message boxes, "File not found") follow the
// program's language.
#include <string>

namespace ovr {

// Installs Qt's translation of `language` ("fr", "de", "en", ...) in place of the one installed before. False
// when Qt has no translation of that language: its texts are then English.
bool SetQtLanguage(const std::string& language);

}  // namespace ovr
