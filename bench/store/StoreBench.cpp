// Load and save of a configuration file and of synthetic stores of 1,000 to 100,000 keys. The per-key
// figures (items per second) should stay flat as the store grows; loading the configuration file is
// compared with a plain read of its bytes plus one tokenizer pass.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FormatSettings.h"
#include "platform/Paths.h"
#include "store/RsStorage.h"
#include "store/RsXmlData.h"

namespace ovr {
namespace {

const std::string kConfigFile = std::string(OVR_SOURCE_DIR) + "/tests/data/store/configuration-fr.ovx";

// A store of `keys` keys of mixed types in sections of 50 keys, two levels deep, written by the program.
void FillSynthetic(TrsStorage& s, int keys) {
  for (int i = 0; i < keys; ++i) {
    const int section = i / 50;
    const std::string path = "Settings\\Group" + std::to_string(section / 20) + "\\Channel" +
                             std::to_string(section % 20) + "\\Key" + std::to_string(i % 50);
    switch (i % 5) {
      case 0: s.WriteInteger(path, i); break;
      case 1: s.WriteFloat(path, i * 0.25 + 0.1); break;
      case 2: s.WriteString(path, "Text & value " + std::to_string(i)); break;
      case 3: s.WriteBoolean(path, (i & 8) != 0); break;
      default: s.WriteInt64(path, int64_t{1} << 40 | i); break;
    }
  }
}

std::string SaveBytes(TrsStorage& s, TrsXMLData& d) {
  TrsMemoryStream out;
  d.SetStorage(&s);
  d.SaveToStream(out);
  return out.Bytes();
}

void BM_SaveSynthetic(benchmark::State& state) {
  SetFormatSettings(FormatSettings::French());
  TrsStorage s;
  FillSynthetic(s, static_cast<int>(state.range(0)));
  TrsXMLData d;
  for (auto _ : state) {
    std::string bytes = SaveBytes(s, d);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadSynthetic(benchmark::State& state) {
  SetFormatSettings(FormatSettings::French());
  TrsStorage source;
  FillSynthetic(source, static_cast<int>(state.range(0)));
  TrsXMLData d;
  const std::string bytes = SaveBytes(source, d);
  TrsStorage s;
  d.OnLoadFromStream = [&bytes](TrsStreamData&, TrsStream& st, bool&) { st.Write(bytes); };
  s.SetStorageData(&d);
  for (auto _ : state) {
    s.Load();
    benchmark::DoNotOptimize(s.KeyTableCount());
  }
  if (s.KeyTableCount() != state.range(0)) state.SkipWithError("wrong key count");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// The configuration file from disk into a store, as the program opens it.
void BM_LoadConfigFile(benchmark::State& state) {
  SetFormatSettings(FormatSettings::French());
  TrsXMLData d;
  d.SetFileDir(fdCustom);
  d.SetOptions(0);
  d.SetFileName(kConfigFile);
  TrsStorage s;
  s.SetStorageData(&d);
  for (auto _ : state) {
    s.Load();
    benchmark::DoNotOptimize(s.KeyTableCount());
  }
  if (s.KeyTableCount() < 60) state.SkipWithError("configuration file not found");
  state.SetItemsProcessed(state.iterations() * s.KeyTableCount());
}

// A plain read of the same file plus one pass that cuts it into tags and texts.
void BM_ReadAndTokenizeConfigFile(benchmark::State& state) {
  std::vector<std::string_view> tokens;
  for (auto _ : state) {
    std::string bytes;
    ReadFileBytes(kConfigFile, bytes);
    tokens.clear();
    size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == '<') {
        const size_t end = bytes.find('>', i);
        if (end == std::string::npos) break;
        tokens.emplace_back(bytes.data() + i + 1, end - i - 1);
        i = end + 1;
      } else {
        const size_t next = bytes.find('<', i);
        const size_t stop = next == std::string::npos ? bytes.size() : next;
        tokens.emplace_back(bytes.data() + i, stop - i);
        i = stop;
      }
    }
    benchmark::DoNotOptimize(tokens.data());
  }
  if (tokens.size() < 100) state.SkipWithError("configuration file not found");
}

// The configuration file written to disk (temporary file and rename), as the program saves it.
void BM_SaveConfigFile(benchmark::State& state) {
  SetFormatSettings(FormatSettings::French());
  TrsXMLData d;
  d.SetFileDir(fdCustom);
  d.SetOptions(0);
  d.SetFileName(kConfigFile);
  TrsStorage s;
  s.SetStorageData(&d);
  s.Load();
  char tmpl[] = "/tmp/ovrbench-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string target = std::string(dir) + "/cfg.ovx";
  d.SetFileName(target);
  for (auto _ : state) s.Save();
  state.SetItemsProcessed(state.iterations() * s.KeyTableCount());
  std::remove(target.c_str());
  std::remove(dir);
}

BENCHMARK(BM_SaveSynthetic)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSynthetic)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadConfigFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndTokenizeConfigFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveConfigFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovr

BENCHMARK_MAIN();
