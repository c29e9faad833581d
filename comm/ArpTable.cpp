/*
 * Finds a device's hardware address by parsing the text of the kernel's neighbour table.
 * ArpTable::Lookup reads the whole file again on every call and passes its text to FindArpEntry,
 * which checks one line at a time with the two parsers below. GetArpService returns whichever
 * service SetArpService last stored, or a function-local ArpTable on the default path when none is
 * set. MacText copies the six bytes into 16-bit words and leaves the formatting to FormatMacWords.
 */
#include "comm/ArpTable.h"

#include <fstream>
#include <sstream>

#include "comm/TBaseRegisterMap.h"

namespace ovr {

namespace {

constexpr unsigned kEntryComplete = 0x2;

// Reads exactly two hex digits at `at`, in either case, moving four bits up for each one: "3c"
// gives 0x3, then 0x30 | 0xC = 0x3C. It returns false if fewer than two characters remain or a
// character is not a hex digit. In that case `value` keeps its old contents.
bool ParseHexByte(const std::string& text, size_t at, uint8_t& value) {
  if (at + 2 > text.size()) return false;
  unsigned v = 0;
  for (size_t i = at; i < at + 2; ++i) {
    const char c = text[i];
    v <<= 4;
    if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
    else return false;
  }
  value = static_cast<uint8_t>(v);
  return true;
}

// "aa:bb:cc:dd:ee:ff"
bool ParseMac(const std::string& text, MacAddress& mac) {
  // 17 characters is six two-digit bytes plus five separators.
  if (text.size() != 17) return false;
  for (size_t i = 0; i < 6; ++i) {
    // Each byte after the first has its separator just before it, at offsets 2, 5, 8, 11 and 14.
    if (i > 0 && text[3 * i - 1] != ':') return false;
    if (!ParseHexByte(text, 3 * i, mac[i])) return false;
  }
  return true;
}

ArpService* g_service = nullptr;

}  // namespace

std::optional<MacAddress> FindArpEntry(const std::string& table, const AnsiString& ipAddress) {
  // An empty address returns nothing at once, without scanning the table.
  if (ipAddress.empty()) return std::nullopt;
  std::istringstream in(table);
  std::string line;
  std::getline(in, line);  // heading
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string ip, type, flags, hw;
    // Lines with fewer than four fields, or with another IP address, are skipped.
    if (!(fields >> ip >> type >> flags >> hw) || ip != ipAddress) continue;
    unsigned long f = 0;
    try {
      // The flags field is read as hexadecimal, so "0x2" parses. Text that does not parse skips
      // the line instead of throwing out of the lookup.
      f = std::stoul(flags, nullptr, 16);
    } catch (...) {
      continue;
    }
    MacAddress mac{};
    // The first matching line that passes these checks wins. An all-zero address is treated like
    // an incomplete entry.
    if (!(f & kEntryComplete) || !ParseMac(hw, mac) || mac == MacAddress{}) continue;
    return mac;
  }
  return std::nullopt;
}

std::optional<MacAddress> ArpTable::Lookup(const AnsiString& ipAddress) {
  std::ifstream file(path_);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return FindArpEntry(text.str(), ipAddress);
}

AnsiString MacText(const MacAddress& mac) {
  std::array<uint16_t, 6> words{};
  for (size_t i = 0; i < mac.size(); ++i) words[i] = mac[i];
  return FormatMacWords(words);
}

ArpService& GetArpService() {
  static ArpTable kernel;
  // A service set by SetArpService takes precedence. The kernel-table object is built on the first
  // call.
  return g_service ? *g_service : kernel;
}

void SetArpService(ArpService* service) { g_service = service; }

}  // namespace ovr
