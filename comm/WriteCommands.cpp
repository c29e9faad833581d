/*
 * Encodes each device write command as a list of 16-bit words: the command code, then its
 * arguments. 32-bit values and floats are split high word first. A builder that meets a value it
 * cannot encode returns InvalidData with no words; a command with nothing to send is an empty
 * list. VoieCommand chooses a transfer code and a response-time index, then appends three
 * measuring-range points and three output values.
 */
#include "comm/WriteCommands.h"

#include "comm/RegisterMapWords.h"
#include "model/CommValues.h"
#include "model/OutputValues.h"
#include "model/Diagrams.h"
#include "model/Quantities.h"
#include "model/TStrVoieX.h"
#include "platform/Exceptions.h"

namespace ovr {
namespace {

// Keeps the low 16 bits: 65537 becomes 1 and -1 becomes 65535.
uint16_t Low16(int64_t value) { return static_cast<uint16_t>(value & 0xFFFF); }

void PushDWord(std::vector<uint16_t>& words, uint32_t value) {
  words.push_back(HighWord(value));
  words.push_back(LowWord(value));
}

// The float becomes a 32-bit value through FloatToDWord and goes out as two words.
void PushFloat(std::vector<uint16_t>& words, float value) { PushDWord(words, FloatToDWord(value)); }

CommandWords Invalid() { return CommandWords{rc::InvalidData, {}}; }

// Output range end sent for a channel without quantity, by the device's output range.
float DefaultOutputEnd(OutputRangeId outputRange) {
  // Every range id not named below gives 20.
  switch (outputRange) {
    case kOutputRange1mA:
    case kOutputRange1V:
      return 1.0f;
    case kOutputRange5mA:
      return 5.0f;
    case kOutputRange10V:
      return 10.0f;
    default:
      return 20.0f;
  }
}

// A measuring-range point in the device's terms: base units unless the quantity is a power factor.
void PushRangePoint(std::vector<uint16_t>& words, bool powerFactorLike, float value, int32_t word) {
  // The same word serves as the scaling prefix and is then sent after the value. Word 1 with 2.5
  // sends 2500.0 and then 1. A power-factor-like quantity sends its value unscaled.
  PushFloat(words, powerFactorLike ? value : ScalePrefixedValue(word, value));
  PushDWord(words, static_cast<uint32_t>(word));
}

}  // namespace

// Prefixes 1, 2 and 3 multiply by a thousand, a million and a billion; 0 and any other prefix
// leave the value unchanged.
float ScalePrefixedValue(int prefix, float value) {
  switch (prefix) {
    case 0:
      return value;
    case 1:
      return value * 1e3f;
    case 2:
      return value * 1e6f;
    case 3:
      return value * 1e9f;
    default:
      return value;
  }
}

int ResponseTimeIndexForCommand(ResponseTimeId responseTime, FrequencyId frequency) {
  // Every frequency other than 60 and 400 Hz uses the 50 Hz row of the response-time table.
  const FrequencyId row =
      (frequency == kFrequency60Hz || frequency == kFrequency400Hz) ? frequency : kFrequency50Hz;
  const int index = GetResponseTimeIndex(responseTime, row);
  // The index is kept only when looking it up again in the same row gives back the same response
  // time; otherwise the result is -1.
  return GetResponseTimeId(index, row) == responseTime ? index : -1;
}

CommandWords RatiosCommand(uint32_t vtPrimary, uint32_t vtSecondary, uint32_t ctPrimary, uint32_t ctSecondary) {
  CommandWords c;
  // The code word and four 32-bit values make 9 words.
  c.Words.push_back(CmdWriteRatios);
  PushDWord(c.Words, vtPrimary);
  PushDWord(c.Words, vtSecondary);
  PushDWord(c.Words, ctPrimary);
  PushDWord(c.Words, ctSecondary);
  return c;
}

CommandWords FrequencyCommand(FrequencyId frequency) {
  switch (frequency) {
    case kFrequency50Hz:
      return CommandWords{0, {CmdWriteFrequency, 0}};
    case kFrequency60Hz:
      return CommandWords{0, {CmdWriteFrequency, 1}};
    case kFrequency400Hz:
      // 400 Hz yields no words, so SendCommand sends nothing and returns 0.
      return CommandWords{};
    default:
      return Invalid();
  }
}

CommandWords SchemaCommand(DiagramId diagram) {
  const uint32_t code = DiagramIdToCode(diagram);
  // A diagram whose code is 0 cannot be encoded.
  if (code == 0) return Invalid();
  CommandWords c;
  c.Words.push_back(CmdWriteSchema);
  PushDWord(c.Words, code);
  return c;
}

CommandWords FlagRc3Command(bool flag) { return CommandWords{0, {CmdWriteFlagRc3, flag ? uint16_t{1} : uint16_t{0}}}; }

CommandWords VoieCommand(int channel, FrequencyId frequency, OutputRangeId outputRange, const TStrVoieX& voie) {
  CommandWords c;
  std::vector<uint16_t>& w = c.Words;
  const int quantityCode = QuantityIdToCode(voie.Grandeur());
  // A channel without a quantity still gets a full frame: quantity 0, linear transfer, response
  // index 2, range points 0, 0.5 and 1 with zero words, and outputs 0, 0 and the range end. Both
  // branches send 23 words.
  if (quantityCode == 0) {
    w = {CmdWriteVoie, Low16(channel), 0, 0, 2};
    PushFloat(w, 0.0f);
    PushDWord(w, 0);
    PushFloat(w, 0.5f);
    PushDWord(w, 0);
    PushFloat(w, 1.0f);
    PushDWord(w, 0);
    PushFloat(w, 0.0f);
    PushFloat(w, 0.0f);
    PushFloat(w, DefaultOutputEnd(outputRange));
    return c;
  }
  uint16_t transfer = 0;
  // Linear, double slope and quadratic map to 0, 1 and 2; any other transfer function cannot be
  // encoded.
  switch (voie.FctTransfert()) {
    case kTransferLinear:
      transfer = 0;
      break;
    case kTransferDoubleSlope:
      transfer = 1;
      break;
    case kTransferQuadratic:
      transfer = 2;
      break;
    default:
      return Invalid();
  }
  const int responseIndex = ResponseTimeIndexForCommand(voie.TpsReponse(), frequency);
  if (responseIndex < 0) return Invalid();
  // Without double slope, the middle range point and the middle output go out as zeros, so the
  // frame keeps its length.
  const bool doubleSlope = voie.FctTransfert() == kTransferDoubleSlope;
  const bool powerFactorLike = GetQuantityKind(voie.Grandeur()).PowerFactorLike;
  w = {CmdWriteVoie, Low16(channel), Low16(quantityCode), transfer, static_cast<uint16_t>(responseIndex)};
  PushRangePoint(w, powerFactorLike, voie.EtendueMesureMin(), voie.EtendueMesureMinQuad());
  if (doubleSlope) {
    PushRangePoint(w, powerFactorLike, voie.EtendueMesureCass(), voie.EtendueMesureCassQuad());
  } else {
    PushFloat(w, 0.0f);
    PushDWord(w, 0);
  }
  PushRangePoint(w, powerFactorLike, voie.EtendueMesureMax(), voie.EtendueMesureMaxQuad());
  PushFloat(w, voie.EtendueSortieMin());
  PushFloat(w, doubleSlope ? voie.EtendueSortieCass() : 0.0f);
  PushFloat(w, voie.EtendueSortieMax());
  return c;
}

CommandWords VoieDepassementCommand(int channel, const TStrVoieX& voie) {
  // The maximum comes before the minimum, each cut to 16 bits.
  return CommandWords{0, {CmdWriteVoieDepassement, Low16(channel), Low16(voie.DepassementMax()),
                          Low16(voie.DepassementMin())}};
}

CommandWords ForceOutputCommand(int channel, float value) {
  CommandWords c{0, {CmdForceOutput, Low16(channel)}};
  PushFloat(c.Words, value);
  return c;
}

CommandWords ReleaseOutputCommand(int channel) { return CommandWords{0, {CmdReleaseOutput, Low16(channel)}}; }

CommandWords RS485Command(int address, int baudDiv100, ParityId parity, int stopBits, int responseDelayMs) {
  // Parity must be one of the three ids and stop bits 0 or 1; the address, the baud rate divided
  // by 100 and the delay are cut to 16 bits unchecked.
  if (parity != kParityNone && parity != kParityOdd && parity != kParityEven) return Invalid();
  if (stopBits != 0 && stopBits != 1) return Invalid();
  return CommandWords{0,
                      {CmdWriteRS485, Low16(address), Low16(baudDiv100),
                       static_cast<uint16_t>(IdToParityCode(parity)), static_cast<uint16_t>(stopBits),
                       Low16(responseDelayMs)}};
}

CommandWords EthernetCommand(const AnsiString& ip, const AnsiString& gateway, const AnsiString& mask, int port) {
  uint32_t ipValue = 0, gatewayValue = 0, maskValue = 0;
  // Conversion failures surface as EConvertError; if any of the three fails, the command is
  // invalid and nothing partial is returned.
  try {
    ipValue = GetDWordFromIpAdr(ip);
    gatewayValue = GetDWordFromIpAdr(gateway);
    maskValue = GetDWordFromIpAdr(mask);
  } catch (const EConvertError&) {
    return Invalid();
  }
  // The code, then the address, gateway and mask at two words each, then the port cut to 16 bits:
  // 8 words.
  CommandWords c{0, {CmdWriteEthernet}};
  PushDWord(c.Words, ipValue);
  PushDWord(c.Words, gatewayValue);
  PushDWord(c.Words, maskValue);
  c.Words.push_back(Low16(port));
  return c;
}

}  // namespace ovr
