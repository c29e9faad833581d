// The read sequence of a configuration (identification, frequency limitation, option cards, metrology, RS485
// block, four outputs) from ovrel2-sim over RTU, the simulator pacing its replies at 19200 baud, both on one CPU.
// Prints the median time of the runs against the wire time of all frames plus the turnaround pause after every
// exchange (goal: at most 1.1 times that).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/PairedRuns.h"
#include "comm/TCommRS485.h"
#include "comm/TOvrel2.h"
#include "tests/sim/SimProcess.h"

namespace {

constexpr int kBaud = 19200;
constexpr int kTimeReverseMs = 50;  // the link settings' default turnaround pause
constexpr int kBitsPerChar = 10;    // 8N1

ovr::test::SimProcess* g_sim = nullptr;

// One whole configuration read; false on the first failure.
bool ReadConfiguration(ovr::TOvrel2& device, ovr::TCommBase& link) {
  if (device.IdentMap.Read(link) != 0 || device.FreqLimitMap.Read(link) != 0 || device.CarteMap.Read(link) != 0 ||
      device.ParamMap.Read(link) != 0 || device.RS485Map.Read(link) != 0)
    return false;
  for (ovr::TVoieRegisterMap& voie : device.VoieMap)
    if (voie.Read(link) != 0) return false;
  return true;
}

// Request (8 bytes, when counted) and reply (2n + 5 bytes) of every block of the sequence, plus the pauses.
double WireMs(bool requests) {
  const int counts[] = {26, 1, 6, 12, 6, 24, 24, 24, 24};
  int chars = 0;
  for (int n : counts) chars += (requests ? 8 : 0) + 2 * n + 5;
  return chars * kBitsPerChar * 1000.0 / kBaud + static_cast<double>(std::size(counts)) * kTimeReverseMs;
}

void ConfigurationRead(benchmark::State& state) {
  ovr::TConfigCommRS485 config;
  config.SetPortName(g_sim->rtuPath());
  config.SetBaudRate(kBaud);
  config.SetTimeReverse(kTimeReverseMs);
  ovr::TCommRS485 link(&config);
  if (link.Open() != 0) {
    state.SkipWithError("cannot open the terminal");
    return;
  }
  ovr::TOvrel2 device;
  for (auto _ : state)
    if (!ReadConfiguration(device, link)) {
      state.SkipWithError("read failed");
      break;
    }
  link.Close();
}

BENCHMARK(ConfigurationRead)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

class RunTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) times.push_back(r.GetAdjustedRealTime());
  }
  std::vector<double> times;
};

}  // namespace

int main(int argc, char** argv) {
  const int cpu = ovr::bench::PinToOneCpu();  // before the simulator starts, so that it runs on the same CPU
  ovr::test::SimProcess sim({"--model", "MX14", "--no-tcp", "--pace", "--line", "19200,none,1"});
  if (!sim.ready()) {
    std::fprintf(stderr, "ovrel2-sim did not start (%s)\n", ovr::test::SimProcess::Path().c_str());
    return 1;
  }
  g_sim = &sim;
  benchmark::Initialize(&argc, argv);
  RunTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (!reporter.times.empty()) {
    const double median = ovr::bench::Median(reporter.times), wire = WireMs(true), replies = WireMs(false);
    std::printf("\nconfiguration read (9 requests, 19200 baud, CPU %d): median %.1f ms over %zu runs; wire time and "
                "turnaround pauses %.1f ms; ratio %.3f (goal <= 1.1)\n",
                cpu, median, reporter.times.size(), wire, median / wire);
    // The terminal delivers requests at once; only the simulator paces its replies.
    std::printf("against the paced replies and the pauses alone (%.1f ms): ratio %.3f\n", replies, median / replies);
  }
  return 0;
}
