/*
 * Lists this machine's serial ports and checks whether a name still refers to a terminal device.
 * GetComList collects the driver-backed entries of the tty class folder and sorts them with
 * NaturalLess. It then appends the by-id folder entries as full paths in plain string order, so
 * the same port can appear twice, once under each name. IsTerminalDevice uses only the filesystem:
 * it resolves the name, then asks whether the target is a pseudo-terminal or has an entry in the
 * tty class folder.
 */
#include "comm/ComPortList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace ovr {

namespace fs = std::filesystem;

namespace {

// Names compare by their text, with runs of digits compared as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
  // `i` walks `a` and `j` walks `b` on their own, because digit runs of different lengths can
  // stand for the same number.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
    const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
    if (da && db) {
      size_t ie = i, je = j;
      while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
      while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
      const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
      // Leading zeros are dropped before comparing. A longer stripped run is then the larger
      // number, and runs of equal length compare as text: "ttyUSB9" vs "ttyUSB010" compares "9"
      // with "10", so ttyUSB9 sorts first.
      const size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
      // A run made only of zeros becomes "", so "0" and "00" count as equal and the walk goes on
      // past them.
      const std::string ta = za == std::string::npos ? "" : na.substr(za);
      const std::string tb = zb == std::string::npos ? "" : nb.substr(zb);
      if (ta.size() != tb.size()) return ta.size() < tb.size();
      if (ta != tb) return ta < tb;
      i = ie;
      j = je;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // When one name has run out, the name with less text left sorts first, so "ttyS" sorts before
  // "ttyS1".
  return a.size() - i < b.size() - j;
}

// A UART slot that the kernel reserves without hardware behind it reports port type 0.
bool IsEmptyUartSlot(const fs::path& device) {
  std::ifstream in(device / "type");
  int type = -1;
  // A missing or non-numeric type file counts as a real port, so the entry is kept.
  return in && (in >> type) && type == 0;
}

}  // namespace

bool GetComList(std::vector<AnsiString>& list, const std::string& ttyClassFolder, const std::string& byIdFolder) {
  list.clear();
  std::error_code ec;
  fs::directory_iterator it(ttyClassFolder, ec);
  if (ec) return false;
  std::vector<std::string> devices;
  // An error while iterating stops the scan. The ports found so far are kept, and the function
  // still returns true.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path entry = it->path();
    std::error_code e2;
    // Entries with no device/driver path are left out.
    if (!fs::exists(entry / "device" / "driver", e2)) continue;
    if (IsEmptyUartSlot(entry)) continue;
    devices.push_back(entry.filename().string());
  }
  std::sort(devices.begin(), devices.end(), NaturalLess);
  list.insert(list.end(), devices.begin(), devices.end());

  std::vector<std::string> stable;
  fs::directory_iterator ids(byIdFolder, ec);
  // A by-id folder that is missing or unreadable is not an error. The list then holds only the tty
  // names.
  if (!ec) {
    for (; ids != fs::directory_iterator(); ids.increment(ec)) {
      if (ec) break;
      stable.push_back(ids->path().string());
    }
  }
  std::sort(stable.begin(), stable.end());
  list.insert(list.end(), stable.begin(), stable.end());
  return true;
}

bool IsTerminalDevice(const std::string& name, const std::string& ttyClassFolder) {
  if (name.empty()) return false;
  // "/dev/" + name is tried first, then the name as given. fs::canonical follows links and fails
  // for a path that does not exist, so such a candidate is skipped.
  for (const std::string& candidate : {"/dev/" + name, name}) {
    std::error_code ec;
    const fs::path device = fs::canonical(candidate, ec);
    if (ec || !fs::is_character_file(device, ec) || ec) continue;
    // Every entry under /dev/pts counts except ptmx, the multiplexer.
    if (device.parent_path() == "/dev/pts" && device.filename() != "ptmx") return true;
    // Any other character device counts only if the tty folder has an entry with the resolved
    // name. For example, a by-id link resolving to /dev/ttyUSB0 is checked as <folder>/ttyUSB0.
    if (fs::exists(fs::path(ttyClassFolder) / device.filename(), ec)) return true;
  }
  return false;
}

}  // namespace ovr
