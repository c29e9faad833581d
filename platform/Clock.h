#pragma once
// Time for blocking waits and sleeps, so that tests of time-outs and retries do not sleep for real.
#include <cstdint>

namespace ovr {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() = 0;         // monotonic milliseconds
  virtual void SleepMs(int64_t ms) = 0;
};

class SystemClock : public Clock {
 public:
  int64_t NowMs() override;
  void SleepMs(int64_t ms) override;
};

// Time moves only when somebody sleeps or advances it.
class FakeClock : public Clock {
 public:
  int64_t NowMs() override { return now_; }
  void SleepMs(int64_t ms) override { now_ += ms > 0 ? ms : 0; slept_ += ms > 0 ? ms : 0; }
  void Advance(int64_t ms) { now_ += ms; }
  int64_t Slept() const { return slept_; }

 private:
  int64_t now_ = 0;
  int64_t slept_ = 0;
};

// The clock of the process (a SystemClock unless a test replaced it).
Clock& GetClock();
void SetClock(Clock* clock);  // nullptr restores the system clock

}  // namespace ovr
