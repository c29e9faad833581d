// The device's write commands: a command number in the first word written to 0xD000, then its arguments.
// A command of the wrong length or with a value out of range is refused with exception 3; an unknown
// command, or one for a card the device does not carry, with exception 1.
#include <bit>
#include <cmath>

#include "sim/TransducerImage.h"

namespace sim {
namespace {

constexpr uint16_t kParam = 0xE000, kRS485 = 0xE100, kEthernet = 0xE200, kVoie = 0xE300, kStatus = 0x0060,
                   kCards = 0xF000, kFreqLimit = 0xF878;

uint32_t DWordOf(const uint16_t* w, int at) { return (static_cast<uint32_t>(w[at]) << 16) | w[at + 1]; }
float FloatOf(const uint16_t* w, int at) { return std::bit_cast<float>(DWordOf(w, at)); }

struct CommandShape {
  uint16_t number;
  uint16_t words;
};

constexpr CommandShape kCommands[] = {
    {0x0609, 9}, {0x0605, 2}, {0x0606, 3}, {0x0608, 2}, {0x0900, 23},
    {0x0903, 4}, {0x0901, 4}, {0x0902, 2}, {0x0205, 6}, {0x0224, 8},
};

}  // namespace

int TransducerImage::ApplyCommand(const uint16_t* w, uint16_t count) {
  const CommandShape* shape = nullptr;
  for (const CommandShape& c : kCommands)
    if (c.number == w[0]) shape = &c;
  if (shape == nullptr) return kExIllegalFunction;
  if (count != shape->words) return kExIllegalValue;
  switch (w[0]) {
    case 0x0609:
      return CommandRatios(w);
    case 0x0605:
      return CommandFrequency(w);
    case 0x0606:
      return CommandSchema(w);
    case 0x0608:
      return CommandFlagRc3(w);
    case 0x0900:
      return CommandVoie(w);
    case 0x0903:
      return CommandVoieDepassement(w);
    case 0x0901:
      return CommandForceOutput(w);
    case 0x0902:
      return CommandReleaseOutput(w);
    case 0x0205:
      return CommandRS485(w);
    default:
      return CommandEthernet(w);
  }
}

// VT primary, VT secondary, CT primary, CT secondary (32 bits each); none may be 0.
int TransducerImage::CommandRatios(const uint16_t* w) {
  for (int k = 0; k < 4; ++k)
    if (DWordOf(w, 1 + 2 * k) == 0) return kExIllegalValue;
  for (int k = 0; k < 8; ++k) regs_[kParam + k] = w[1 + k];
  return 0;
}

// 0 50 Hz, 1 60 Hz; a 400 Hz device (limitation 2) keeps its frequency.
int TransducerImage::CommandFrequency(const uint16_t* w) {
  if (w[1] > 1 || regs_[kFreqLimit] == 2) return kExIllegalValue;
  regs_[kParam + 10] = w[1];
  return 0;
}

// A diagram code that the model offers.
int TransducerImage::CommandSchema(const uint16_t* w) {
  const uint32_t code = DWordOf(w, 1);
  const std::optional<DiagramInfo> diagram = FindDiagramByCode(code);
  if (!diagram || !ModelAcceptsDiagram(options_.model, regs_[0x000A], *diagram)) return kExIllegalValue;
  PutDWord(kParam + 8, code);
  return 0;
}

int TransducerImage::CommandFlagRc3(const uint16_t* w) {
  if (w[1] > 1) return kExIllegalValue;
  regs_[kParam + 11] = w[1];
  return 0;
}

// Channel, quantity, transfer, response index, then the range and output points as they stand in the
// channel's registers 6-23.
int TransducerImage::CommandVoie(const uint16_t* w) {
  const uint16_t channel = w[1];
  if (channel >= OutputCount() || regs_[kCards + 1 + channel] == 0) return kExIllegalValue;
  const uint16_t quantity = w[2];
  if (quantity > kLastQuantityCode || w[3] > 2 || w[4] > 4) return kExIllegalValue;
  for (int at : {5, 9, 13, 17, 19, 21})
    if (!std::isfinite(FloatOf(w, at))) return kExIllegalValue;
  const uint32_t companionLimit = IsPowerFactorCode(quantity) ? 1 : 3;
  for (int at : {7, 11, 15})
    if (DWordOf(w, at) > companionLimit) return kExIllegalValue;
  const uint16_t base = static_cast<uint16_t>(kVoie + 24 * channel);
  regs_[base + 0] = quantity;
  regs_[base + 1] = w[3];
  regs_[base + 2] = w[4];
  for (int k = 0; k < 18; ++k) regs_[base + 6 + k] = w[5 + k];
  return 0;
}

// Channel, overrun above, overrun below (percent).
int TransducerImage::CommandVoieDepassement(const uint16_t* w) {
  const uint16_t channel = w[1];
  if (channel >= OutputCount() || w[2] > 100 || w[3] > 100) return kExIllegalValue;
  const uint16_t base = static_cast<uint16_t>(kVoie + 24 * channel);
  regs_[base + 3] = w[2];
  regs_[base + 4] = w[3];
  return 0;
}

// Channel, output value (float).
int TransducerImage::CommandForceOutput(const uint16_t* w) {
  const uint16_t channel = w[1];
  if (channel >= OutputCount() || !std::isfinite(FloatOf(w, 2))) return kExIllegalValue;
  const uint16_t at = static_cast<uint16_t>(kStatus + 4 + 4 * channel);
  regs_[at] = 1;
  regs_[at + 2] = w[2];
  regs_[at + 3] = w[3];
  return 0;
}

int TransducerImage::CommandReleaseOutput(const uint16_t* w) {
  const uint16_t channel = w[1];
  if (channel >= OutputCount()) return kExIllegalValue;
  const uint16_t at = static_cast<uint16_t>(kStatus + 4 + 4 * channel);
  regs_[at] = 0;
  regs_[at + 2] = 0;
  regs_[at + 3] = 0;
  return 0;
}

// Address, baud / 100, parity code, stop-bits code, response delay; the new line settings take effect
// once the reply has gone out on the old ones.
int TransducerImage::CommandRS485(const uint16_t* w) {
  if (regs_[kCards] != kCardRS485) return kExIllegalFunction;
  if (w[1] < 1 || w[1] > 247 || !IsDeviceBaudDiv100(w[2]) || w[3] > 2 || w[4] > 1 || w[5] > 1000)
    return kExIllegalValue;
  regs_[kRS485 + 0] = w[1];
  regs_[kRS485 + 1] = w[3];
  regs_[kRS485 + 2] = w[4];
  regs_[kRS485 + 3] = w[5];
  regs_[kRS485 + 4] = w[2];
  line_.slave = w[1];
  line_.baudRate = w[2] * 100;
  line_.parity = w[3];
  line_.stopBits = w[4] == 1 ? 2 : 1;
  line_.responseDelayMs = w[5];
  pendingLine_ = line_;
  return 0;
}

// IP address, gateway, subnet mask (32 bits each), port; the block keeps the mask before the gateway.
int TransducerImage::CommandEthernet(const uint16_t* w) {
  if (regs_[kCards] != kCardEthernet) return kExIllegalFunction;
  if (w[7] == 0) return kExIllegalValue;
  PutDWord(kEthernet + 0, DWordOf(w, 1));
  PutDWord(kEthernet + 2, DWordOf(w, 5));
  PutDWord(kEthernet + 4, DWordOf(w, 3));
  regs_[kEthernet + 6] = w[7];
  return 0;
}

}  // namespace sim
