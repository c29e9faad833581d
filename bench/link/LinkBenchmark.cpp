// Reads of 26 registers from ovrel2-sim over loopback TCP: our TCommEthernet against a plain libmodbus client.
// The benchmark and the simulator run on one CPU; the two clients read in turn, 2,000 reads a run, pair after
// pair; the result is the median of the per-pair ratios (goal: at most 1.2).
#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "bench/common/PairedRuns.h"
#include "comm/TCommEthernet.h"
#include "tests/sim/SimProcess.h"

namespace {

ovr::test::SimProcess* g_sim = nullptr;
constexpr int kReads = 2000;
constexpr int kPairs = 9;
int g_cpu = -1;
std::string g_line;

// Both clients stay connected for the whole benchmark; a run is kReads reads and gives its time in ms (0 after a
// failure).
double TimedReads(const std::function<bool(uint16_t*)>& read) {
  uint16_t words[26];
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kReads; ++i)
    if (!read(words)) return 0;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void LinkPairs(benchmark::State& state) {
  ovr::TConfigCommEthernet config;
  config.SetIpAdr(g_sim->tcpHost());
  config.SetPort(g_sim->tcpPort());
  config.SetTimeout(1000);
  config.SetTimeReverse(0);  // the turnaround pause is a protocol rule, not the link's cost
  ovr::TCommEthernet link(&config);
  modbus_t* ctx = modbus_new_tcp(g_sim->tcpHost().c_str(), g_sim->tcpPort());
  if (link.Open() != ovr::rc::Ok || !ctx || modbus_connect(ctx) != 0) {
    state.SkipWithError("cannot connect");
    if (ctx) modbus_free(ctx);
    return;
  }
  modbus_set_slave(ctx, 1);
  ovr::bench::PairedResult result;
  for (auto _ : state) {
    result = ovr::bench::RunPaired(
        kPairs, [&] { return TimedReads([&](uint16_t* w) { return link.ReadRegisters(0, 26, w) == ovr::rc::Ok; }); },
        [&] { return TimedReads([&](uint16_t* w) { return modbus_read_registers(ctx, 0, 26, w) == 26; }); });
  }
  if (result.ratios.size() != static_cast<size_t>(kPairs)) state.SkipWithError("a read failed");
  state.counters["ours_ms"] = ovr::bench::Median(result.first);
  state.counters["libmodbus_ms"] = ovr::bench::Median(result.second);
  state.counters["ratio"] = result.median;
  g_line = ovr::bench::DescribePaired(std::to_string(kReads) + " reads of 26 registers", "TCommEthernet",
                                      "libmodbus", result, "ms", g_cpu, 1.2);
  link.Close();
  modbus_close(ctx);
  modbus_free(ctx);
}
BENCHMARK(LinkPairs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  g_cpu = ovr::bench::PinToOneCpu();  // before the simulator starts, so that it runs on the same CPU
  QCoreApplication app(argc, argv);
  ovr::test::SimProcess sim({"--plain", "--no-rtu", "--set", "0=" + std::string("1,2,3,4,5,6,7,8,9,10,11,12,13,14,"
                                                                                  "15,16,17,18,19,20,21,22,23,24,25,26")});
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
