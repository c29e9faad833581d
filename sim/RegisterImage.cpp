#include "sim/RegisterImage.h"

namespace sim {

RegisterImage::RegisterImage() = default;

uint8_t RegisterImage::Read(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const {
  return plain_ ? PlainRead(first, count, words) : DeviceRead(first, count, words);
}

uint8_t RegisterImage::Write(uint16_t first, const std::vector<uint16_t>& values, AfterReply& after) {
  if (plain_) {
    Set(first, values);
    return 0;
  }
  return DeviceWrite(first, values, after);
}

void RegisterImage::Tick(int64_t) {}

void RegisterImage::Set(uint16_t first, const std::vector<uint16_t>& values) {
  uint32_t a = first;
  for (uint16_t v : values) {
    if (a > 0xFFFF) break;
    regs_[static_cast<uint16_t>(a++)] = v;
  }
}

bool RegisterImage::Get(uint16_t address, uint16_t& value) const {
  const auto it = regs_.find(address);
  if (it == regs_.end()) return false;
  value = it->second;
  return true;
}

void RegisterImage::Erase(uint16_t first, uint32_t count) {
  for (uint32_t a = first; a < uint32_t{first} + count && a <= 0xFFFF; ++a) regs_.erase(static_cast<uint16_t>(a));
}

uint8_t RegisterImage::PlainRead(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const {
  words.clear();
  for (uint32_t a = first; a < uint32_t{first} + count; ++a) {
    uint16_t v = 0;
    if (a > 0xFFFF || !Get(static_cast<uint16_t>(a), v)) return 2;  // illegal data address
    words.push_back(v);
  }
  return 0;
}

// The transducer's image: until its register map is filled in, the device reads and writes like the plain store.
uint8_t RegisterImage::DeviceRead(uint16_t first, uint16_t count, std::vector<uint16_t>& words) const {
  return PlainRead(first, count, words);
}

uint8_t RegisterImage::DeviceWrite(uint16_t first, const std::vector<uint16_t>& values, AfterReply&) {
  Set(first, values);
  return 0;
}

bool RegisterImage::Option(const std::string&, const std::string&, std::string&) { return false; }

bool RegisterImage::Command(const std::vector<std::string>&, std::string&) { return false; }

std::string RegisterImage::OptionHelp() { return ""; }

std::string RegisterImage::CommandHelp() { return ""; }

}  // namespace sim
