#pragma once
// How values travel in the device's 16-bit registers: 32-bit integers and single-precision floats take two
// registers, high word first; text takes two characters per register, high byte first.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/AnsiString.h"

namespace ovr {

inline uint32_t DWordAt(const uint16_t* words, size_t index) {
  return (static_cast<uint32_t>(words[index]) << 16) | words[index + 1];
}

inline int32_t SignedDWordAt(const uint16_t* words, size_t index) {
  return static_cast<int32_t>(DWordAt(words, index));
}

// The float whose bits are the given 32 bits (a NaN or an infinity is kept as it is).
inline float DWordToFloat(uint32_t bits) { return std::bit_cast<float>(bits); }
inline uint32_t FloatToDWord(float value) { return std::bit_cast<uint32_t>(value); }

inline uint16_t HighWord(uint32_t value) { return static_cast<uint16_t>(value >> 16); }
inline uint16_t LowWord(uint32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }

// "major.minor": high byte and low byte in decimal (0x010C gives "1.12").
AnsiString FormatVersionWord(uint16_t version);

// The characters of `count` registers, high byte first, without the zero bytes that pad the text.
AnsiString RegisterText(const uint16_t* words, size_t count);

}  // namespace ovr
