/*
 * Fetches and decodes the device's configuration blocks. Each Read passes the map and its first
 * register to ReadRegisterImage. Each Decode unpacks a word array, laid out from that register,
 * into the fields. Fields read with DWordAt sit at even offsets because each takes two words.
 * Single-word fields are copied straight from their word.
 */
#include "comm/ConfigRegisterMaps.h"

#include "comm/RegisterMapRead.h"
#include "comm/RegisterMapWords.h"

namespace ovr {

TResultCode TParamRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TParamRegisterMap::Decode(const uint16_t* w) {
  // Offsets 0 to 8 hold five double-word values, and words 10 and 11 the two codes, which fills
  // the 12-word block.
  VtPrimary = DWordAt(w, 0);
  VtSecondary = DWordAt(w, 2);
  CtPrimary = DWordAt(w, 4);
  CtSecondary = DWordAt(w, 6);
  DiagramCode = DWordAt(w, 8);
  FrequencyCode = w[10];
  Sqrt3Flag = w[11];
}

TResultCode TRS485RegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TRS485RegisterMap::Decode(const uint16_t* w) {
  Address = w[0];
  ParityCode = w[1];
  StopBitsCode = w[2];
  ResponseDelay = w[3];
  BaudDiv100 = w[4];
  Word5 = w[5];
}

TResultCode TEthernetRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TEthernetRegisterMap::Decode(const uint16_t* w) {
  IpAddress = DWordAt(w, 0);
  SubnetMask = DWordAt(w, 2);
  Gateway = DWordAt(w, 4);
  Port = w[6];
}

void TVoieRegisterMap::Reset() {
  // Channel is saved because assigning a default-constructed map would set it back to -1. That
  // would make every later Read fail.
  const int channel = Channel;
  *this = TVoieRegisterMap();
  Channel = channel;
}

TResultCode TVoieRegisterMap::Read(TCommBase& link) {
  if (Channel < 0 || Channel > 3) return 5;
  // Each channel has its own block: channel 2 starts at 0xE300 + 0x18 × 2 = 0xE330.
  return ReadRegisterImage(*this, link, static_cast<uint16_t>(FirstRegister + ChannelStride * Channel));
}

void TVoieRegisterMap::Decode(const uint16_t* w) {
  QuantityCode = w[0];
  // Only the low byte of these two words is kept.
  TransferCode = static_cast<uint8_t>(w[1] & 0xFF);
  ResponseIndex = static_cast<uint8_t>(w[2] & 0xFF);
  OverrunMax = w[3];
  OverrunMin = w[4];
  // Each range point is a float at an even offset, followed by its double-word prefix or quadrant
  // at the next even offset. The three output points follow from word 18.
  RangeMin = DWordToFloat(DWordAt(w, 6));
  RangeMinWord = DWordAt(w, 8);
  RangeKnee = DWordToFloat(DWordAt(w, 10));
  RangeKneeWord = DWordAt(w, 12);
  RangeMax = DWordToFloat(DWordAt(w, 14));
  RangeMaxWord = DWordAt(w, 16);
  OutputMin = DWordToFloat(DWordAt(w, 18));
  OutputKnee = DWordToFloat(DWordAt(w, 20));
  OutputMax = DWordToFloat(DWordAt(w, 22));
}

TResultCode TFreqLimitRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TFreqLimitRegisterMap::Decode(const uint16_t* w) { LimitCode = w[0]; }

TResultCode TCarteRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TCarteRegisterMap::Decode(const uint16_t* w) {
  CommCardCode = w[0];
  // Words 1 to 4 are the output cards of channels 1 to 4, so the supply card follows at word 5.
  for (size_t i = 0; i < OutputCardCode.size(); ++i) OutputCardCode[i] = w[1 + i];
  SupplyCardCode = w[5];
}

}  // namespace ovr
