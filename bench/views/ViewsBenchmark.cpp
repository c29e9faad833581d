// One poll tick of the instantaneous values window (the measurement read, the table update and the paint of what
// changed, offscreen) against the bare measurement read of the same tick, both on ovrel2-sim over loopback TCP
// with the 42 quantities of diagram WD24. The benchmark and the simulator run on one CPU; the two sides run in
// turn, pair after pair; the result is the median of the per-pair ratios (goal: at most 1.3).
// --turnaround MS sets the link's pause after each exchange (default: the link's own, 50 ms); with 0 the ratio
// shows what the window adds to the bare transfer over loopback.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "bench/common/PairedRuns.h"
#include "comm/TCommEthernet.h"
#include "comm/TOvrel2.h"
#include "controls/TStringGridList.h"
#include "resources/ImageList.h"
#include "tests/sim/SimProcess.h"
#include "views/TFrmInst.h"

namespace {

constexpr int kPairs = 9;
ovr::test::SimProcess* g_sim = nullptr;
int g_cpu = -1;
int g_turnaround = 50;
std::string g_line;

// A run is `ticks` calls of `tick`; its time in ms (0 after a failure).
double TimedTicks(int ticks, const std::function<bool()>& tick) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < ticks; ++i)
    if (!tick()) return 0;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void TickPairs(benchmark::State& state) {
  ovr::TConfigCommEthernet config;
  config.SetIpAdr(g_sim->tcpHost());
  config.SetPort(g_sim->tcpPort());
  config.SetTimeout(1000);
  config.SetTimeReverse(g_turnaround);
  ovr::TCommEthernet link(&config);
  ovr::TOvrel2 device;
  const ovr::ImageList images = ovr::MakeMainImageList();
  ovr::TFrmInst window;
  window.load(&link, &device, &images);
  window.show();
  window.FormActivate();
  window.TimerInst->stop();  // the benchmark runs the ticks itself
  if (window.QuantityList.empty()) {
    state.SkipWithError("the window could not read the device");
    return;
  }
  const int ticks = g_turnaround > 0 ? 30 : 300;
  ovr::bench::PairedResult result;
  for (auto _ : state) {
    result = ovr::bench::RunPaired(
        kPairs,
        [&] {
          return TimedTicks(ticks, [&] {
            window.TimerInstTimer();
            // The window paints what the tick changed, as the event loop does between two ticks.
            QApplication::processEvents();
            return !window.StringGridList1->Cells(1, 1).isEmpty();
          });
        },
        [&] { return TimedTicks(ticks, [&] { return device.MesureMap.Read(link) == ovr::rc::Ok; }); });
  }
  if (result.ratios.size() != static_cast<size_t>(kPairs)) state.SkipWithError("a read failed");
  state.counters["tick_ms"] = ovr::bench::Median(result.first) / ticks;
  state.counters["read_ms"] = ovr::bench::Median(result.second) / ticks;
  state.counters["ratio"] = result.median;
  g_line = ovr::bench::DescribePaired(std::to_string(ticks) + " ticks, turnaround " + std::to_string(g_turnaround) +
                                          " ms",
                                      "window tick", "bare measurement read", result, "ms", g_cpu, 1.3);
  window.finish();
}
BENCHMARK(TickPairs)->Iterations(1)->Unit(benchmark::kMillisecond);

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
  g_cpu = ovr::bench::PinToOneCpu();  // before the simulator starts, so that it runs on the same CPU
  g_turnaround = IntOption(argc, argv, "--turnaround", ovr::TConfigCommEthernet().TimeReverse);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ovr::test::SimProcess sim({"--no-rtu", "--diagram", "WD24"});
  if (!sim.ready()) {
    std::fprintf(stderr, "ovrel2-sim did not start (%s)\n", ovr::test::SimProcess::Path().c_str());
    return 1;
  }
  g_sim = &sim;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!g_line.empty()) std::printf("\n%s\n", g_line.c_str());
  return 0;
}
