/*
 * Replaces Qt's own translation with another language. The one installed translator is kept in a
 * function-local static, and each call removes it first.
 */
#include "platform/qt/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace ovr {

bool SetQtLanguage(const std::string& language) {
  static std::unique_ptr<QTranslator> installed;
  // Removal comes first, so a failed load below leaves no translation installed and Qt's texts
  // fall back to English.
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  auto translator = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (language.empty() || !translator->load("qtbase_" + QString::fromStdString(language), folder)) return false;
  if (!QCoreApplication::installTranslator(translator.get())) return false;
  installed = std::move(translator);
  return true;
}

}  // namespace ovr
