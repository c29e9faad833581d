/*
 * Opens an address with the desktop's default handler, or passes it to a test responder kept in a
 * function-local static.
 */
#include "platform/qt/ShellService.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace ovr {

namespace {
ShellResponder& Responder() {
  static ShellResponder responder;
  return responder;
}
}  // namespace

void SetShellResponder(ShellResponder responder) { Responder() = std::move(responder); }

bool ShellOpen(const QString& target) {
  if (Responder()) return Responder()(target);
  // A target with no scheme, such as a bare host name, goes through fromUserInput, which supplies
  // one. A target with a scheme is parsed as given.
  const QUrl url = QUrl(target).scheme().isEmpty() ? QUrl::fromUserInput(target) : QUrl(target);
  return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace ovr
