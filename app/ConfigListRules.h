#pragma once
// The rules of the configuration file browser that need no window: which files of a folder it lists, the
// cells of a file's row, the order of two cells, the header state of a column click, the buttons' places.
#include <array>
#include <string>
#include <vector>

#include "platform/AnsiString.h"

namespace ovr {

class TStrCfgIhm;

inline constexpr int kConfigListColumns = 13;
using ConfigRow = std::array<AnsiString, kConfigListColumns>;

// The column captions and widths of the designed table.
struct ConfigListColumn {
  const char* caption;  // UTF-8
  int width;
};
extern const std::array<ConfigListColumn, kConfigListColumns> kConfigListLayout;

// Whether a folder entry is listed: a regular file whose name ends in ".ovx" (any case), not hidden (its name
// starts with "."), that is not read-only: its mode gives someone write permission and the user may write it.
bool IsListedConfigFile(const std::string& folder, const std::string& name);
// The names listed in a folder, in the order the folder gives them.
std::vector<std::string> ListConfigFiles(const std::string& folder);

// The row of a configuration read from the file `name`.
ConfigRow MakeConfigRow(const std::string& name, const TStrCfgIhm& config);
// The row of a file that could not be read: its name and empty cells.
ConfigRow MakeUnreadableRow(const std::string& name);

// -1, 0 or +1. Two numbers (the locale's decimal separator) compare as numbers, two texts by their bytes, and a
// number comes before a text, so that any column sorts into one consistent order; negated when descending.
int CompareConfigCells(const AnsiString& a, const AnsiString& b, bool descending);
// The same on cells already read as numbers (`number` tells whether the cell is one, `value` its value).
int CompareConfigKeys(bool aNumber, double aValue, const AnsiString& a, bool bNumber, double bValue,
                      const AnsiString& b, bool descending);

// Header images: 0 none, 1 ascending, 2 descending. A click on a column sorts by it: ascending first, then
// each click on the same column turns the direction.
struct ConfigListSort {
  int column = 0;
  bool descending = false;
  std::array<int, kConfigListColumns> images{1};  // the designed layout: column 0 ascending
};
ConfigListSort ClickColumn(const ConfigListSort& sort, int column);

// The buttons' left edges in the command panel: three equal gaps (at least 0).
std::array<int, 2> CommandButtonLefts(int panelWidth, int okWidth, int cancelWidth);

// The file name of a path: the part after its last "/".
std::string FileNameOfPath(const std::string& path);

}  // namespace ovr
