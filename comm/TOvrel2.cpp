/*
 * Pairs each transducer write command with a link. A builder encodes the arguments into 16-bit
 * words, and SendCommand writes those words in one request to the command register. The
 * constructor numbers the channel register maps.
 */
#include "comm/TOvrel2.h"

namespace ovr {

TOvrel2::TOvrel2() {
  // Each channel map gets its index 0..3 (output 1 is channel 0).
  for (size_t i = 0; i < VoieMap.size(); ++i) VoieMap[i].Channel = static_cast<int>(i);
}

TResultCode SendCommand(const CommandWords& command, TCommBase& link) {
  // A command that could not be encoded returns its code and the link is never used.
  if (command.Result != 0) return command.Result;
  // An empty word list, as for 400 Hz, has nothing to send and counts as success.
  if (command.Words.empty()) return 0;
  std::vector<uint16_t> words = command.Words;
  // The whole command, code word first, goes out as one multi-register write.
  return link.WriteRegisters(CommandRegister, static_cast<uint16_t>(words.size()), words.data());
}

TResultCode TOvrel2::WriteRatios(uint32_t vtPrimary, uint32_t vtSecondary, uint32_t ctPrimary,
                                 uint32_t ctSecondary, TCommBase& link) {
  return SendCommand(RatiosCommand(vtPrimary, vtSecondary, ctPrimary, ctSecondary), link);
}

TResultCode TOvrel2::WriteFrequency(FrequencyId frequency, TCommBase& link) {
  return SendCommand(FrequencyCommand(frequency), link);
}

TResultCode TOvrel2::WriteSchema(DiagramId diagram, TCommBase& link) {
  return SendCommand(SchemaCommand(diagram), link);
}

TResultCode TOvrel2::WriteFlagRc3(bool flag, TCommBase& link) { return SendCommand(FlagRc3Command(flag), link); }

TResultCode TOvrel2::WriteVoie(int channel, FrequencyId frequency, OutputRangeId outputRange,
                               const TStrVoieX& voie, TCommBase& link) {
  // The channel settings travel in a single frame of 23 words; see VoieCommand.
  return SendCommand(VoieCommand(channel, frequency, outputRange, voie), link);
}

TResultCode TOvrel2::WriteVoieDepassement(int channel, const TStrVoieX& voie, TCommBase& link) {
  return SendCommand(VoieDepassementCommand(channel, voie), link);
}

TResultCode TOvrel2::ForceOutput(int channel, TCommBase& link, float value) {
  return SendCommand(ForceOutputCommand(channel, value), link);
}

TResultCode TOvrel2::ReleaseOutput(int channel, TCommBase& link) {
  return SendCommand(ReleaseOutputCommand(channel), link);
}

TResultCode TOvrel2::WriteRS485(int address, int baudDiv100, ParityId parity, int stopBits, int responseDelayMs,
                                TCommBase& link) {
  // The builder checks the parity and stop bits; the other numbers are cut to 16 bits unchecked.
  return SendCommand(RS485Command(address, baudDiv100, parity, stopBits, responseDelayMs), link);
}

TResultCode TOvrel2::WriteEthernet(const AnsiString& ip, const AnsiString& gateway, const AnsiString& mask,
                                   int port, TCommBase& link) {
  // Any of the three addresses that cannot be converted makes the whole command invalid, and
  // nothing is sent.
  return SendCommand(EthernetCommand(ip, gateway, mask, port), link);
}

}  // namespace ovr
