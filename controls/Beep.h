#pragma once
// The default system beep of the controls (a refused key, a step on a read-only field). Tests replace it.
#include <functional>

namespace ovr {

using BeepHook = std::function<void()>;

// Sounds the beep through the installed hook, or QApplication::beep() when none is installed.
void Beep();
// Installs a hook (an empty function restores the system beep); returns the previous one.
BeepHook SetBeepHook(BeepHook hook);

// Installs a hook for its lifetime (tests).
class ScopedBeepHook {
 public:
  explicit ScopedBeepHook(BeepHook hook) : saved_(SetBeepHook(std::move(hook))) {}
  ~ScopedBeepHook() { SetBeepHook(std::move(saved_)); }
  ScopedBeepHook(const ScopedBeepHook&) = delete;
  ScopedBeepHook& operator=(const ScopedBeepHook&) = delete;

 private:
  BeepHook saved_;
};

}  // namespace ovr
