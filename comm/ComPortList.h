#pragma once
// The serial ports of this machine: the terminal devices that a driver serves (/sys/class/tty) and the stable
// names of /dev/serial/by-id. A name is what the serial port layer opens: a device name such as "ttyUSB0"
// (opened as "/dev/ttyUSB0") or a full path.
#include <string>
#include <vector>

#include "platform/AnsiString.h"

namespace ovr {

// Clears the list and fills it: the devices of `ttyClassFolder` that have a driver, in natural order (ttyS2
// before ttyS10), skipping legacy UART slots without hardware (port type 0); then the entries of `byIdFolder`
// as full paths, sorted. False, with the list empty, when `ttyClassFolder` cannot be read.
bool GetComList(std::vector<AnsiString>& list, const std::string& ttyClassFolder = "/sys/class/tty",
                const std::string& byIdFolder = "/dev/serial/by-id");

// Whether a port name that the list does not hold still names a terminal here: a pseudo-terminal (a device
// simulator's, a virtual serial port's), or a terminal device the kernel knows. The name is looked up as the
// serial port layer opens it ("/dev/" + name first, then as given, links followed); nothing is opened.
bool IsTerminalDevice(const std::string& name, const std::string& ttyClassFolder = "/sys/class/tty");

}  // namespace ovr
