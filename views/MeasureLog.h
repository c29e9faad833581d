#pragma once
// Measurement log files, shared by the instantaneous values window and the gauge window: the recording modes
// with their extensions and separators, the default file name, the four-line header block, the data rows and
// the append of one row to the file. Every log is Windows-1252 text with CR LF line ends; no field is quoted.
#include <iosfwd>
#include <string>
#include <vector>

#include "comm/MeasureRegisterMaps.h"
#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"
#include "views/TTextSeparator.h"

namespace ovr {

class IniFile;

// Recording modes, the position in a window's mode list: 0 inactive, 1 txt, 2 csv, 3 asc, 4 xls.
constexpr int kLogModeInactive = 0;
constexpr int kLogModeCsv = 2;
constexpr int kLogModeCount = 5;

// The mode list's texts, mode 0 to 4.
const std::vector<AnsiString>& LogModeTexts();
// ".txt", ".csv", ".asc", ".xls" for modes 1-4; a lone "." for mode 0 and any other value.
AnsiString LogModeExtension(int mode);
// The separator of a mode: ";" for csv, a TAB for the others.
TTextSeparator LogModeSeparator(int mode);
// The mode of a file extension compared without regard to case (".CSV" gives 2); 0 for any other extension.
int LogModeOfExtension(const std::string& extension);

// The save dialog's filter, as one text of description|pattern pairs, and the position (1-5) of the filter that
// an extension selects (".TXT" 1 .. ".XLS" 4 in any case, 5 "Tous" for any other).
extern const char* const kLogFileFilter;
int LogFilterIndexOfExtension(const std::string& extension);

// A text made fit to be part of a file name: "/", zero bytes and control characters become "_".
AnsiString FileNameSafeText(const AnsiString& text);
// The default file name of a device's log (no folder, no extension): the model text, "_", the serial number.
AnsiString DefaultLogFileName(const AnsiString& modelText, const AnsiString& serialNumber);
// The file name with the mode's extension in place of its own.
std::string LogFileNameForMode(const std::string& fileName, int mode);

// A quantity of the log with the name its window lists.
struct LoggedQuantity {
  QuantityId Id = kIdUnknown;
  AnsiString Name;
};

// What the header block says of the device: the texts of its model and diagram, and its serial number as read.
struct LogIdentity {
  AnsiString Model;
  AnsiString SerialNumber;
  AnsiString Diagram;
};

// The four header lines, each ended by CR LF; a power-factor-like quantity adds an empty column for its quadrant.
// A line end (CR or LF) in the serial number becomes "_".
AnsiString LogHeaderBlock(const TTextSeparator& sep, const LogIdentity& identity,
                          const std::vector<LoggedQuantity>& quantities);
// A logged value: the quantity's fixed pattern without grouping, in its base unit, the locale's separator.
AnsiString LogValueText(QuantityId quantity, double value, const FormatSettings& fs = GetFormatSettings());
// One data row ended by CR LF: the date text, then each quantity's value (and quadrant). A measurement image
// that is not valid (its read failed) gives empty value and quadrant fields, never zeros.
AnsiString LogRow(const TTextSeparator& sep, const AnsiString& dateText, const std::vector<LoggedQuantity>& quantities,
                  const TMesureRegisterMap& measures, const FormatSettings& fs = GetFormatSettings());

// Section "Setting" of the program INI file.
struct LogSettings {
  static constexpr const char* kDefaultDateFormat = "dd/MM/yyyy hh:mm:ss";
  AnsiString DateFormat = kDefaultDateFormat;  // date-time pattern of each row's first field
  bool MultiMark = true;  // a header block at every start of recording (else only in a new file)
};
// Reads the two keys and writes them back at once, so that they stand in the file with their values.
LogSettings ReadLogSettings(IniFile& ini);

// Whether rows appended to a log need a header block of their own first: when the log holds no header block (no
// line whose first field is #64 "Identifiant matériel"), or when its last one differs, line for line, from
// `header`, the four lines this recording writes. `log` is read to its end; line ends CR LF or LF alike.
bool LogHeaderDue(std::istream& log, const AnsiString& header, const TTextSeparator& sep);
// The same for the log file at `path`; a file that does not exist or cannot be read needs one.
bool LogFileHeaderDue(const std::string& path, const AnsiString& header, const TTextSeparator& sep);

// When a window makes the header check of its log: before any row whose file (chosen, typed or given by the mode)
// or header block (separator, gauge set) differs from those of the last check, and before the first row after a
// moment the window names (a start of a recording, an opening, a chosen mode), even into the same file. So no row
// goes into another file, nor under other columns, without a look at the file's last header block first.
class LogHeaderCheck {
 public:
  // The next row is checked, even into the file last checked.
  void Expect() { expected_ = true; }
  // Before a row into `path` under `header`: whether the check is due now; it is then taken as made.
  bool DueFor(const std::string& path, const AnsiString& header);

 private:
  bool expected_ = true;
  std::string path_;
  AnsiString header_;
};

// Appends one row to the log file at `path`, never truncating it: the file is created when it does not exist,
// else opened at its end. The header block goes first when `headerNeeded` is set or when the file was created
// (a file deleted while recording starts again with a header); `headerNeeded` is cleared once it is written.
// False with `error` set when nothing could be written.
bool AppendLogRow(const std::string& path, bool& headerNeeded, const AnsiString& header, const AnsiString& row,
                  std::string& error);
// The status text of a row that could not be written, with the reason AppendLogRow gave (UTF-8).
AnsiString LogWriteErrorText(const std::string& error);

}  // namespace ovr
