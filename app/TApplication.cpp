#include "app/TApplication.h"

#include "app/FormFont.h"
#include "platform/qt/MessageBoxService.h"
#include "platform/qt/QtLanguage.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {
void ShowExceptionText(AnsiString text) {
  // The last character is compared as a byte of the code page, so that a message ending in a letter such as
  // "\xE9" gets its full stop too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  ShowMessageBox(text, ToAnsi(QApplication::applicationName()), mbOK, MsgIcon::Error);
}
}  // namespace

void ShowException(const std::exception& e) { ShowExceptionText(e.what()); }
void ShowUnknownException() { ShowExceptionText({}); }

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { SetUp(); }

void TApplication::SetUp() {
  QApplication::setApplicationName("Ovrelset 2");
  QApplication::setFont(FormFont());
  SetQtLanguage("fr");
}

bool RunGuarded(const std::function<bool()>& handler) {
  try {
    return handler();
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowUnknownException();
  }
  return false;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

}  // namespace ovr
