/*
 * Decides what the configuration file browser shows, without any window. ListConfigFiles walks a
 * folder and keeps each entry that IsListedConfigFile accepts. A file's row comes from
 * MakeConfigRow, or from MakeUnreadableRow when the file can't be read. CompareConfigCells orders
 * two cells for sorting, and ClickColumn turns a header click into the next sort state. The layout
 * table holds the captions and widths of the thirteen columns.
 */
#include "app/ConfigListRules.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "model/DeviceModels.h"
#include "model/ResString.h"
#include "model/TStrCfgIhm.h"
#include "platform/NumberText.h"

namespace ovr {

// Captions in the order of a row's cells: the name, the model, the device number, the frequency,
// the root-three flag, the four ratios, then one column per channel.
const std::array<ConfigListColumn, kConfigListColumns> kConfigListLayout{{
    {"Nom de fichier", 110},
    {"Identifiant matériel", 70},
    {"Numéro d'appareil", 71},
    {"Fréquence réseau", 70},
    {"Racine (3)", 71},
    {"TP primaire", 71},
    {"TP secondaire", 71},
    {"TC primaire", 71},
    {"TC secondaire", 71},
    {"Voie 1", 71},
    {"Voie 2", 71},
    {"Voie 3", 71},
    {"Voie 4", 71},
}};

bool IsListedConfigFile(const std::string& folder, const std::string& name) {
  // The length check guards the four-character suffix taken next. "a.ovx" passes, while ".ovx" is
  // dropped as hidden.
  if (name.empty() || name[0] == '.' || name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  // Lowercasing the suffix lets "X.OVX" and "x.Ovx" both be listed.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext != ".ovx") return false;
  const std::string path = folder + "/" + name;
  struct stat st {};
  // stat follows links, so a link to a regular file is listed. A failed stat, a folder or a device
  // is not.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Read-only: its mode lets nobody write it (the superuser, who may write anything, included), or this user
  // may not write it.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  // The system's own check for this process has the last word, so a file writable only by its
  // owner is listed for the owner alone.
  return access(path.c_str(), W_OK) == 0;
}

std::vector<std::string> ListConfigFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code keeps a missing or unreadable folder, or a failure midway, from throwing. The
  // loop stops and returns the names gathered so far, possibly none.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsListedConfigFile(folder, name)) names.push_back(name);
  }
  return names;
}

ConfigRow MakeConfigRow(const std::string& name, const TStrCfgIhm& config) {
  const TStrParam& p = config.Param;
  const TStrDescription& d = config.Description;
  ConfigRow row;
  row[0] = name;
  row[1] = LoadResString(d.Model());
  // An empty device number shows the unknown text rather than a blank cell.
  row[2] = d.NumeroAppareil().empty() ? LoadResString(kIdUnknown) : d.NumeroAppareil();
  row[3] = LoadResString(p.FrqReseau());
  // The root-three cell is "X" or a blank, so the flag sorts as text.
  row[4] = p.FlagRc3() ? "X" : " ";
  row[5] = IntToStr(p.TPPrimaire());
  row[6] = IntToStr(p.TPSecondaire());
  row[7] = IntToStr(p.TCPrimaire());
  row[8] = IntToStr(p.TCSecondaire());
  // Channel cells beyond the model's output count stay blank. For a two-output model, i is 2 and 3
  // for the last two channels, so columns 11 and 12 get " ".
  const int outputs = GetModelOutputCount(d.Model());
  for (int i = 0; i < TStrCfgIhm::kChannelCount; ++i)
    row[static_cast<size_t>(9 + i)] = i < outputs ? LoadResString(config.GetVoie(i)->Grandeur()) : " ";
  return row;
}

ConfigRow MakeUnreadableRow(const std::string& name) {
  ConfigRow row;
  row[0] = name;
  return row;
}

int CompareConfigKeys(bool aNumber, double aValue, const AnsiString& a, bool bNumber, double bValue,
                      const AnsiString& b, bool descending) {
  int result;
  // Two numbers compare by value, e.g. 2 against 10 gives -1, where byte order would put "10"
  // first.
  if (aNumber && bNumber)
    result = aValue < bValue ? -1 : aValue > bValue ? 1 : 0;
  else if (aNumber != bNumber)
    result = aNumber ? -1 : 1;
  else
    result = a < b ? -1 : a > b ? 1 : 0;
  // Negating last also reverses mixed pairs, so in descending order texts come before numbers.
  return descending ? -result : result;
}

int CompareConfigCells(const AnsiString& a, const AnsiString& b, bool descending) {
  double x = 0, y = 0;
  // A cell that fails to parse keeps 0 but is marked as a text, so that value is never compared.
  const bool xNumber = TryStrToFloat(a, x);
  const bool yNumber = TryStrToFloat(b, y);
  return CompareConfigKeys(xNumber, x, a, yNumber, y, b, descending);
}

ConfigListSort ClickColumn(const ConfigListSort& sort, int column) {
  ConfigListSort next = sort;
  // An out-of-range column leaves the state unchanged.
  if (column < 0 || column >= kConfigListColumns) return next;
  next.column = column;
  const size_t k = static_cast<size_t>(column);
  // Only the clicked column's image decides. 1 becomes 2 (descending) and 2 becomes 1. A column
  // showing nothing clears every other image and starts ascending.
  if (sort.images[k] == 1) {
    next.images[k] = 2;
    next.descending = true;
  } else if (sort.images[k] == 2) {
    next.images[k] = 1;
    next.descending = false;
  } else {
    next.images.fill(0);
    next.images[k] = 1;
    next.descending = false;
  }
  return next;
}

std::array<int, 2> CommandButtonLefts(int panelWidth, int okWidth, int cancelWidth) {
  // Example: a panel of 300 with buttons of 80 and 100 leaves 120, so the gap is 40 and the lefts
  // are 40 and 160. A panel narrower than both buttons gives gap 0.
  const int gap = std::max(0, (panelWidth - okWidth - cancelWidth) / 3);
  return {gap, 2 * gap + okWidth};
}

std::string FileNameOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A path with no slash is returned whole; one ending in "/" gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ovr
