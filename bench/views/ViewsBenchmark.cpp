// One poll tick of the instantaneous values window (the measurement read, the table update and the paint of
// what changed, offscreen) against the bare measurement read of the same tick, both on ovrel2-sim over loopback TCP
// with the 42 quantities of diagram WD24. The program and the simulator are pinned to one CPU (--cpu N, default
// 1); the two sides alternate run by run, and the median ratio of the pairs is printed (goal: at most 1.3).
// --turnaround MS sets the link's pause after each exchange (default: the link's own, 50 ms).
#include <benchmark/benchmark.h>
#include <sched.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "comm/TCommEthernet.h"
#include "comm/TOvrel2.h"
#include "controls/TStringGridList.h"
#include "resources/ImageList.h"
#include "tests/sim/SimProcess.h"
#include "views/TFrmInst.h"

namespace {

constexpr int kPairs = 9;

struct Setup {
  ovr::TConfigCommEthernet config;
  std::unique_ptr<ovr::TCommEthernet> link;
  ovr::TOvrel2 device;
  ovr::ImageList images;
  std::unique_ptr<ovr::TFrmInst> window;
};
Setup* g_setup = nullptr;

void WindowTick(benchmark::State& state) {
  ovr::TFrmInst& w = *g_setup->window;
  for (auto _ : state) {
    w.TimerInstTimer();
    // The window paints what the tick changed, as the event loop does between two ticks.
    QApplication::processEvents();
  }
  if (w.StringGridList1->Cells(1, 1).isEmpty()) state.SkipWithError("the tick read nothing");
}

void BareRead(benchmark::State& state) {
  for (auto _ : state)
    if (g_setup->device.MesureMap.Read(*g_setup->link) != ovr::rc::Ok) state.SkipWithError("read failed");
}

// Every run's time per tick, by benchmark name ("WindowTick/3").
class RunTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

// The value of "--name N" (taken out of the arguments), or `def`.
int IntOption(int& argc, char** argv, const char* name, int def) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) != 0) continue;
    const int value = std::atoi(argv[i + 1]);
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    return value;
  }
  return def;
}

}  // namespace

int main(int argc, char** argv) {
  // Pinned before the simulator starts, so that it runs on the same CPU.
  const int cpu = IntOption(argc, argv, "--cpu", 1);
  // The link's pause after each exchange (50 ms unless the PC link settings say otherwise) belongs to every read
  // of a device; --turnaround 0 leaves it out, so that the ratio shows what the window adds to the bare transfer.
  const int turnaround = IntOption(argc, argv, "--turnaround", ovr::TConfigCommEthernet().TimeReverse);
  const int ticksPerRun = turnaround > 0 ? 30 : 300;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  if (sched_setaffinity(0, sizeof set, &set) != 0) std::fprintf(stderr, "cannot pin to CPU %d\n", cpu);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);

  ovr::test::SimProcess sim({"--no-rtu", "--diagram", "WD24"});
  if (!sim.ready()) {
    std::fprintf(stderr, "ovrel2-sim did not start (%s)\n", ovr::test::SimProcess::Path().c_str());
    return 1;
  }
  Setup setup;
  setup.config.SetIpAdr(sim.tcpHost());
  setup.config.SetPort(sim.tcpPort());
  setup.config.SetTimeout(1000);
  setup.config.SetTimeReverse(turnaround);
  setup.link = std::make_unique<ovr::TCommEthernet>(&setup.config);
  setup.images = ovr::MakeMainImageList();
  setup.window = std::make_unique<ovr::TFrmInst>();
  setup.window->load(setup.link.get(), &setup.device, &setup.images);
  setup.window->show();
  setup.window->FormActivate();
  setup.window->TimerInst->stop();  // the benchmark runs the ticks itself
  if (setup.window->QuantityList.empty()) {
    std::fprintf(stderr, "the window could not read the device\n");
    return 1;
  }
  g_setup = &setup;

  for (int pair = 0; pair < kPairs; ++pair) {
    const std::string n = "/" + std::to_string(pair);
    const auto tick = [&] {
      benchmark::RegisterBenchmark(("WindowTick" + n).c_str(), WindowTick)->Iterations(ticksPerRun)->Unit(
          benchmark::kMicrosecond);
    };
    const auto read = [&] {
      benchmark::RegisterBenchmark(("BareRead" + n).c_str(), BareRead)->Iterations(ticksPerRun)->Unit(
          benchmark::kMicrosecond);
    };
    if (pair % 2 == 0) {
      tick();
      read();
    } else {
      read();
      tick();
    }
  }
  benchmark::Initialize(&argc, argv);
  RunTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  setup.window->finish();

  std::vector<double> ratios;
  for (int pair = 0; pair < kPairs; ++pair) {
    const std::string n = "/" + std::to_string(pair) + "/iterations:" + std::to_string(ticksPerRun);
    const auto tick = reporter.times.find("WindowTick" + n), read = reporter.times.find("BareRead" + n);
    if (tick != reporter.times.end() && read != reporter.times.end()) ratios.push_back(tick->second / read->second);
  }
  if (ratios.empty()) {
    std::fprintf(stderr, "no pair completed\n");
    return 1;
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("\nCPU %d, turnaround %d ms, %zu pairs of %d ticks: ratios", cpu, turnaround, ratios.size(), ticksPerRun);
  for (double r : ratios) std::printf(" %.3f", r);
  std::printf("\nwindow tick / bare measurement read, median ratio %.3f (goal <= 1.3)\n", ratios[ratios.size() / 2]);
  return 0;
}
