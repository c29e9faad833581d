// An RS485 sweep of 32 addresses at 19200 baud where only one address answers (ovrel2-sim on a pseudo-terminal,
// replies paced at the line speed), against the waits its probes cannot avoid: the first-byte time-out and the
// turnaround pause of each silent probe, slept, plus the answered probe's exchange, made with the bare link.
// The two runs alternate; the program pins itself (and the simulator it starts) to one CPU and prints every
// pair's ratio and their median (goal: at most 1.1).
#include <sched.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "comm/DeviceSearch.h"
#include "comm/TCommRS485.h"
#include "tests/sim/SimProcess.h"

namespace {

constexpr int kAddresses = 32;
constexpr int kAnswering = 17;
constexpr int kBaud = 19200;
constexpr int kTimeoutMs = 100;
constexpr int kTurnaroundMs = 20;
constexpr int kPairs = 7;

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Pins the process to one CPU (the first it may use, or the one in OVR_BENCH_CPU); children inherit it.
int PinToOneCpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  int cpu = -1;
  if (const char* wanted = std::getenv("OVR_BENCH_CPU")) cpu = std::atoi(wanted);
  for (int c = 0; cpu < 0 && c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &allowed)) cpu = c;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
}

// What the sweep needs of a view: nothing is shown, the rows are counted.
class CountingView : public ovr::SearchView {
 public:
  void ShowProbe(const ovr::AnsiString&) override {}
  void SetStatus(int, ovr::TResultCode) override {}
  void StepAnimation(int) override {}
  void AddFound(const ovr::TBaseRegisterMap&, std::unique_ptr<ovr::TConfigCommBase>, const ovr::AnsiString&) override {
    ++found;
  }
  void ProcessMessages() override { QCoreApplication::processEvents(); }
  bool IsStopRequested() override { return false; }
  int LastAddress() override { return kAddresses; }
  int found = 0;
};

ovr::TConfigCommRS485 Settings(const std::string& port) {
  ovr::TConfigCommRS485 s;
  s.SetPortName(port);
  s.SetTimeReverse(kTurnaroundMs);
  return s;
}

// The whole sweep through the device search.
double Sweep(const std::string& port) {
  ovr::TConfigCommRS485 settings = Settings(port);
  ovr::TCommRS485 link(&settings);
  CountingView view;
  ovr::TDeviceSearch search(view);
  ovr::SearchRequest request;
  request.type = ovr::stRS485;
  request.portName = port;
  request.timeoutMs = kTimeoutMs;
  request.firstAddress = 1;
  request.baudRates = {kBaud};
  request.parities = {0};
  request.stopBits = {0};
  const double start = NowMs();
  search.Run(link, request);
  const double ms = NowMs() - start;
  if (view.found != 1) std::fprintf(stderr, "the sweep found %d devices instead of 1\n", view.found);
  return ms;
}

// The waits of the same probes: each silent probe's first-byte time-out and turnaround, slept; the answered
// probe made with the bare link (open, identification, close).
double Waits(const std::string& port) {
  ovr::TConfigCommRS485 settings = Settings(port);
  settings.SetBaudRate(kBaud);
  settings.SetTimeout(kTimeoutMs);
  settings.SetMaxRetry(1);
  settings.SetAdrEsc(kAnswering);
  const int64_t silentWait =
      ovr::TCommRS485::CharTimeMs(settings, 2 * ovr::TBaseRegisterMap::WordCount + 5) + kTimeoutMs + kTurnaroundMs +
      kTurnaroundMs;
  ovr::Clock& clock = ovr::GetClock();
  const double start = NowMs();
  for (int a = 1; a <= kAddresses; ++a) {
    if (a != kAnswering) {
      clock.SleepMs(silentWait);
      continue;
    }
    ovr::TCommRS485 link(&settings);
    ovr::TBaseRegisterMap ident;
    if (link.Open() != ovr::rc::Ok || ident.Read(link) != ovr::rc::Ok) std::fprintf(stderr, "no answer\n");
    link.Close();
  }
  return NowMs() - start;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int cpu = PinToOneCpu();
  ovr::test::SimProcess sim({"--no-tcp", "--pace", "--strict-line", "--line", "19200,none,1", "--slave",
                             std::to_string(kAnswering)});
  if (!sim.ready()) {
    std::fprintf(stderr, "ovrel2-sim did not start (%s)\n", ovr::test::SimProcess::Path().c_str());
    return 1;
  }
  std::printf("RS485 sweep of %d addresses at %d baud, time-out %d ms, turnaround %d ms, address %d answers; "
              "pinned to CPU %d\n",
              kAddresses, kBaud, kTimeoutMs, kTurnaroundMs, kAnswering, cpu);
  std::vector<double> ratios;
  for (int pair = 0; pair < kPairs; ++pair) {
    // Alternate which of the two runs goes first.
    double sweep = 0, waits = 0;
    if (pair % 2 == 0) {
      sweep = Sweep(sim.rtuPath());
      waits = Waits(sim.rtuPath());
    } else {
      waits = Waits(sim.rtuPath());
      sweep = Sweep(sim.rtuPath());
    }
    ratios.push_back(sweep / waits);
    std::printf("pair %d: sweep %.1f ms, waits %.1f ms, ratio %.3f\n", pair + 1, sweep, waits, ratios.back());
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("median ratio %.3f over %d pairs (goal <= 1.1)\n", ratios[ratios.size() / 2], kPairs);
  return 0;
}
