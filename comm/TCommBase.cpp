/*
 * Gives the abstract link its default answers, NotImplemented for every exchange, and the frame
 * path that concrete links share: check the count, build the request with the slave address from
 * the settings, let the link's Transact exchange it, then apply the function-level reply checks.
 */
#include "comm/TCommBase.h"

#include <vector>

namespace ovr {

TResultCode TCommBase::Transact(const uint8_t*, int, int, uint8_t*) { return rc::NotImplemented; }
TResultCode TCommBase::ReadRegisters(uint16_t, uint16_t, uint16_t*) { return rc::NotImplemented; }
TResultCode TCommBase::WriteRegisters(uint16_t, uint16_t, const uint16_t*) { return rc::NotImplemented; }

TResultCode TCommBase::ReadRegistersFrame(uint16_t first, uint16_t count, uint16_t* words) {
  // The count is checked before the settings, so more than 123 registers gives ParameterFault even
  // when there are no settings.
  if (count > modbus::kMaxRegisters) return rc::ParameterFault;
  if (!Config) return rc::NoSettings;
  const modbus::Bytes frame = modbus::ReadRequest(Config->AdrEsc, first, count);
  const int replyLength = modbus::ReadReplyLength(count);
  // Sized for the full RTU reply including its CRC: 10 registers give 25 bytes.
  std::vector<uint8_t> reply(static_cast<size_t>(replyLength), 0);
  const TResultCode r = Transact(frame.data(), static_cast<int>(frame.size()), replyLength, reply.data());
  if (r != rc::Ok) return r;
  return modbus::CheckReadReply(reply.data(), count, words);
}

TResultCode TCommBase::WriteRegistersFrame(uint16_t first, uint16_t count, const uint16_t* words) {
  if (count > modbus::kMaxRegisters) return rc::ParameterFault;
  if (!Config) return rc::NoSettings;
  const modbus::Bytes frame = modbus::WriteRequest(Config->AdrEsc, first, count, words);
  std::vector<uint8_t> reply(modbus::kWriteReplyLength, 0);
  const TResultCode r =
      Transact(frame.data(), static_cast<int>(frame.size()), modbus::kWriteReplyLength, reply.data());
  if (r != rc::Ok) return r;
  return modbus::CheckWriteReply(reply.data(), first, count);
}

}  // namespace ovr
