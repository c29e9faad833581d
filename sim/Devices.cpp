/*
 * Builds the loopback addresses and identities for several simulated devices, all derived from the
 * first device's settings. DeviceAddresses counts IPv4 addresses upward from the first one.
 * NextSerial and the last MAC byte give each sibling copy of the options its own identity.
 */
#include "sim/Devices.h"

#include <arpa/inet.h>

namespace sim {

bool DeviceAddresses(const std::string& first, int count, std::vector<std::string>& addresses) {
  in_addr a{};
  if (inet_pton(AF_INET, first.c_str(), &a) != 1) return false;
  const uint32_t base = ntohl(a.s_addr);
  addresses.clear();
  for (int k = 0; k < count; ++k) {
    const uint32_t ip = base + static_cast<uint32_t>(k);
    if ((ip >> 24) != 127 || (ip & 0xFF) == 0xFF) return false;
    addresses.push_back(std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." +
                        std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF));
  }
  return true;
}

std::string NextSerial(const std::string& serial, int k) {
  if (k <= 0) return serial;
  size_t start = serial.size();
  while (start > 0 && serial[start - 1] >= '0' && serial[start - 1] <= '9') --start;
  if (start == serial.size()) {
    const std::string more = serial + std::to_string(k);
    return more.size() <= 10 ? more : serial.substr(0, 10 - std::to_string(k).size()) + std::to_string(k);
  }
  std::string digits = serial.substr(start);
  int carry = k;
  // Adds k starting from the last digit and moving left. A carry out of the leftmost digit is
  // dropped to keep the width, so "A99" with k=1 becomes "A00".
  for (size_t i = digits.size(); i-- > 0 && carry > 0;) {
    const int d = digits[i] - '0' + carry;
    digits[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  return serial.substr(0, start) + digits;
}

DeviceOptions SiblingDevice(const DeviceOptions& first, int k) {
  DeviceOptions o = first;
  o.serial = NextSerial(first.serial, k);
  // Only the last MAC byte changes, wrapping modulo 256 with no carry into byte 4.
  o.mac[5] = static_cast<uint16_t>((first.mac[5] + k) & 0xFF);
  return o;
}

}  // namespace sim
