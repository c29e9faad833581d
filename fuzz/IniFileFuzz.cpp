// Fuzz target of the INI reader: the input is a file the program reads as its INI file and as the registry's
// file. Every key that a section lists reads back as a value without line breaks or blanks at its ends, and as
// integer, flag, float and hexadecimal colour; writing, replacing and deleting one key and erasing one section
// change no other value, and a key added and deleted again leaves the file's bytes as they were; a registry
// value of any bytes reads back as written. (The gauge set files have a target of their own, gauge-set.)
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/StringUtils.h"
#include "controls/HexIniFile.h"
#include "tests/common/TestEnv.h"

namespace {

using ovr::fuzz::Check;

constexpr size_t kMostSections = 6;
constexpr size_t kMostKeys = 6;

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

using Values = std::map<std::pair<std::string, std::string>, std::string>;

// Every value the file shows (first section of each name, first key of each name), with the checks of a read.
Values ReadAll(const ovr::IniFile& ini) {
  Values values;
  const std::vector<ovr::AnsiString> sections = ini.ReadSections();
  for (size_t i = 0; i < sections.size(); ++i) {
    for (size_t j = 0; j < i; ++j) Check(!ovr::SameText(sections[i], sections[j]));
    Check(ini.SectionExists(sections[i]));
  }
  for (size_t s = 0; s < sections.size() && s < kMostSections; ++s) {
    const std::vector<ovr::AnsiString> keys = ini.ReadSection(sections[s]);
    for (size_t k = 0; k < keys.size() && k < kMostKeys; ++k) {
      for (size_t j = 0; j < k; ++j) Check(!ovr::SameText(keys[k], keys[j]));
      Check(ini.ValueExists(sections[s], keys[k]));
      const ovr::AnsiString value = ini.ReadString(sections[s], keys[k], "\x01missing");
      Check(value != "\x01missing");
      Check(value.find('\n') == std::string::npos);
      Check(value == ovr::Trim(value));
      ini.ReadInteger(sections[s], keys[k], 7);
      ini.ReadBool(sections[s], keys[k], true);
      ini.ReadFloat(sections[s], keys[k], 1.5);
      ovr::ReadHexInteger(&ini, sections[s], keys[k], 7);
      values[{ovr::UpperCase(sections[s]), ovr::UpperCase(keys[k])}] = value;
    }
  }
  return values;
}

// The values of `before` still read the same, but for the key (or whole section) named.
void Unchanged(const ovr::IniFile& ini, const Values& before, const std::string& section, const std::string& key) {
  for (const auto& [where, value] : before) {
    if (where.first == ovr::UpperCase(section) && (key.empty() || where.second == ovr::UpperCase(key))) continue;
    Check(ini.ReadString(where.first, where.second, "\x01missing") == value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TMPDIR", "/dev/shm", 0);  // the files of every run in memory where the system offers it
  ovr::test::PrepareTestEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ovr::SetFormatSettings(size % 2 ? ovr::FormatSettings::French() : ovr::FormatSettings::English());
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = ovr::AppFolder() + "/fuzz.ini";
  Put(path, bytes);
  ovr::IniFile ini(path);

  const Values before = ReadAll(ini);

  // One key written to the first section (or a new one), replaced by its own value, deleted.
  const std::vector<ovr::AnsiString> sections = ini.ReadSections();
  const std::string section = sections.empty() ? "Fuzz" : sections.front();
  if (section.find_first_of("]\r") == std::string::npos) {
    const bool had = ini.ValueExists(section, "FuzzKey");
    Check(ini.WriteString(section, "FuzzKey", "a = b ; c"));
    Check(ini.ReadString(section, "FuzzKey", "") == "a = b ; c");
    Unchanged(ini, before, section, "FuzzKey");
    if (!sections.empty() && !had) {
      // A key added to a section and deleted again leaves every byte of the file as it was, but for the line
      // end that a last line without one gets.
      Check(ini.DeleteKey(section, "FuzzKey"));
      std::string now;
      Check(ovr::ReadFileBytes(path, now) && (now == bytes || now == bytes + "\r\n"));
      Check(ini.WriteString(section, "FuzzKey", "a = b ; c"));
    }
    for (const auto& [where, value] : before) {
      if (where.first != ovr::UpperCase(section) || where.second == "FUZZKEY") continue;
      // A name or value with a carriage return of its own, or an empty name, is read but not written.
      if (where.second.empty() || (where.second + value).find('\r') != std::string::npos) continue;
      Check(ini.WriteString(where.first, where.second, value));
      Unchanged(ini, before, section, "FuzzKey");
      break;
    }
    Check(ini.DeleteKey(section, "FuzzKey"));
    Check(!ini.ValueExists(section, "FuzzKey"));
    Unchanged(ini, before, section, "FuzzKey");
    Check(ini.EraseSection(section));
    Check(!ini.SectionExists(section));
    Unchanged(ini, before, section, "");
  }

  // The same bytes as the registry's file: a value of any bytes, under a name and key taken from the input,
  // reads back as it was written.
  Put(ovr::Registry::FileOf(ovr::RegRoot::LocalMachine), bytes);
  const std::string name = bytes.substr(0, 12);
  const std::string key = "Software\\" + bytes.substr(size / 2, 12);
  ovr::Registry::ReadString(ovr::RegRoot::LocalMachine, key, name);
  ovr::Registry::ReadInteger(ovr::RegRoot::LocalMachine, key, name);
  const std::string value = bytes.substr(size / 3, 20);
  Check(ovr::Registry::WriteString(ovr::RegRoot::LocalMachine, key, name, value));
  Check(ovr::Registry::KeyExists(ovr::RegRoot::LocalMachine, key));
  Check(ovr::Registry::ReadString(ovr::RegRoot::LocalMachine, key, name) == value);
  Check(ovr::Registry::DeleteValue(ovr::RegRoot::LocalMachine, key, name));
  Check(!ovr::Registry::ReadString(ovr::RegRoot::LocalMachine, key, name));
  return 0;
}
