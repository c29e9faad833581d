#pragma once
// The two request frames the program sends (function 3, read holding registers; function 16, write multiple
// registers), the CRC-16 that closes them on serial lines, the length of the reply each one expects and the checks
// a reply must pass. The serial links send the frames as they are; the TCP link sends them without their CRC
// behind an MBAP header.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "comm/ResultCode.h"

namespace ovr::modbus {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kReadFunction = 3;
inline constexpr uint8_t kWriteFunction = 16;
inline constexpr uint8_t kExceptionFlag = 0x80;
// 123 registers make the longest frame: a write of 9 + 246 = 255 bytes, the most an 8-bit length covers.
inline constexpr int kMaxRegisters = 123;
inline constexpr int kExceptionReplyLength = 5;  // address, function + 0x80, code, CRC low, CRC high
inline constexpr int kWriteReplyLength = 8;

// The Modbus RTU CRC-16 over `length` bytes (an 8-bit count): start 0xFFFF, reflected polynomial 0xA001.
uint16_t Crc16(const uint8_t* data, uint8_t length);
// Appends the CRC of the bytes so far, low byte first.
void AppendCrc(Bytes& frame);
// True when the last two bytes of the frame are the CRC of the others (low byte first). Frames of fewer than
// 3 bytes or of more than 257 never match.
bool CrcMatches(const uint8_t* frame, size_t length);

// Request frames with their CRC. Counts above kMaxRegisters are refused by the callers before building.
Bytes ReadRequest(uint8_t slave, uint16_t first, uint16_t count);
Bytes WriteRequest(uint8_t slave, uint16_t first, uint16_t count, const uint16_t* values);

// Expected reply length with its CRC: 2n + 5 for a read, 8 for a write.
inline int ReadReplyLength(uint16_t count) { return 2 * count + 5; }

// Serial exception reply: 5 bytes whose CRC over the first 3 matches, whose address is the request's and whose
// function is the request's + 0x80.
bool IsSerialException(const uint8_t* reply, uint8_t slave, uint8_t function);

// Function-level checks on a reply that the link accepted (address, function and data; a CRC, if any, is not
// looked at). A read reply's byte count must be 2n; a write reply must echo the first register and count.
TResultCode CheckReadReply(const uint8_t* reply, uint16_t count, uint16_t* words);
TResultCode CheckWriteReply(const uint8_t* reply, uint16_t first, uint16_t count);

inline uint16_t GetWord(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline void PutWord(Bytes& out, uint16_t w) {
  out.push_back(static_cast<uint8_t>(w >> 8));
  out.push_back(static_cast<uint8_t>(w & 0xFF));
}

}  // namespace ovr::modbus
