/*
 * Checks the Modbus RTU frame helpers and result codes. CRC-16 is appended low byte first and
 * checked over the whole frame. Read (function 3) and write (function 16) requests are laid out
 * with big-endian fields. Reply lengths, exception frames, read and write reply checks, and the
 * mapping from device exceptions to result codes and texts are also tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/ModbusFrame.h"
#include "comm/ResultCode.h"
#include "comm/TCommBase.h"
#include "platform/AnsiString.h"

namespace ovr::modbus {
namespace {

TEST(Crc16Test, CheckValueOfTheStandardText) {
  const std::string text = "123456789";
  // The nine-digit text is the usual check input for this CRC and must give 0x4B37.
  EXPECT_EQ(Crc16(reinterpret_cast<const uint8_t*>(text.data()), 9), 0x4B37);
  Bytes frame(text.begin(), text.end());
  AppendCrc(frame);
  ASSERT_EQ(frame.size(), 11u);
  EXPECT_EQ(frame[9], 0x37);  // low byte first
  EXPECT_EQ(frame[10], 0x4B);
  // CrcMatches takes the frame with its CRC; flipping one bit of the data makes it fail.
  EXPECT_TRUE(CrcMatches(frame.data(), frame.size()));
  frame[3] ^= 1;
  EXPECT_FALSE(CrcMatches(frame.data(), frame.size()));
  // The link base class must compute the same CRC as the modbus helpers.
  EXPECT_EQ(TCommBase::Crc16(reinterpret_cast<const uint8_t*>(text.data()), 9), 0x4B37);
}

// With no bytes the CRC stays at its start value, so a null pointer with length 0 is accepted.
TEST(Crc16Test, EmptyInputGivesStartValue) { EXPECT_EQ(Crc16(nullptr, 0), 0xFFFF); }

TEST(ModbusFrameTest, ReadRequestOfTheIdentification) {
  EXPECT_EQ(ReadRequest(1, 0x0000, 26), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x1A, 0xC4, 0x01}));
  // A read reply is 5 + 2n bytes: 26 registers give 57 and 123 give 251.
  EXPECT_EQ(ReadReplyLength(26), 57);
  EXPECT_EQ(ReadReplyLength(123), 251);
}

TEST(ModbusFrameTest, WriteRequestLayout) {
  const uint16_t values[] = {0x0605, 0x0001};
  const Bytes f = WriteRequest(0x11, 0xD000, 2, values);
  // A write frame is 9 + 2n bytes: address, 0x10, first register, count, byte count 2n, values,
  // CRC; 2 values give 13.
  ASSERT_EQ(f.size(), 13u);
  EXPECT_EQ(Bytes(f.begin(), f.begin() + 11),
            (Bytes{0x11, 0x10, 0xD0, 0x00, 0x00, 0x02, 0x04, 0x06, 0x05, 0x00, 0x01}));
  EXPECT_TRUE(CrcMatches(f.data(), f.size()));
}

TEST(ModbusFrameTest, LongestWriteIs255BytesWithCrcOverFirst253) {
  std::vector<uint16_t> values(123);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(0x0101 * i);
  const Bytes f = WriteRequest(1, 0x1000, 123, values.data());
  ASSERT_EQ(f.size(), 255u);
  // 123 registers give a byte count of 246 and a frame of 9 + 246 = 255 bytes, so the CRC covers
  // 253 bytes.
  EXPECT_EQ(f[6], 246);
  const uint16_t crc = Crc16(f.data(), 253);
  EXPECT_EQ(f[253], crc & 0xFF);
  EXPECT_EQ(f[254], crc >> 8);
}

TEST(ResultCodeTest, ExceptionMapping) {
  const struct {
    int exception;
    TResultCode code;
  } cases[] = {{1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 9}, {7, 10}, {8, 11}, {9, 12},
               {10, 35}, {11, 36}, {0, 37}, {12, 37}, {128, 37}, {255, 37}};
  // Exceptions 1 to 9 map to codes 4 to 12, 10 to 35 and 11 to 36; any other value, including 0,
  // maps to 37.
  for (const auto& c : cases)
    EXPECT_EQ(ExceptionToResult(static_cast<uint8_t>(c.exception)), c.code) << "exception " << c.exception;
  // A text id is 29999 plus the result code.
  EXPECT_EQ(ResultTextId(0), 29999);
  EXPECT_EQ(ResultTextId(38), 30037);
}

TEST(ModbusFrameTest, SerialExceptionNeedsAddressFunctionAndCrc) {
  Bytes ex{0x01, 0x83, 0x02};
  AppendCrc(ex);
  // An exception frame is slave, function with bit 7 set, code and CRC; it counts only when slave,
  // function and CRC all match.
  EXPECT_TRUE(IsSerialException(ex.data(), 1, 3));
  EXPECT_FALSE(IsSerialException(ex.data(), 2, 3));   // another slave
  EXPECT_FALSE(IsSerialException(ex.data(), 1, 16));  // another function
  // Byte 4 is the CRC's high byte.
  ex[4] ^= 0xFF;
  EXPECT_FALSE(IsSerialException(ex.data(), 1, 3));   // bad CRC
}

TEST(ModbusFrameTest, ReadReplyByteCountMustBeTwiceTheCount) {
  Bytes reply{0x01, 0x03, 0x04, 0x12, 0x34, 0xAB, 0xCD};
  AppendCrc(reply);
  uint16_t words[2] = {};
  EXPECT_EQ(CheckReadReply(reply.data(), 2, words), rc::Ok);
  EXPECT_EQ(words[0], 0x1234);
  EXPECT_EQ(words[1], 0xABCD);
  // A byte count of 2 instead of 4 must give ReplyFault even though the words and CRC are present.
  reply[2] = 2;  // 2n - 2
  EXPECT_EQ(CheckReadReply(reply.data(), 2, words), rc::ReplyFault);
}

TEST(ModbusFrameTest, WriteReplyMustEchoFirstRegisterAndCount) {
  const Bytes reply{0x01, 0x10, 0xD0, 0x00, 0x00, 0x09};
  // A write reply must echo both the first register and the count; a mismatch in either gives
  // ReplyFault.
  EXPECT_EQ(CheckWriteReply(reply.data(), 0xD000, 9), rc::Ok);
  EXPECT_EQ(CheckWriteReply(reply.data(), 0xD000, 8), rc::ReplyFault);
  EXPECT_EQ(CheckWriteReply(reply.data(), 0xD001, 9), rc::ReplyFault);
}

}  // namespace
}  // namespace ovr::modbus

namespace ovr {
namespace {

TEST(ResultTextTest, CodesHaveTheirTexts) {
  EXPECT_EQ(ResultText(0), "OK");
  EXPECT_EQ(ResultText(12), "Echec de communication");
  // Accented texts are compared after Utf8ToAnsi, so ResultText returns ANSI-encoded strings.
  EXPECT_EQ(ResultText(13), Utf8ToAnsi("Défaut de crc"));
  EXPECT_EQ(ResultText(38), Utf8ToAnsi("Identifiant matériel incompatible"));
  // Codes outside 0 to 38 give an empty text.
  EXPECT_EQ(ResultText(-1), "");
  EXPECT_EQ(ResultText(39), "");
}

}  // namespace
}  // namespace ovr
