/*
 * Builds the two request frames, with big-endian words from PutWord and a CRC appended low byte
 * first, and checks replies: CrcMatches and IsSerialException at the link level, CheckReadReply
 * and CheckWriteReply on the function data.
 */
#include "comm/ModbusFrame.h"

namespace ovr::modbus {

uint16_t Crc16(const uint8_t* data, uint8_t length) {
  uint16_t crc = 0xFFFF;
  for (unsigned i = 0; i < length; ++i) {
    // Each byte enters the low end of the register, and each shift that drops a 1 bit folds in the
    // polynomial.
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      const bool carry = (crc & 1) != 0;
      crc >>= 1;
      if (carry) crc ^= 0xA001;
    }
  }
  return crc;
}

void AppendCrc(Bytes& frame) {
  const uint16_t crc = Crc16(frame.data(), static_cast<uint8_t>(frame.size()));
  frame.push_back(static_cast<uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<uint8_t>(crc >> 8));
}

bool CrcMatches(const uint8_t* frame, size_t length) {
  // 257 is the longest frame whose CRC-covered part, length - 2, still fits the 8-bit count that
  // Crc16 takes.
  if (length < 3 || length > 257) return false;
  const uint16_t crc = Crc16(frame, static_cast<uint8_t>(length - 2));
  return frame[length - 2] == (crc & 0xFF) && frame[length - 1] == (crc >> 8);
}

Bytes ReadRequest(uint8_t slave, uint16_t first, uint16_t count) {
  Bytes f{slave, kReadFunction};
  PutWord(f, first);
  PutWord(f, count);
  AppendCrc(f);
  return f;
}

Bytes WriteRequest(uint8_t slave, uint16_t first, uint16_t count, const uint16_t* values) {
  Bytes f{slave, kWriteFunction};
  PutWord(f, first);
  PutWord(f, count);
  // Byte count of the data that follows; with count at most 123 it is at most 246, so the mask
  // leaves it unchanged.
  f.push_back(static_cast<uint8_t>((2 * count) & 0xFF));
  for (uint16_t i = 0; i < count; ++i) PutWord(f, values[i]);
  AppendCrc(f);
  return f;
}

bool IsSerialException(const uint8_t* reply, uint8_t slave, uint8_t function) {
  return reply[0] == slave && reply[1] == (function | kExceptionFlag) && CrcMatches(reply, kExceptionReplyLength);
}

TResultCode CheckReadReply(const uint8_t* reply, uint16_t count, uint16_t* words) {
  // The data starts after the address, function and byte count: for count 2 the byte count must be
  // 4 and the words come from bytes 3 to 6.
  if (reply[2] != static_cast<uint8_t>((2 * count) & 0xFF) || 2 * count > 0xFF) return rc::ReplyFault;
  for (uint16_t i = 0; i < count; ++i) words[i] = GetWord(reply + 3 + 2 * i);
  return rc::Ok;
}

TResultCode CheckWriteReply(const uint8_t* reply, uint16_t first, uint16_t count) {
  if (GetWord(reply + 2) != first || GetWord(reply + 4) != count) return rc::ReplyFault;
  return rc::Ok;
}

}  // namespace ovr::modbus
