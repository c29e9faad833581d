#pragma once
// Opening a mail address or a web page with the desktop's default program goes through here, so that tests can
// answer in its place.
#include <QString>
#include <functional>

namespace ovr {

// True when the desktop took the address ("mailto:..." or a web address).
using ShellResponder = std::function<bool(const QString& target)>;
bool ShellOpen(const QString& target);
// An empty function restores the desktop.
void SetShellResponder(ShellResponder responder);

}  // namespace ovr
