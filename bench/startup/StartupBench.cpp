// Time from process start to the main window shown and idle: the program against a minimal Qt Widgets program
// that shows an empty QMainWindow, both offscreen, measured in the same run. The counter "ratio" is the
// program's time over the reference's.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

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

void BM_Baseline(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(RunOnce(OVR_BASELINE) / 1000.0);
}
BENCHMARK(BM_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Ovrelset2(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(RunOnce(OVR_PROGRAM) / 1000.0);
}
BENCHMARK(BM_Ovrelset2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Both programs in turn in every iteration, so that both see the same machine load.
void BM_StartupRatio(benchmark::State& state) {
  double program = 0, baseline = 0;
  for (auto _ : state) {
    const double b = RunOnce(OVR_BASELINE);
    const double p = RunOnce(OVR_PROGRAM);
    baseline += b;
    program += p;
    state.SetIterationTime((b + p) / 1000.0);
  }
  state.counters["baseline_ms"] = baseline / static_cast<double>(state.iterations());
  state.counters["ovrelset2_ms"] = program / static_cast<double>(state.iterations());
  state.counters["ratio"] = program / baseline;
}
BENCHMARK(BM_StartupRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
