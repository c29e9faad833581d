// Fuzz target of the language modules: the input is the German module beside the program. A module that loads
// puts its texts over the built-in ones id by id and leaves the others; one that is refused changes no text.
// Every text of the module is then formatted the way the program formats its texts, with texts, integers and
// floats as arguments; a text that does not fit its arguments gives the format error text, never a crash. The
// table the module was read into reads back the same when written out again.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "app/LanguageModules.h"
#include "model/ResString.h"
#include "model/StringTable.h"
#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"
#include "platform/Paths.h"
#include "tests/common/TestEnv.h"

namespace {

using ovr::fuzz::Check;

// The module's source form of a table: "id<TAB>text" lines with the escapes of the format.
std::string Source(const std::map<int32_t, ovr::AnsiString>& texts) {
  std::string out;
  for (const auto& [id, text] : texts) {
    out += std::to_string(id) + "\t";
    for (char c : ovr::AnsiToUtf8(text)) {
      switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
      }
    }
    out += "\n";
  }
  return out;
}

// Ids of the built-in table whose texts a refused module must leave alone.
constexpr int32_t kProbeIds[] = {1, 10, 40, 41, 29997, 29999, 30011};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ovr::test::PrepareTestEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ovr::SetFormatSettings(size % 2 ? ovr::FormatSettings::French() : ovr::FormatSettings::English());
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(ovr::AppFolder() + "/" + ovr::ExeBaseName() + ".DEU", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  ovr::RestoreBuiltInTexts();
  std::map<int32_t, ovr::AnsiString> builtIn;
  for (int32_t id : kProbeIds) builtIn[id] = ovr::LoadResString(id);

  const ovr::StringTable table = ovr::ParseStringTable(bytes);
  std::string error;
  const bool loaded = ovr::LoadLanguageModule("DEU", &error);
  Check(loaded == table.problems.empty());
  Check(loaded || !error.empty());
  if (loaded) {
    for (const auto& [id, text] : table.texts) Check(ovr::LoadResString(id) == text);
    for (const auto& [id, text] : builtIn)
      if (!table.texts.count(id)) Check(ovr::LoadResString(id) == text);
    const ovr::StringTable again = ovr::ParseStringTable(Source(table.texts));
    Check(again.problems.empty());
    Check(again.texts == table.texts);
  } else {
    for (const auto& [id, text] : builtIn) Check(ovr::LoadResString(id) == text);
  }

  // The texts as the program formats them (at most a few hundred, as many as the built-in table holds).
  size_t n = 0;
  for (const auto& entry : table.texts) {
    if (++n > 400) break;
    const int32_t id = entry.first;
    ovr::FormatResString(id, std::vector<char>{'S', 'S', 'S', 'S'}, {"a", "b", "c", "d"});
    ovr::FormatResString(id, std::vector<char>{'d', 'S'}, {-12345, "text"});
    ovr::FormatResString(id, std::initializer_list<ovr::AnsiString>{"3.1F", "d"}, {1234.5, 7});
    ovr::FormatResString(id, std::initializer_list<ovr::AnsiString>{"S", "g", "e", "x", "n"}, {"x", 1e300, -1e-300, -1, 123456789.0});
  }
  return 0;
}
