#include "views/MeasureLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/Quantities.h"
#include "model/ResString.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/StringUtils.h"
#include "views/QuantityValues.h"

namespace ovr {

namespace {

struct LogMode {
  const char* text;
  const char* extension;
};

constexpr LogMode kModes[kLogModeCount] = {
    {"Enregistrement inactif", "."},
    {"Enregistrement au format txt", ".txt"},
    {"Enregistrement au format csv", ".csv"},
    {"Enregistrement au format asc", ".asc"},
    {"Enregistrement au format xls", ".xls"},
};

constexpr ResId kTextDate = 67;
constexpr ResId kTextModelTitle = 64;
constexpr ResId kTextSerialTitle = 65;
constexpr ResId kTextDiagramTitle = 66;
constexpr const char* kSection = "Setting";

bool IsPowerFactorLike(QuantityId id) { return GetQuantityKind(id).PowerFactorLike; }

bool WriteAll(int fd, const AnsiString& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

const char* const kLogFileFilter = "*.txt|*.txt|*.csv|*.csv|*.asc|*.asc|*.xls|*.xls|Tous|*.*";

const std::vector<AnsiString>& LogModeTexts() {
  static const std::vector<AnsiString> texts = [] {
    std::vector<AnsiString> t;
    for (const LogMode& m : kModes) t.emplace_back(m.text);
    return t;
  }();
  return texts;
}

AnsiString LogModeExtension(int mode) {
  return (mode > 0 && mode < kLogModeCount) ? kModes[mode].extension : kModes[0].extension;
}

TTextSeparator LogModeSeparator(int mode) {
  return TTextSeparator(mode == kLogModeCsv ? TTextSeparator::kSemicolon : TTextSeparator::kTab);
}

int LogModeOfExtension(const std::string& extension) {
  for (int mode = 1; mode < kLogModeCount; ++mode)
    if (SameText(extension, kModes[mode].extension)) return mode;
  return kLogModeInactive;
}

int LogFilterIndexOfExtension(const std::string& extension) {
  const int mode = LogModeOfExtension(extension);
  return mode == kLogModeInactive ? kLogModeCount : mode;
}

AnsiString FileNameSafeText(const AnsiString& text) {
  AnsiString safe = text;
  for (char& c : safe)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = '_';
  return safe;
}

AnsiString DefaultLogFileName(const AnsiString& modelText, const AnsiString& serialNumber) {
  return modelText + "_" + FileNameSafeText(serialNumber);
}

std::string LogFileNameForMode(const std::string& fileName, int mode) {
  return ChangeFileExt(fileName, LogModeExtension(mode));
}

AnsiString LogHeaderBlock(const TTextSeparator& sep, const LogIdentity& identity,
                          const std::vector<LoggedQuantity>& quantities) {
  const AnsiString s = sep.Separator(), end = sep.LineEnd();
  AnsiString names = LoadResString(kTextDate), units;
  for (const LoggedQuantity& q : quantities) {
    names += s + q.Name;
    units += s + LoadResString(GetQuantityUnitId(q.Id));
    if (IsPowerFactorLike(q.Id)) {
      names += s;
      units += s;
    }
  }
  return LoadResString(kTextModelTitle) + s + LoadResString(kTextSerialTitle) + s + LoadResString(kTextDiagramTitle) +
         end + identity.Model + s + identity.SerialNumber + s + identity.Diagram + end + names + end + units + end;
}

AnsiString LogValueText(QuantityId quantity, double value, const FormatSettings& fs) {
  AnsiString pattern = GetQuantityFormatFixed(quantity, kPrefixNone);
  std::erase(pattern, ',');
  return FormatFloat(pattern, value, fs);
}

AnsiString LogRow(const TTextSeparator& sep, const AnsiString& dateText, const std::vector<LoggedQuantity>& quantities,
                  const TMesureRegisterMap& measures, const FormatSettings& fs) {
  const AnsiString s = sep.Separator();
  AnsiString row = dateText;
  for (const LoggedQuantity& q : quantities) {
    const MeasuredValue v = measures.Valid ? GetMeasuredValue(measures, q.Id) : MeasuredValue{};
    row += s;
    if (v.Known) row += LogValueText(q.Id, v.Value, fs);
    if (IsPowerFactorLike(q.Id)) {
      row += s;
      if (v.Known) row += LoadResString(QuadrantTextId(v.Quadrant));
    }
  }
  return row + sep.LineEnd();
}

LogSettings ReadLogSettings(IniFile& ini) {
  LogSettings settings;
  settings.DateFormat = ini.ReadString(kSection, "LogDateFormat", LogSettings::kDefaultDateFormat);
  settings.MultiMark = ini.ReadBool(kSection, "LogMultiMark", true);
  ini.WriteString(kSection, "LogDateFormat", settings.DateFormat);
  ini.WriteBool(kSection, "LogMultiMark", settings.MultiMark);
  return settings;
}

bool AppendLogRow(const std::string& path, bool& headerNeeded, const AnsiString& header, const AnsiString& row,
                  std::string& error) {
  // Create the file exclusively, else open the existing one for appending: a file is never truncated. A file
  // removed between the two attempts is created on the next round.
  int fd = -1;
  bool created = false;
  for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
    fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  if (headerNeeded || created) {
    ok = WriteAll(fd, header);
    if (ok) headerNeeded = false;
  }
  ok = ok && WriteAll(fd, row);
  if (!ok) error = path + ": " + std::strerror(errno);
  if (close(fd) != 0 && ok) {
    ok = false;
    error = path + ": " + std::strerror(errno);
  }
  return ok;
}

AnsiString LogWriteErrorText(const std::string& error) {
  return FormatResString(69001, {'S'}, {Utf8ToAnsi(error)});
}

}  // namespace ovr
