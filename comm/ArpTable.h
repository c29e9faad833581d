#pragma once
// The hardware address of a device on the local network, from the kernel's neighbour table (/proc/net/arp).
// The device search asks it for the address that answered its broadcast; tests inject their own answers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/AnsiString.h"

namespace ovr {

using MacAddress = std::array<uint8_t, 6>;

class ArpService {
 public:
  virtual ~ArpService() = default;
  // The six bytes of the address's hardware address; nothing when the table holds no complete entry for it.
  virtual std::optional<MacAddress> Lookup(const AnsiString& ipAddress) = 0;
};

// Reads the neighbour table file at every lookup.
class ArpTable : public ArpService {
 public:
  explicit ArpTable(std::string path = "/proc/net/arp") : path_(std::move(path)) {}
  std::optional<MacAddress> Lookup(const AnsiString& ipAddress) override;

 private:
  std::string path_;
};

// The entry of `ipAddress` in the text of a neighbour table ("IP address HW type Flags HW address Mask
// Device" lines after a heading); only a complete entry (flag 0x2) with a well-formed, non-zero address counts.
std::optional<MacAddress> FindArpEntry(const std::string& table, const AnsiString& ipAddress);

// "0x00.0x1A.0x2B.0x3C.0x4D.0x5E": each byte as "0x" and two upper-case hexadecimal digits, joined by ".".
AnsiString MacText(const MacAddress& mac);

// The process's service (the kernel's table unless a test replaced it).
ArpService& GetArpService();
void SetArpService(ArpService* service);  // nullptr restores the kernel's table

}  // namespace ovr
