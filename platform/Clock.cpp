/*
 * Supplies the real Clock, built on the monotonic steady clock, and a process-wide switch.
 * GetClock returns whatever SetClock installed, or a lazily created SystemClock when nothing is
 * installed.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace ovr {

int64_t SystemClock::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
SystemClock& TheSystemClock() {
  static SystemClock clock;
  return clock;
}
Clock* g_clock = nullptr;
}  // namespace

Clock& GetClock() { return g_clock ? *g_clock : TheSystemClock(); }
void SetClock(Clock* clock) { g_clock = clock; }

}  // namespace ovr
