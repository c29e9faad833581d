#pragma once
// The simulated transducer's registers, apart from how they travel. The transport asks it to read and write
// blocks and applies what it answers (words or a Modbus exception); the image never sees a frame.
//
// Two modes:
// - plain: a sparse store; a read of a register that was never set gives exception 2, a write stores its values.
//   Tests of the links use it to control every word.
// - device (the default): the transducer's own image and rules, with live values moved on by Tick.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/TransducerImage.h"

namespace sim {

// What the device does once its reply has gone out (for instance new line settings after the RS485 command).
struct AfterReply {
  int slave = -1;     // new slave address; -1 unchanged
  int baudRate = 0;   // new line speed; 0 unchanged
  int parity = -1;    // 0 none, 1 odd, 2 even; -1 unchanged
  int stopBits = -1;  // 1 or 2; -1 unchanged
  bool Any() const { return slave >= 0 || baudRate > 0 || parity >= 0 || stopBits > 0; }
};

class RegisterImage {
 public:
  RegisterImage();

  // Function 3: 0 and `count` words, or the exception code the device gives.
  uint8_t Read(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const;
  // Function 16: 0 or the exception code; `after` says what changes once the reply has gone.
  uint8_t Write(uint16_t first, const std::vector<uint16_t>& values, AfterReply& after);
  // Moves live values on; called often with a monotonic time in ms.
  void Tick(int64_t nowMs);

  // The line the serial side uses, so that the device's RS485 registers show it.
  void SetLine(int slave, int baudRate, int parity, int stopBits);
  // The address and port the TCP side listens on, so that the device's Ethernet registers show them.
  void SetTcpEndpoint(const std::string& address, int port);

  // The device mode's identity and options (model, serial number, MAC address ...).
  DeviceOptions Device() { return device_.Options(); }
  void SetDevice(const DeviceOptions& options) { device_.SetOptions(options); }

  void SetPlain(bool plain) { plain_ = plain; }
  bool Plain() const { return plain_; }

  // Direct access for the control channel (no device rules).
  void Set(uint16_t first, const std::vector<uint16_t>& values);
  bool Get(uint16_t address, uint16_t& value) const;
  void Erase(uint16_t first, uint32_t count);

  // Command-line options of the image ("--name value"); false when the option is not the image's.
  // `error` is set when the option is the image's but its value is wrong.
  bool Option(const std::string& name, const std::string& value, std::string& error);
  // Control commands of the image (first word the command); false when the command is not the image's.
  bool Command(const std::vector<std::string>& words, std::string& reply);
  // Lines added to --help and to the control channel's help.
  static std::string OptionHelp();
  static std::string CommandHelp();

 private:
  uint8_t DeviceRead(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const;
  uint8_t DeviceWrite(uint16_t first, const std::vector<uint16_t>& values, AfterReply& after);
  uint8_t PlainRead(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const;

  bool plain_ = false;
  std::map<uint16_t, uint16_t> regs_;
  mutable TransducerImage device_;  // the device mode's image (its reads refresh the live blocks)
};

}  // namespace sim
