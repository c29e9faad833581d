#pragma once
// Small helpers of the end-to-end tests.
#include <cstdint>
#include <string>
#include <vector>

namespace ovr::test {

inline std::string HexOf(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// "set ADDR v0 v1 ..." for the control channel.
inline std::string SetCommand(uint16_t first, const std::vector<uint16_t>& values) {
  std::string s = "set " + std::to_string(first);
  for (uint16_t v : values) s += " " + std::to_string(v);
  return s;
}

inline std::vector<uint16_t> Ramp(size_t n, uint16_t start, uint16_t step) {
  std::vector<uint16_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint16_t>(start + i * step);
  return v;
}

}  // namespace ovr::test
