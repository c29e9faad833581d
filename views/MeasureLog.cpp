/*
 * Implements the measurement log: the table of recording modes, the header block and data rows as
 * separated text, the check of a file's last header block, and the append of one row.
 * LogHeaderCheck::DueFor decides when LogFileHeaderDue reads the file. Its answer becomes the
 * headerNeeded flag that AppendLogRow clears once it has written the header before the row. Each
 * append opens and closes the file with POSIX calls.
 */
#include "views/MeasureLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>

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

// Indexed by mode number; entry 0, the inactive mode, has the lone "." extension.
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
constexpr ResId kTextLogWriteError = 69001;  // "Ecriture du fichier d'enregistrement impossible : %0"
constexpr const char* kSection = "Setting";

bool IsPowerFactorLike(QuantityId id) { return GetQuantityKind(id).PowerFactorLike; }

// Loops because write may take only part of the text; an interrupted call is retried, and an error
// or a write of zero bytes returns false.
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
  // Any mode outside 1-4, negative ones included, falls back to entry 0.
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
  // The inactive mode maps to 5, the position of "Tous" in kLogFileFilter.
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
  // The serial number as read, but for line ends (the registers may hold any byte): the block keeps its four
  // lines, so that the header check finds it again and a spreadsheet reads it as one block.
  AnsiString serial = identity.SerialNumber;
  std::replace_if(serial.begin(), serial.end(), [](char c) { return c == '\r' || c == '\n'; }, '_');
  AnsiString names = LoadResString(kTextDate), units;
  // A power-factor-like quantity gets an extra empty name and unit column, matching the quadrant
  // field that LogRow writes after its value.
  for (const LoggedQuantity& q : quantities) {
    names += s + q.Name;
    units += s + LoadResString(GetQuantityUnitId(q.Id));
    if (IsPowerFactorLike(q.Id)) {
      names += s;
      units += s;
    }
  }
  return LoadResString(kTextModelTitle) + s + LoadResString(kTextSerialTitle) + s + LoadResString(kTextDiagramTitle) +
         end + identity.Model + s + serial + s + identity.Diagram + end + names + end + units + end;
}

AnsiString LogValueText(QuantityId quantity, double value, const FormatSettings& fs) {
  AnsiString pattern = GetQuantityFormatFixed(quantity, kPrefixNone);
  // Removing every ',' drops grouping from the pattern: "#,##0.00" would become "###0.00".
  std::erase(pattern, ',');
  return FormatFloat(pattern, value, fs);
}

AnsiString LogRow(const TTextSeparator& sep, const AnsiString& dateText, const std::vector<LoggedQuantity>& quantities,
                  const TMesureRegisterMap& measures, const FormatSettings& fs) {
  const AnsiString s = sep.Separator();
  AnsiString row = dateText;
  for (const LoggedQuantity& q : quantities) {
    // An invalid image makes every value unknown, so the row keeps the header's field count, with
    // empty fields.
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

namespace {

// The lines of a text without their CR LF or LF ends.
std::vector<AnsiString> LinesOf(const AnsiString& text) {
  std::vector<AnsiString> lines;
  size_t from = 0;
  // Text after the last LF forms a line, but an empty tail after a final LF does not, so a header
  // ending in CR LF gives exactly its four lines.
  for (size_t at; (at = text.find('\n', from)) != AnsiString::npos; from = at + 1) {
    AnsiString line = text.substr(from, at - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

}  // namespace

bool LogHeaderDue(std::istream& log, const AnsiString& header, const TTextSeparator& sep) {
  const std::vector<AnsiString> own = LinesOf(header);
  const AnsiString title = LoadResString(kTextModelTitle), s = sep.Separator();
  // A line longer than every line of the header cannot be one of them: only its start is kept, one character
  // longer than the longest header line, so that it still differs from them and a file of any size is read in
  // bounded memory.
  size_t longest = title.size();
  for (const AnsiString& l : own) longest = std::max(longest, l.size());
  // Example: with a longest header line of 40 characters, at most 41 characters of each log line
  // are kept.
  const size_t keep = longest + 1;

  std::vector<AnsiString> last;  // the last header block found, up to four lines
  bool found = false;
  const auto take = [&](AnsiString& line, bool cut) {
    // A cut line has lost its real end, so its last kept character is not taken for a CR.
    if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
    // A title line starts a new block and drops the one found before it, so only the last block is
    // compared; the lines that follow are kept until the block has four.
    if (line == title || line.starts_with(title + s)) {
      last.assign(1, line);
      found = true;
    } else if (found && last.size() < 4) {
      last.push_back(line);
    }
  };
  AnsiString line;
  bool cut = false;
  char buffer[65536];
  // A last, short read fails the stream but leaves gcount above 0, so its bytes are scanned too.
  while (log.read(buffer, sizeof buffer) || log.gcount() > 0) {
    const std::streamsize n = log.gcount();
    for (std::streamsize i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        take(line, cut);
        line.clear();
        cut = false;
      } else if (line.size() < keep) {
        line += c;
      } else {
        cut = true;
      }
    }
  }
  if (!line.empty() || cut) take(line, cut);
  // A last block cut short by the end of the file, say three lines, differs from the four lines of
  // the header and calls for a new header.
  return !found || last != own;
}

bool LogFileHeaderDue(const std::string& path, const AnsiString& header, const TTextSeparator& sep) {
  std::ifstream log(path, std::ios::binary);
  // A file that cannot be opened, such as one not yet created, needs a header.
  return !log || LogHeaderDue(log, header, sep);
}

bool LogHeaderCheck::DueFor(const std::string& path, const AnsiString& header) {
  // The check is not due only when no Expect is pending and both path and header match the last
  // check; expected_ starts true, so the first row is always checked.
  if (!expected_ && path == path_ && header == header_) return false;
  expected_ = false;
  path_ = path;
  header_ = header;
  return true;
}

bool AppendLogRow(const std::string& path, bool& headerNeeded, const AnsiString& header, const AnsiString& row,
                  std::string& error) {
  // Create the file exclusively, else open the existing one for appending: a file is never truncated. A file
  // removed between the two attempts is created on the next round.
  int fd = -1;
  bool created = false;
  // O_EXCL makes the create fail with EEXIST on an existing file, which is then opened for append.
  // An ENOENT, as when the file was removed between the two opens, tries again, up to three
  // rounds; any other error stops the loop.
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
  // A newly created file gets the header even when the caller found none due.
  if (headerNeeded || created) {
    ok = WriteAll(fd, header);
    // The flag is cleared as soon as the header is in the file, even if the row then fails, so a
    // retry does not write the header twice.
    if (ok) headerNeeded = false;
  }
  ok = ok && WriteAll(fd, row);
  if (!ok) error = path + ": " + std::strerror(errno);
  // A close error is reported only when the writes succeeded, so the text of the first error is
  // kept.
  if (close(fd) != 0 && ok) {
    ok = false;
    error = path + ": " + std::strerror(errno);
  }
  return ok;
}

AnsiString LogWriteErrorText(const std::string& error) {
  return FormatResString(kTextLogWriteError, {'S'}, {Utf8ToAnsi(error)});
}

}  // namespace ovr
