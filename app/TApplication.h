#pragma once
// The application object: an exception that escapes an event handler is shown in the standard error box and
// the program goes on.
#include <QApplication>
#include <exception>
#include <functional>

namespace ovr {

// The standard exception box: the exception's message (a final "." added when missing), the program's title as
// caption, the error icon and an OK button.
void ShowException(const std::exception& e);
// An exception of an unknown type: the same box with an empty message.
void ShowUnknownException();

// Runs a handler; an exception leaving it is shown in the standard exception box. False after an exception.
bool RunGuarded(const std::function<bool()>& handler);

class TApplication : public QApplication {
 public:
  // Also runs SetUp.
  TApplication(int& argc, char** argv);
  // What every window of the program shares: the program's title, the forms' font (menus, message boxes and
  // Qt's own dialogs included) and Qt's own texts in French.
  static void SetUp();
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ovr
