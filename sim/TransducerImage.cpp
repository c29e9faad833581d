/*
 * Builds and serves the register image of one simulated transducer, and parses the command-line
 * options that shape it. The constructor zeroes a 65536-word array and Build fills it from the
 * DeviceOptions, while blocks_ lists the windows a Modbus read may touch. A read must fall wholly
 * inside those windows; RefreshLive then recomputes the live blocks it overlaps from the metrology
 * parameters and elapsed time, unless a Poke has held them. A write is accepted only at the
 * command register and is passed to ApplyCommand. SetOptions zeroes and rebuilds the image, then
 * replays every recorded poke; public methods take mutex_ and the private helpers assume it is
 * already held.
 */
#include "sim/TransducerImage.h"

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include "sim/Faults.h"
#include "sim/LiveMeasurements.h"

namespace sim {
namespace {

// Base addresses of the register blocks; the constructor pairs each with its length in blocks_.
constexpr uint16_t kIdent = 0x0000, kMac = 0x0044, kStatus = 0x0060, kMesure = 0x0500, kFloat = 0x1514,
                   kVector = 0x2000, kParam = 0xE000, kRS485 = 0xE100, kEthernet = 0xE200, kVoie = 0xE300,
                   kCards = 0xF000, kFreqLimit = 0xF878;
// Each analog output channel takes 24 words, so channel c starts at kVoie + 24 * c and four
// channels span 96 words.
constexpr uint16_t kVoieWords = 24;

// Only differences from startSeconds_ are used, so the steady clock's epoch does not matter.
double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool ParseUnsigned(const std::string& text, unsigned long max, unsigned long& value) {
  long v = 0;
  // A leading minus is refused here; the 0..max range check is left to ParseNumber.
  if (text.empty() || text[0] == '-' || !ParseNumber(text, 0, static_cast<long>(max), v)) return false;
  value = static_cast<unsigned long>(v);
  return true;
}

// "1.12" -> 0x010C.
bool ParseFirmware(const std::string& text, uint16_t& word) {
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return false;
  // Both parts must lie in 0..255 to fit one byte each; text without a dot is refused.
  unsigned long major = 0, minor = 0;
  if (!ParseUnsigned(text.substr(0, dot), 255, major) || !ParseUnsigned(text.substr(dot + 1), 255, minor))
    return false;
  word = static_cast<uint16_t>((major << 8) | minor);
  return true;
}

// Empty text yields no words and still returns true, so callers refuse it by checking the count.
// An empty part such as in "1,,2" fails, but a trailing comma adds no part, so "1,2," gives two
// words.
bool ParseWordList(const std::string& text, std::vector<uint16_t>& words) {
  std::stringstream in(text);
  std::string part;
  words.clear();
  while (std::getline(in, part, ',')) {
    unsigned long v = 0;
    if (!ParseUnsigned(part, 0xFFFF, v)) return false;
    words.push_back(static_cast<uint16_t>(v));
  }
  return true;
}

// A model with neither card gets code 0, and then the RS485 and Ethernet commands both answer
// exception 1.
uint16_t DefaultCommCard(const ModelInfo& model) {
  switch (model.card) {
    case CommCard::RS485:
      return kCardRS485;
    case CommCard::Ethernet:
      return kCardEthernet;
    default:
      return 0;
  }
}


}  // namespace

// Options this parser does not know return NotMine, so the caller can offer them elsewhere. A bad
// value sets `error`, and in every branch it leaves `o` unchanged because the value is checked
// before it is stored.
OptionResult ParseImageOption(const std::string& name, const std::string& value, DeviceOptions& o,
                              std::string& error) {
  unsigned long v = 0;
  std::vector<uint16_t> words;
  if (name == "model") {
    const std::optional<ModelInfo> model = FindModel(value);
    if (!model) {
      error = "unknown model '" + value + "' (MX01..MX19 or 21001..21019)";
      return OptionResult::Bad;
    }
    o.model = *model;
  } else if (name == "serial") {
    if (value.size() > 10) {
      error = "a serial number has at most 10 characters";
      return OptionResult::Bad;
    }
    o.serial = value;
  } else if (name == "firmware") {
    if (!ParseFirmware(value, o.firmware)) {
      error = "firmware is major.minor, e.g. 1.12";
      return OptionResult::Bad;
    }
  } else if (name == "comm-card") {
    if (!ParseUnsigned(value, 0xFFFF, v)) {
      error = "comm-card is a card code, e.g. 0xB0";
      return OptionResult::Bad;
    }
    o.commCard = static_cast<uint16_t>(v);
  } else if (name == "output-cards") {
    if (!ParseWordList(value, words) || words.size() != 4) {
      error = "output-cards is four card codes, e.g. 0xC0,0xD0,0,0";
      return OptionResult::Bad;
    }
    o.outputCards = std::array<uint16_t, 4>{words[0], words[1], words[2], words[3]};
  } else if (name == "supply-card") {
    if (!ParseUnsigned(value, 0xFFFF, v)) {
      error = "supply-card is a card code, e.g. 0xE1";
      return OptionResult::Bad;
    }
    o.supplyCard = static_cast<uint16_t>(v);
  } else if (name == "freq-limit") {
    if (!ParseUnsigned(value, 0xFFFF, v)) {
      error = "freq-limit is a number (0, 1 or 2)";
      return OptionResult::Bad;
    }
    o.freqLimit = static_cast<uint16_t>(v);
  } else if (name == "diagram") {
    std::string digits = value;
    // "WD07" loses its first two characters and parses as 7. Text of one or two characters is
    // parsed as plain digits.
    if (digits.size() > 2 && (digits[0] == 'W' || digits[0] == 'w')) digits = digits.substr(2);
    // 0 is refused here because DeviceOptions uses 0 to mean the model's default diagram.
    if (!ParseUnsigned(digits, 53, v) || v == 0) {
      error = "diagram is WD01..WD53";
      return OptionResult::Bad;
    }
    o.diagram = static_cast<int>(v);
  } else if (name == "mac") {
    if (!ParseWordList(value, words) || words.size() != 6) {
      error = "mac is six words, e.g. 0x00,0x1A,0x2B,0x3C,0x4D,0x5E";
      return OptionResult::Bad;
    }
    std::copy(words.begin(), words.end(), o.mac.begin());
  } else {
    return OptionResult::NotMine;
  }
  return OptionResult::Ok;
}

std::string ImageOptionsHelp() {
  return "  --model MXnn            device model MX01..MX19 (default MX19)\n"
         "  --serial TEXT           serial number, at most 10 characters\n"
         "  --firmware M.m          firmware version (default 1.12)\n"
         "  --comm-card CODE        communication card code (default: the model's, 0xB0 RS485, 0xB1 Ethernet)\n"
         "  --output-cards A,B,C,D  output card codes of channels 1-4 (default 0xC0 on each fitted output)\n"
         "  --supply-card CODE      supply card code (default 0xE1)\n"
         "  --freq-limit N          network frequency limitation code 0, 1 or 2 (2: 400 Hz device)\n"
         "  --diagram WDnn          wiring diagram at start\n"
         "  --mac A,B,C,D,E,F       the six words of the MAC address\n";
}

// With 0x10000 entries, any uint16_t address indexes regs_, including pokes outside the readable
// blocks. Build runs last because it reads options_ and blocks_ is already set.
TransducerImage::TransducerImage(const DeviceOptions& options) : options_(options), regs_(0x10000, 0) {
  startSeconds_ = NowSeconds();
  blocks_ = {{kIdent, 26},  {kMac, 6},      {kStatus, 22},      {kMesure, 108},
             {kFloat, 8},   {kVector, 18},  {kParam, 12},       {kRS485, 6},
             {kEthernet, 7}, {kVoie, 4 * kVoieWords}, {kCards, 6}, {kFreqLimit, 1}};
  Build();
}

uint32_t TransducerImage::DWord(uint16_t reg) const {
  // The second word's address is cast so that 0xFFFF wraps to 0 instead of indexing past the
  // array.
  return (static_cast<uint32_t>(regs_[reg]) << 16) | regs_[static_cast<uint16_t>(reg + 1)];
}

void TransducerImage::PutDWord(uint16_t reg, uint32_t value) {
  regs_[reg] = static_cast<uint16_t>(value >> 16);
  regs_[static_cast<uint16_t>(reg + 1)] = static_cast<uint16_t>(value & 0xFFFF);
}

void TransducerImage::PutFloat(uint16_t reg, float value) { PutDWord(reg, std::bit_cast<uint32_t>(value)); }

int TransducerImage::OutputCount() const { return options_.model.outputs; }

// Build writes only non-zero defaults and relies on regs_ being zeroed beforehand, by the
// constructor or by SetOptions.
void TransducerImage::Build() {
  const DeviceOptions& o = options_;
  // Identification.
  regs_[kIdent + 0] = 0x4F32;
  regs_[kIdent + 1] = 0x0102;
  regs_[kIdent + 2] = o.model.code;
  PutDWord(kIdent + 3, 0x00010002);
  regs_[kIdent + 5] = 0x0001;
  PutDWord(kIdent + 6, 1704067200);  // 2024-01-01 00:00
  PutDWord(kIdent + 8, 1704153600);  // 2024-01-02 00:00
  regs_[kIdent + 10] = o.firmware;
  regs_[kIdent + 11] = 0x0011;
  regs_[kIdent + 12] = 0x0012;
  regs_[kIdent + 13] = 0x0013;
  regs_[kIdent + 14] = 0x0014;
  PutDWord(kIdent + 15, 1706745600);  // 2024-02-01 00:00
  for (int k = 0; k < 4; ++k) regs_[kIdent + 17 + k] = static_cast<uint16_t>(0x0017 + k);
  for (size_t k = 0; k < 5; ++k) {
    const uint8_t high = 2 * k < o.serial.size() ? static_cast<uint8_t>(o.serial[2 * k]) : 0;
    const uint8_t low = 2 * k + 1 < o.serial.size() ? static_cast<uint8_t>(o.serial[2 * k + 1]) : 0;
    regs_[kIdent + 21 + k] = static_cast<uint16_t>((high << 8) | low);
  }
  for (size_t k = 0; k < 6; ++k) regs_[kMac + k] = o.mac[k];

  // Metrology.
  int diagram = o.diagram;
  // Short-range models start on WD08 and the others on WD46.
  if (diagram == 0) diagram = o.model.shortRange ? 8 : 46;
  // Default ratios: VT 20000 / 100 and CT 1000 / 5, each a 32-bit value written high word first.
  PutDWord(kParam + 0, 20000);
  PutDWord(kParam + 2, 100);
  PutDWord(kParam + 4, 1000);
  PutDWord(kParam + 6, 5);
  PutDWord(kParam + 8, DiagramByNumber(diagram).code);
  // Code 2 is used only for a 400 Hz device, and CommandFrequency then refuses any change.
  regs_[kParam + 10] = o.freqLimit == 2 ? 2 : 0;
  regs_[kParam + 11] = 0;

  WriteLineBlock(line_);
  WriteEndpointBlock();

  // Option cards.
  regs_[kCards + 0] = o.commCard ? *o.commCard : DefaultCommCard(o.model);
  for (int c = 0; c < 4; ++c) {
    const uint16_t fitted = c < o.model.outputs ? kCardOut20mA : 0;
    // Without an explicit list, a model with two outputs gets kCardOut20mA on channels 0 and 1 and
    // 0 on channels 2 and 3.
    regs_[kCards + 1 + c] = o.outputCards ? (*o.outputCards)[static_cast<size_t>(c)] : fitted;
  }
  regs_[kCards + 5] = o.supplyCard;
  regs_[kFreqLimit] = o.freqLimit;

  // Outputs: V1, I1, Pt double slope, FPt from 0.5 inductive to 0.5 capacitive.
  struct Channel {
    uint16_t quantity, transfer, response;
    float min, knee, max;
    uint32_t minWord, kneeWord, maxWord;
  };
  // Per channel: quantity, transfer, response, then range points min, knee, max, each with its
  // companion word. Transfer 1 on channel 2 gives a double slope whose knee output is 12 mA.
  const Channel channels[4] = {{1, 0, 2, 0.0f, 0.0f, 20000.0f, 0, 0, 0},
                               {7, 0, 2, 0.0f, 0.0f, 1000.0f, 0, 0, 0},
                               {14, 1, 1, -1.0e7f, 0.0f, 1.0e7f, 2, 0, 2},
                               {26, 0, 3, 0.5f, 0.0f, 0.5f, 0, 0, 1}};
  for (int c = 0; c < 4; ++c) {
    const uint16_t base = static_cast<uint16_t>(kVoie + kVoieWords * c);
    const Channel& ch = channels[c];
    regs_[base + 0] = ch.quantity;
    regs_[base + 1] = ch.transfer;
    regs_[base + 2] = ch.response;
    regs_[base + 3] = 20;
    regs_[base + 4] = 20;
    PutFloat(static_cast<uint16_t>(base + 6), ch.min);
    PutDWord(static_cast<uint16_t>(base + 8), ch.minWord);
    PutFloat(static_cast<uint16_t>(base + 10), ch.knee);
    PutDWord(static_cast<uint16_t>(base + 12), ch.kneeWord);
    PutFloat(static_cast<uint16_t>(base + 14), ch.max);
    PutDWord(static_cast<uint16_t>(base + 16), ch.maxWord);
    PutFloat(static_cast<uint16_t>(base + 18), 4.0f);
    PutFloat(static_cast<uint16_t>(base + 20), ch.transfer == 1 ? 12.0f : 0.0f);
    PutFloat(static_cast<uint16_t>(base + 22), 20.0f);
  }
  // Range 0..0xFFFF overlaps every live block, so all of them start filled rather than zero.
  RefreshLive(0, 0xFFFF);
}

void TransducerImage::WriteLineBlock(const SerialLine& line) {
  regs_[kRS485 + 0] = static_cast<uint16_t>(line.slave);
  regs_[kRS485 + 1] = static_cast<uint16_t>(line.parity);
  // The block stores a stop-bits code (1 for two stop bits) and the baud rate divided by 100, e.g.
  // 9600 -> 96.
  regs_[kRS485 + 2] = line.stopBits == 2 ? 1 : 0;
  regs_[kRS485 + 3] = static_cast<uint16_t>(line.responseDelayMs);
  regs_[kRS485 + 4] = static_cast<uint16_t>(line.baudRate / 100);
}

bool TransducerImage::Readable(uint16_t first, uint16_t count) const {
  // The loop runs on uint32_t so that first + count up to 0x10000 does not wrap. Every address
  // must lie in some block: reading 4 words from 0x0018 fails at 0x001A, just past the 26-word
  // identification block.
  for (uint32_t reg = first; reg < static_cast<uint32_t>(first) + count; ++reg) {
    bool inside = false;
    for (const Block& b : blocks_)
      if (reg >= b.first && reg < static_cast<uint32_t>(b.first) + b.count) inside = true;
    if (!inside) return false;
  }
  return true;
}

// Half-open ranges [first, first+count) and [blockFirst, blockFirst+blockCount) intersect.
static bool Overlaps(uint32_t first, uint32_t count, uint32_t blockFirst, uint32_t blockCount) {
  return first < blockFirst + blockCount && blockFirst < first + count;
}

void TransducerImage::RefreshLive(uint16_t first, uint16_t count) {
  MetrologyState s;
  // The state is read from the parameter block on each refresh, so a ratio, diagram or frequency
  // command changes the next reading.
  s.vtPrimary = DWord(kParam + 0);
  s.vtSecondary = DWord(kParam + 2);
  s.ctPrimary = DWord(kParam + 4);
  s.ctSecondary = DWord(kParam + 6);
  s.diagramCode = DWord(kParam + 8);
  s.frequencyCode = regs_[kParam + 10];
  const LiveBlocks live = ComputeLive(s, NowSeconds() - startSeconds_);
  // A live block is replaced whole whenever the requested range touches it, unless a Poke holds
  // it.
  if (!holdMesure_ && Overlaps(first, count, kMesure, 108))
    std::copy(live.mesure.begin(), live.mesure.end(), regs_.begin() + kMesure);
  if (!holdFloat_ && Overlaps(first, count, kFloat, 8))
    std::copy(live.powers.begin(), live.powers.end(), regs_.begin() + kFloat);
  if (!holdVector_ && Overlaps(first, count, kVector, 18))
    std::copy(live.vectors.begin(), live.vectors.end(), regs_.begin() + kVector);
  // Only status words 20 and 21 are live; the rest of the status block, such as the forcing words,
  // is left alone.
  if (!holdPresence_ && Overlaps(first, count, kStatus, 22)) {
    regs_[kStatus + 20] = phaseOrderFault_ ? 1 : 0;
    regs_[kStatus + 21] = live.presence;
  }
}

int TransducerImage::ReadRegisters(uint16_t first, uint16_t count, uint16_t* out) {
  std::lock_guard lock(mutex_);
  // A zero count is refused with exception 2, not 3.
  if (count == 0 || !Readable(first, count)) return kExIllegalAddress;
  RefreshLive(first, count);
  for (uint16_t k = 0; k < count; ++k) out[k] = regs_[static_cast<uint16_t>(first + k)];
  return 0;
}

int TransducerImage::WriteRegisters(uint16_t first, uint16_t count, const uint16_t* words) {
  std::lock_guard lock(mutex_);
  if (first != kCommandRegister) return kExIllegalAddress;
  // The count is checked against the command's exact length inside ApplyCommand.
  if (count == 0) return kExIllegalValue;
  return ApplyCommand(words, count);
}

std::optional<SerialLine> TransducerImage::TakeLineChange() {
  std::lock_guard lock(mutex_);
  std::optional<SerialLine> change = pendingLine_;
  // The change is handed out once; later calls return nothing until another RS485 command.
  pendingLine_.reset();
  return change;
}

void TransducerImage::SetSerialLine(const SerialLine& line) {
  std::lock_guard lock(mutex_);
  line_ = line;
  WriteLineBlock(line_);
}

void TransducerImage::SetTcpEndpoint(uint32_t address, uint16_t port) {
  std::lock_guard lock(mutex_);
  tcpAddress_ = address;
  tcpPort_ = port;
  WriteEndpointBlock();
}

void TransducerImage::WriteEndpointBlock() {
  PutDWord(kEthernet + 0, tcpAddress_);
  // The block holds the address, then the mask, then the gateway, the order CommandEthernet writes
  // it in.
  PutDWord(kEthernet + 2, 0xFF000000);  // 255.0.0.0
  PutDWord(kEthernet + 4, tcpAddress_);
  regs_[kEthernet + 6] = tcpPort_;
}

void TransducerImage::SetOptions(const DeviceOptions& options) {
  std::lock_guard lock(mutex_);
  options_ = options;
  std::fill(regs_.begin(), regs_.end(), 0);
  Build();
  // Pokes are replayed in the order they were made, so where two overlap the later one wins. The
  // hold flags are kept, so held blocks stay held.
  for (const auto& [first, words] : pokes_)
    for (size_t k = 0; k < words.size() && first + k < regs_.size(); ++k) regs_[first + k] = words[k];
}

DeviceOptions TransducerImage::Options() {
  std::lock_guard lock(mutex_);
  return options_;
}

void TransducerImage::Poke(uint16_t first, const std::vector<uint16_t>& words) {
  std::lock_guard lock(mutex_);
  const uint32_t count = static_cast<uint32_t>(words.size());
  // Words beyond 0xFFFF are dropped instead of wrapping to 0. Every poke is recorded, so
  // SetOptions can replay it.
  for (uint32_t k = 0; k < count && first + k < regs_.size(); ++k) regs_[first + k] = words[k];
  pokes_.emplace_back(first, words);
  if (Overlaps(first, count, kMesure, 108)) holdMesure_ = true;
  if (Overlaps(first, count, kFloat, 8)) holdFloat_ = true;
  if (Overlaps(first, count, kVector, 18)) holdVector_ = true;
  // Only a poke of the two presence words holds them, not a poke elsewhere in the status block.
  if (Overlaps(first, count, kStatus + 20, 2)) holdPresence_ = true;
}

bool TransducerImage::Peek(uint16_t address, uint16_t& value) {
  std::lock_guard lock(mutex_);
  if (!Readable(address, 1)) return false;
  // Only the block holding `address` is recomputed.
  RefreshLive(address, 1);
  value = regs_[address];
  return true;
}

void TransducerImage::ResumeLive() {
  std::lock_guard lock(mutex_);
  // Poked values stay until the next read of each block overwrites them; the pokes stay recorded
  // and SetOptions replays them.
  holdMesure_ = holdFloat_ = holdVector_ = holdPresence_ = false;
}

void TransducerImage::SetPhaseOrderFault(bool fault) {
  std::lock_guard lock(mutex_);
  phaseOrderFault_ = fault;
}

bool TransducerImage::DropForcing(int output) {
  std::lock_guard lock(mutex_);
  if (output < 1 || output > OutputCount()) return false;
  // Outputs are numbered from 1 here and channels from 0: output 1 clears status words 0x64, 0x66
  // and 0x67.
  const uint16_t release[2] = {0x0902, static_cast<uint16_t>(output - 1)};
  return CommandReleaseOutput(release) == 0;
}

}  // namespace sim
