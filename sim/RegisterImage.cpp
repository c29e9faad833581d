/*
 * Routes every register access to one of two stores, chosen by the plain_ flag at the time of the
 * call: a sparse map, or the TransducerImage device_. Read and Write serve Modbus functions 3 and
 * 16 and return an exception code, or 0 on success. Set, Get and Erase serve the control channel
 * and skip the device's rules. Option and Command parse the image's own command-line options and
 * control commands. Switching modes changes only the flag, so each store keeps its contents while
 * the other one is in use.
 */
#include "sim/RegisterImage.h"

#include <cstdio>
#include <cstdlib>

namespace sim {

RegisterImage::RegisterImage() = default;

uint8_t RegisterImage::Read(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const {
  return plain_ ? PlainRead(first, count, words) : DeviceRead(first, count, words);
}

// Plain writes always succeed and never fill `after`, so in plain mode a write never changes the
// line settings.
uint8_t RegisterImage::Write(uint16_t first, const std::vector<uint16_t>& values, AfterReply& after) {
  if (plain_) {
    Set(first, values);
    return 0;
  }
  return DeviceWrite(first, values, after);
}

void RegisterImage::Tick(int64_t) {}

void RegisterImage::SetLine(int slave, int baudRate, int parity, int stopBits) {
  SerialLine line;
  line.slave = slave;
  line.baudRate = baudRate;
  line.parity = parity;
  line.stopBits = stopBits;
  device_.SetSerialLine(line);
}

void RegisterImage::SetTcpEndpoint(const std::string& address, int port) {
  unsigned a = 127, b = 0, c = 0, d = 1;
  std::sscanf(address.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
  device_.SetTcpEndpoint(((a & 0xFF) << 24) | ((b & 0xFF) << 16) | ((c & 0xFF) << 8) | (d & 0xFF),
                         static_cast<uint16_t>(port));
}

void RegisterImage::Set(uint16_t first, const std::vector<uint16_t>& values) {
  // The mode is checked on every call, so a --set given before --plain goes into the device image
  // and is not visible in the plain store.
  if (!plain_) {
    device_.Poke(first, values);
    return;
  }
  // The counter is 32-bit so the loop can notice it has passed 0xFFFF. Values beyond the last
  // register are dropped: three values at 0xFFFE store only two.
  uint32_t a = first;
  for (uint16_t v : values) {
    if (a > 0xFFFF) break;
    regs_[static_cast<uint16_t>(a++)] = v;
  }
}

bool RegisterImage::Get(uint16_t address, uint16_t& value) const {
  // In device mode the device alone decides which addresses exist.
  if (!plain_) return device_.Peek(address, value);
  const auto it = regs_.find(address);
  if (it == regs_.end()) return false;
  value = it->second;
  return true;
}

void RegisterImage::Erase(uint16_t first, uint32_t count) {
  if (!plain_) {
    // The device's registers cannot disappear: they read 0.
    if (count > 0) device_.Poke(first, std::vector<uint16_t>(std::min<uint32_t>(count, 0x10000u - first), 0));
    return;
  }
  // Erases in plain mode also stop at 0xFFFF, and addresses that were never set are skipped
  // without error.
  for (uint32_t a = first; a < uint32_t{first} + count && a <= 0xFFFF; ++a) regs_.erase(static_cast<uint16_t>(a));
}

uint8_t RegisterImage::PlainRead(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const {
  words.clear();
  // The first register that was never set ends the read with exception 2. A count of 0 returns 0
  // with no words.
  for (uint32_t a = first; a < uint32_t{first} + count; ++a) {
    uint16_t v = 0;
    if (a > 0xFFFF || !Get(static_cast<uint16_t>(a), v)) return 2;  // illegal data address
    words.push_back(v);
  }
  return 0;
}

uint8_t RegisterImage::DeviceRead(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const {
  // The words are sized first so the device can fill the buffer in place. They are cleared on an
  // exception so the caller gets no data with the code.
  words.assign(count, 0);
  const int exception = device_.ReadRegisters(first, count, words.data());
  if (exception != 0) words.clear();
  return static_cast<uint8_t>(exception);
}

uint8_t RegisterImage::DeviceWrite(uint16_t first, const std::vector<uint16_t>& values, AfterReply& after) {
  const int exception =
      device_.WriteRegisters(first, static_cast<uint16_t>(values.size()), values.data());
  // The line change is collected whether or not the write raised an exception, and `after` is
  // filled only when the device reports a change; the server applies it once the reply has gone.
  if (const std::optional<SerialLine> line = device_.TakeLineChange()) {
    after.slave = line->slave;
    after.baudRate = line->baudRate;
    after.parity = line->parity;
    after.stopBits = line->stopBits;
  }
  return static_cast<uint8_t>(exception);
}

// The option is parsed into a copy, and the device takes the copy only when it is Ok. A bad value
// still returns true, because the option belongs to the image, and it sets `error`, which main
// reports.
bool RegisterImage::Option(const std::string& name, const std::string& value, std::string& error) {
  DeviceOptions options = device_.Options();
  switch (ParseImageOption(name, value, options, error)) {
    case OptionResult::NotMine:
      return false;
    case OptionResult::Ok:
      device_.SetOptions(options);
      return true;
    default:
      if (error.empty()) error = "bad value for --" + name;
      return true;
  }
}

bool RegisterImage::Command(const std::vector<std::string>& words, std::string& reply) {
  if (words.empty()) return false;
  if (words[0] == "phase-order" && words.size() == 2 && (words[1] == "ok" || words[1] == "fault")) {
    device_.SetPhaseOrderFault(words[1] == "fault");
    reply = "ok";
    return true;
  }
  if (words[0] == "unforce" && words.size() == 2) {
    // Only a one-character argument is read as a digit; any other form passes 0.
    const int output = words[1].size() == 1 ? words[1][0] - '0' : 0;
    reply = device_.DropForcing(output) ? "ok" : "error unforce OUTPUT (1 to the number of outputs)";
    return true;
  }
  if (words[0] == "live" && words.size() == 1) {
    device_.ResumeLive();
    reply = "ok";
    return true;
  }
  // This uses the same parser as the command-line options, but the options take effect on a
  // running device.
  if (words[0] == "device" && words.size() == 3) {
    DeviceOptions options = device_.Options();
    std::string error;
    const OptionResult r = ParseImageOption(words[1], words[2], options, error);
    if (r == OptionResult::NotMine) {
      reply = "error unknown device option " + words[1];
    } else if (r == OptionResult::Bad) {
      reply = "error " + error;
    } else {
      device_.SetOptions(options);
      reply = "ok";
    }
    return true;
  }
  return false;
}

std::string RegisterImage::OptionHelp() { return ImageOptionsHelp(); }

std::string RegisterImage::CommandHelp() {
  return "  phase-order ok|fault                     the device reports a phase-order fault or not\n"
         "  live                                     live values again after \"set\" held a live block\n"
         "  unforce N                                the device ends the forcing of output N by itself\n"
         "  device NAME VALUE                        rebuild the image with an option (model, serial, ...)\n";
}

}  // namespace sim
