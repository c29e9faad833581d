#pragma once
// The whole register image of one simulated Ovrel 2 transducer: identification, MAC address, status and
// presence, live measurements, float powers, vectors, metrology, RS485 and Ethernet settings, four analog
// outputs, option cards and frequency limitation. Reads answer from it (live blocks are refreshed first);
// writes to the command register 0xD000 are applied as the device applies its commands.
// Thread-safe: every public operation takes the image's lock.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/DeviceTables.h"

namespace sim {

// Modbus exception codes the device answers with.
inline constexpr int kExIllegalFunction = 1;
inline constexpr int kExIllegalAddress = 2;
inline constexpr int kExIllegalValue = 3;

struct DeviceOptions {
  ModelInfo model = ModelByNumber(19);
  std::string serial = "O2A0012345";   // up to 10 characters; shorter ones are padded with zero bytes
  uint16_t firmware = 0x010C;          // major in the high byte, minor in the low byte
  std::optional<uint16_t> commCard;    // default: the model's card
  std::optional<std::array<uint16_t, 4>> outputCards;  // default: +/-20 mA on each fitted output
  uint16_t supplyCard = kCardSupplyACDC;
  uint16_t freqLimit = 0;              // 0, 1 or 2 (2: a 400 Hz device)
  int diagram = 0;                     // WD number; 0: the model's default
  std::array<uint16_t, 6> mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
};

// Serial line of the RS485 card (what the RS485 command switches to once its reply has gone out).
struct SerialLine {
  int slave = 1;
  int baudRate = 9600;
  int parity = 2;    // 0 none, 1 odd, 2 even
  int stopBits = 1;  // 1 or 2
  int responseDelayMs = 50;
};

// Result of parsing a command-line option meant for the image.
enum class OptionResult { NotMine, Ok, Bad };

// "--model", "--serial", "--firmware", "--comm-card", "--output-cards", "--supply-card", "--freq-limit",
// "--diagram", "--mac" (name without the dashes). `error` says what is wrong with a bad value.
OptionResult ParseImageOption(const std::string& name, const std::string& value, DeviceOptions& options,
                              std::string& error);
// One line per option, for the program's usage text.
std::string ImageOptionsHelp();

class TransducerImage {
 public:
  static constexpr uint16_t kCommandRegister = 0xD000;

  explicit TransducerImage(const DeviceOptions& options = DeviceOptions());

  // Modbus function 3: 0 and the words, or an exception code (2 outside the device's blocks).
  int ReadRegisters(uint16_t first, uint16_t count, uint16_t* out);
  // Modbus function 16: 0 or an exception code. Only the command register 0xD000 is writable.
  int WriteRegisters(uint16_t first, uint16_t count, const uint16_t* words);

  // New line settings that a command asked for, to apply once its reply has gone out (given once).
  std::optional<SerialLine> TakeLineChange();

  // The line the serial side actually uses, written into the RS485 block.
  void SetSerialLine(const SerialLine& line);
  // The address and port the TCP side listens on, written into the Ethernet block (gateway: the address).
  void SetTcpEndpoint(uint32_t address, uint16_t port);

  // Rebuilds the image for other options; the line and the registers set through Poke are kept.
  void SetOptions(const DeviceOptions& options);
  DeviceOptions Options();

  // Control channel: sets registers directly (any address). Poking a live block holds its values until
  // ResumeLive.
  void Poke(uint16_t first, const std::vector<uint16_t>& words);
  // False for an address outside the device's blocks.
  bool Peek(uint16_t address, uint16_t& value);
  void ResumeLive();
  void SetPhaseOrderFault(bool fault);
  // The device ends the forcing of an output by itself (output 1-4); false for an output it does not have.
  bool DropForcing(int output);

 private:
  struct Block {
    uint16_t first;
    uint16_t count;
  };

  bool Readable(uint16_t first, uint16_t count) const;
  void Build();
  void RefreshLive(uint16_t first, uint16_t count);
  uint32_t DWord(uint16_t reg) const;
  void PutDWord(uint16_t reg, uint32_t value);
  void PutFloat(uint16_t reg, float value);
  void WriteLineBlock(const SerialLine& line);
  void WriteEndpointBlock();
  int OutputCount() const;

  // Commands to 0xD000 (SimCommands.cpp).
  int ApplyCommand(const uint16_t* words, uint16_t count);
  int CommandRatios(const uint16_t* w);
  int CommandFrequency(const uint16_t* w);
  int CommandSchema(const uint16_t* w);
  int CommandFlagRc3(const uint16_t* w);
  int CommandVoie(const uint16_t* w);
  int CommandVoieDepassement(const uint16_t* w);
  int CommandForceOutput(const uint16_t* w);
  int CommandReleaseOutput(const uint16_t* w);
  int CommandRS485(const uint16_t* w);
  int CommandEthernet(const uint16_t* w);

  std::mutex mutex_;
  DeviceOptions options_;
  std::vector<uint16_t> regs_;
  std::vector<Block> blocks_;
  SerialLine line_;
  uint32_t tcpAddress_ = 0x7F000001;  // 127.0.0.1
  uint16_t tcpPort_ = 502;
  std::optional<SerialLine> pendingLine_;
  std::vector<std::pair<uint16_t, std::vector<uint16_t>>> pokes_;
  bool holdMesure_ = false, holdFloat_ = false, holdVector_ = false, holdPresence_ = false;
  bool phaseOrderFault_ = false;
  double startSeconds_ = 0.0;
};

}  // namespace sim
