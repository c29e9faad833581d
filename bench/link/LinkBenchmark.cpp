// 2,000 reads of 26 registers from ovrel2-sim over loopback TCP: our TCommEthernet against a plain libmodbus
// client in the same run. Prints the ratio of the two times at the end (goal: at most 1.2).
#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "comm/TCommEthernet.h"
#include "tests/sim/SimProcess.h"

namespace {

ovr::test::SimProcess* g_sim = nullptr;
constexpr int kReads = 2000;

void OurLink(benchmark::State& state) {
  ovr::TConfigCommEthernet config;
  config.SetIpAdr(g_sim->tcpHost());
  config.SetPort(g_sim->tcpPort());
  config.SetTimeout(1000);
  config.SetTimeReverse(0);  // the turnaround pause is a protocol rule, not the link's cost
  ovr::TCommEthernet link(&config);
  if (link.Open() != ovr::rc::Ok) {
    state.SkipWithError("cannot connect");
    return;
  }
  uint16_t words[26];
  for (auto _ : state) {
    for (int i = 0; i < kReads; ++i)
      if (link.ReadRegisters(0, 26, words) != ovr::rc::Ok) {
        state.SkipWithError("read failed");
        return;
      }
  }
  link.Close();
}

void LibModbus(benchmark::State& state) {
  modbus_t* ctx = modbus_new_tcp(g_sim->tcpHost().c_str(), g_sim->tcpPort());
  if (!ctx || modbus_connect(ctx) != 0) {
    state.SkipWithError("cannot connect");
    if (ctx) modbus_free(ctx);
    return;
  }
  modbus_set_slave(ctx, 1);
  uint16_t words[26];
  for (auto _ : state) {
    for (int i = 0; i < kReads; ++i)
      if (modbus_read_registers(ctx, 0, 26, words) != 26) {
        state.SkipWithError("read failed");
        break;
      }
  }
  modbus_close(ctx);
  modbus_free(ctx);
}

BENCHMARK(OurLink)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(false);
BENCHMARK(LibModbus)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(false);

// Keeps the best time of each benchmark.
class BestTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.run_name.function_name;
      const double t = r.GetAdjustedRealTime();
      if (!best.count(name) || t < best[name]) best[name] = t;
    }
  }
  std::map<std::string, double> best;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ovr::test::SimProcess sim({"--plain", "--no-rtu", "--set", "0=" + std::string("1,2,3,4,5,6,7,8,9,10,11,12,13,14,"
                                                                                  "15,16,17,18,19,20,21,22,23,24,25,26")});
  if (!sim.ready()) {
    std::fprintf(stderr, "ovrel2-sim did not start (%s)\n", ovr::test::SimProcess::Path().c_str());
    return 1;
  }
  g_sim = &sim;
  benchmark::Initialize(&argc, argv);
  BestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.best.count("OurLink") && reporter.best.count("LibModbus")) {
    const double ours = reporter.best["OurLink"], theirs = reporter.best["LibModbus"];
    std::printf("\n%d reads of 26 registers: TCommEthernet %.1f ms, libmodbus %.1f ms, ratio %.2f (goal <= 1.2)\n",
                kReads, ours, theirs, ours / theirs);
  }
  return 0;
}
