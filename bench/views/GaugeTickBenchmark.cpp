// One poll tick of the gauge window with eight visible gauges of every kind (the measurement read, the eight new
// values and the repaint of every gauge's value box and indicator, offscreen) against the bare measurement read
// of the same tick, on ovrel2-sim over loopback TCP. Before every tick each gauge forgets the value it shows, so
// that every gauge redraws, as when every measurement changed. The process and its simulator run on one CPU, the two sides in turn, pair after pair; the result
// is the median of the per-pair ratios (goal: at most 1.3). Run once with the link's own turnaround pause and
// once without it, which shows what the window adds to the bare transfer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/common/PairedRuns.h"
#include "comm/TCommEthernet.h"
#include "comm/TOvrel2.h"
#include "resources/ImageList.h"
#include "tests/sim/SimProcess.h"
#include "views/TFrmGalva.h"
#include "views/TGalva.h"

namespace {

constexpr int kGaugePairs = 9;

double TimedGaugeTicks(int ticks, const std::function<bool()>& tick) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < ticks; ++i)
    if (!tick()) return 0;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void GaugeTickPairs(benchmark::State& state) {
  const int turnaround = static_cast<int>(state.range(0));
  const int cpu = ovr::bench::PinToOneCpu();  // the simulator started below runs on the same CPU
  ovr::test::SimProcess sim({"--no-rtu", "--diagram", "WD24"});
  if (!sim.ready()) {
    state.SkipWithError("ovrel2-sim did not start");
    return;
  }
  ovr::TConfigCommEthernet config;
  config.SetIpAdr(sim.tcpHost());
  config.SetPort(sim.tcpPort());
  config.SetTimeout(1000);
  config.SetTimeReverse(turnaround);
  ovr::TCommEthernet link(&config);
  ovr::TOvrel2 device;
  const ovr::ImageList images = ovr::MakeMainImageList();
  ovr::TFrmGalva window;
  auto g = [&](int i) -> ovr::TGalva& { return *window.Gauges[static_cast<size_t>(i)]; };
  g(0).SetScale(3100, 4, 0, 0, 400);                 // V1, needle
  g(1).SetScale(3106, 4, 1, 0, 5);                   // I1, bar
  g(2).SetScale(3109, 4, 0, -1e6, 1e6);              // P1
  g(3).SetScaleQuad(3121, 4, 0, {0, 1.0}, {1, 1.0}); // FP1, full turn
  g(4).SetScale(3144, 4, 0, 180, -180);              // phi 1 in degrees
  g(5).SetScale(3125, 4, 0, 45, 55);                 // F
  g(6).SetScale(3103, 4, 1, 0, 100);                 // U12, out of scale
  g(7).SetScale(3112, 1, 0, -2e6, 2e6);              // Pt in k
  window.load(&link, &device, &images);
  window.show();
  window.FormActivate();
  window.TimerInst->stop();  // the benchmark runs the ticks itself
  int visible = 0;
  for (const ovr::TGalva* gauge : window.Gauges) visible += gauge->Visible() ? 1 : 0;
  if (visible != 8) {
    state.SkipWithError("the window could not read the device");
    return;
  }
  const int ticks = turnaround > 0 ? 30 : 300;
  ovr::bench::PairedResult result;
  for (auto _ : state) {
    result = ovr::bench::RunPaired(
        kGaugePairs,
        [&] {
          return TimedGaugeTicks(ticks, [&] {
            for (ovr::TGalva* gauge : window.Gauges) {
              gauge->Value = -1.0;
              gauge->QuadValue = ovr::TValeurQuadrant(9, 9.0);
            }
            window.TimerInstTimer();
            QApplication::processEvents();
            return ovr::TFrmGalva::LastTickResult == ovr::rc::Ok;
          });
        },
        [&] { return TimedGaugeTicks(ticks, [&] { return device.MesureMap.Read(link) == ovr::rc::Ok; }); });
  }
  if (result.ratios.size() != static_cast<size_t>(kGaugePairs)) state.SkipWithError("a read failed");
  state.counters["tick_ms"] = ovr::bench::Median(result.first) / ticks;
  state.counters["read_ms"] = ovr::bench::Median(result.second) / ticks;
  state.counters["ratio"] = result.median;
  std::printf("\n%s\n", ovr::bench::DescribePaired("gauge window, " + std::to_string(ticks) + " ticks, turnaround " +
                                                       std::to_string(turnaround) + " ms",
                                                   "gauge tick", "bare measurement read", result, "ms", cpu, 1.3)
                            .c_str());
  window.finish();
}
BENCHMARK(GaugeTickPairs)->Arg(50)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
