#pragma once
// Several simulated devices in one process: the loopback addresses they are served at and the identity of each
// (the first device's, with the next serial numbers and MAC addresses).
#include <string>
#include <vector>

#include "sim/TransducerImage.h"

namespace sim {

// `count` addresses from `first` on (127.0.0.1, 127.0.0.2, ...); false when one would leave 127.0.0.0/8.
bool DeviceAddresses(const std::string& first, int count, std::vector<std::string>& addresses);

// The serial number `k` places after `serial`: its trailing digits counted up (with carry, keeping their
// width); a serial number without trailing digits gets the number appended while it stays within 10 characters.
std::string NextSerial(const std::string& serial, int k);

// The options of device k (0: the first device itself).
DeviceOptions SiblingDevice(const DeviceOptions& first, int k);

}  // namespace sim
