// Time from process start to the main window shown and idle: the program against a reference Qt Widgets program
// that shows a main window with the same frame (menus, actions, tool bar, icons, status bar) and no program
// logic, both offscreen. Pinned to one CPU, the two run in turn, pair after pair; the result is the median of the
// per-pair ratios, program over reference (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/PairedRuns.h"

extern char** environ;

namespace {

// A private application folder for the runs, removed at the end.
struct TempHome {
  TempHome() {
    path = (std::filesystem::temp_directory_path() / "ovrbench-XXXXXX").string();
    if (!mkdtemp(path.data())) throw std::runtime_error("mkdtemp");
  }
  ~TempHome() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

const std::string& Home() {
  static TempHome home;
  return home.path;
}

// Runs the program; the wall time in milliseconds from its start to the "idle" it writes once its window is
// shown and its event queue is empty (its shutdown is not counted).
double RunOnce(const char* path) {
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "OVRELSET_QUIT_WHEN_IDLE=1",
                                  "OVRELSET_HOME=" + Home(), "XDG_CONFIG_HOME=" + Home() + "/config",
                                  "XDG_RUNTIME_DIR=" + Home()};
  for (const char* keep : {"PATH", "HOME", "LANG", "LC_ALL"})
    if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("spawn");
  }
  std::string text;
  char buffer[64];
  ssize_t n = 0;
  while (text.find("idle") == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  const auto end = std::chrono::steady_clock::now();
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (text.find("idle") == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(std::string("failed: ") + path);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

constexpr int kPairs = 15;
int g_cpu = -1;

void BM_StartupPairs(benchmark::State& state) {
  ovr::bench::PairedResult result;
  for (auto _ : state) {
    result = ovr::bench::RunPaired(kPairs, [] { return RunOnce(OVR_PROGRAM); }, [] { return RunOnce(OVR_BASELINE); });
    state.SetIterationTime(
        (std::accumulate(result.first.begin(), result.first.end(), 0.0) +
         std::accumulate(result.second.begin(), result.second.end(), 0.0)) / 1000.0);
  }
  state.counters["ovrelset2_ms"] = ovr::bench::Median(result.first);
  state.counters["reference_ms"] = ovr::bench::Median(result.second);
  state.counters["ratio"] = result.median;
  std::printf("%s\n", ovr::bench::DescribePaired("start-up to idle", "ovrelset2", "reference", result, "ms", g_cpu, 1.5)
                          .c_str());
}
BENCHMARK(BM_StartupPairs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  g_cpu = ovr::bench::PinToOneCpu();  // the programs it starts run on the same CPU
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
