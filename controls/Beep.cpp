/*
 * Keeps one process-wide beep hook in a function-local static; Beep calls it when set, otherwise
 * the system beep.
 */
#include "controls/Beep.h"

#include <QApplication>
#include <utility>

namespace ovr {
namespace {

BeepHook& Hook() {
  static BeepHook hook;
  return hook;
}

}  // namespace

void Beep() {
  if (Hook()) {
    Hook()();
    return;
  }
  QApplication::beep();
}

BeepHook SetBeepHook(BeepHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace ovr
