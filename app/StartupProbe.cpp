#include "app/StartupProbe.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/TForm1.h"

namespace ovr {

namespace {
void QuitWhenIdle(TForm1* form) {
  if (form->FirstActivate || !form->isVisible()) {
    QTimer::singleShot(0, form, [form] { QuitWhenIdle(form); });
    return;
  }
  // A zero timer runs once every event already queued has been handled: report it, then quit.
  QTimer::singleShot(0, form, [] {
    std::fputs("idle\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
}
}  // namespace

void InstallStartupProbe(TForm1& form) {
  if (!std::getenv("OVRELSET_QUIT_WHEN_IDLE")) return;
  QuitWhenIdle(&form);
}

}  // namespace ovr
