// The configuration file browser lists a folder of 1,000 configuration files: building and sorting its table
// should cost little beside reading the files. Each pair times the listing (the browser's rescan) and 1,000
// plain loads of the same files by the store and the records, in alternating order; the program runs pinned to
// one CPU (it starts itself again under "taskset -c" when it is not) and reports the median ratio of the pairs.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TFrmListeConfig.h"
#include "model/ConfigFileIo.h"
#include "model/TStrCfgIhm.h"
#include "platform/FormatSettings.h"

namespace {

constexpr int kFiles = 1000;
constexpr int kPairs = 9;

using Clock = std::chrono::steady_clock;

bool PinnedToOneCpu() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) == 1;
}

// Configuration files of varied models, ratios and channels.
void MakeFolder(const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (int i = 0; i < kFiles; ++i) {
    ovr::TStrCfgIhm config;
    config.Description.SetModel(1001 + i % 19);
    config.Description.SetNumeroAppareil("N" + std::to_string(10000 + i * 7 % 1000));
    config.Param.SetTPPrimaire(100 + (i * 37) % 20000);
    config.Param.SetTCPrimaire(1 + (i * 13) % 5000);
    for (int c = 0; c < 4; ++c) config.GetVoie(c)->SetGrandeur(3100 + (i + c) % 40);
    ovr::ConfigFileStore file;
    file.xml.SetFileName(folder + "/config" + std::to_string(i) + ".ovx");
    ovr::SaveConfigFile(file, config);
  }
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double TimeListing(ovr::TFrmListeConfig& form, const std::string& folder) {
  const auto start = Clock::now();
  form.EdPathChange();
  benchmark::DoNotOptimize(form.Rows().data());
  if (static_cast<int>(form.Rows().size()) != kFiles) std::fprintf(stderr, "listed %zu\n", form.Rows().size());
  (void)folder;
  return Seconds(start);
}

double TimePlainLoads(const std::vector<std::string>& files) {
  const auto start = Clock::now();
  for (const std::string& name : files) {
    ovr::ConfigFileStore file;
    ovr::TStrCfgIhm config;
    ovr::LoadConfigFile(file, name, config);
    benchmark::DoNotOptimize(&config);
  }
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (!PinnedToOneCpu() && !std::getenv("OVR_BENCH_UNPINNED")) {
    std::vector<char*> args = {const_cast<char*>("taskset"), const_cast<char*>("-c"), const_cast<char*>("1")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("taskset", args.data());
    std::perror("taskset");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ovr::SetFormatSettings(ovr::FormatSettings::French());

  const std::string folder = (std::filesystem::temp_directory_path() / "ovr-bench-browser").string();
  std::filesystem::remove_all(folder);
  MakeFolder(folder);
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; ++i) files.push_back(folder + "/config" + std::to_string(i) + ".ovx");

  ovr::TFrmListeConfig form;
  form.EdPath->blockSignals(true);
  form.EdPath->setText(QString::fromStdString(folder));
  form.EdPath->blockSignals(false);
  TimeListing(form, folder);  // warm the file cache
  TimePlainLoads(files);

  std::vector<double> ratios;
  for (int pair = 0; pair < kPairs; ++pair) {
    double listing = 0, plain = 0;
    if (pair % 2 == 0) {
      listing = TimeListing(form, folder);
      plain = TimePlainLoads(files);
    } else {
      plain = TimePlainLoads(files);
      listing = TimeListing(form, folder);
    }
    ratios.push_back(listing / plain);
    std::printf("pair %d: listing %.1f ms, plain loads %.1f ms, ratio %.3f\n", pair + 1, listing * 1e3, plain * 1e3,
                ratios.back());
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("median ratio listing / plain loads: %.3f (goal <= 1.2)\n", ratios[ratios.size() / 2]);
  std::filesystem::remove_all(folder);
  return 0;
}
