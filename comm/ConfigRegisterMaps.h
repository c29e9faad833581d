#pragma once
// Register images of the device's configuration: metrology (0xE000), RS485 card (0xE100), Ethernet card
// (0xE200), analog output channels (0xE300 + 0x18 x channel), network-frequency limitation (0xF878) and
// option cards (0xF000). The member initialisers are the reset values.
#include <array>
#include <cstdint>

#include "comm/TCommBase.h"

namespace ovr {

class TParamRegisterMap {
 public:
  static constexpr uint16_t Register = 0xE000;
  static constexpr uint16_t WordCount = 12;

  void Reset() { *this = TParamRegisterMap(); }
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);

  bool Valid = false;
  uint32_t VtPrimary = 100;
  uint32_t VtSecondary = 100;
  uint32_t CtPrimary = 5000;
  uint32_t CtSecondary = 5;
  uint32_t DiagramCode = 0x30303120;  // four ASCII characters, first in the high byte ("001 ", WD01)
  uint16_t FrequencyCode = 0;         // 0 50 Hz, 1 60 Hz, 2 400 Hz
  uint16_t Sqrt3Flag = 0;             // not 0: set
};

class TRS485RegisterMap {
 public:
  static constexpr uint16_t Register = 0xE100;
  static constexpr uint16_t WordCount = 6;

  void Reset() { *this = TRS485RegisterMap(); }
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);

  bool Valid = false;
  uint16_t Address = 1;
  uint16_t ParityCode = 2;     // 0 none, 1 odd, 2 even
  uint16_t StopBitsCode = 0;   // 0 one stop bit, 1 two
  uint16_t ResponseDelay = 50; // ms
  uint16_t BaudDiv100 = 96;    // 24, 48, 96, 192, 384 or 1152
  uint16_t Word5 = 0;
};

class TEthernetRegisterMap {
 public:
  static constexpr uint16_t Register = 0xE200;
  static constexpr uint16_t WordCount = 7;

  void Reset() { *this = TEthernetRegisterMap(); }
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);

  bool Valid = false;
  uint32_t IpAddress = 0xC0A80001;   // 192.168.0.1, first byte of the dotted form in the high byte
  uint32_t SubnetMask = 0xFFFF0000;  // 255.255.0.0
  uint32_t Gateway = 0xC0A80002;     // 192.168.0.2
  uint32_t Port = 502;
};

class TVoieRegisterMap {
 public:
  static constexpr uint16_t FirstRegister = 0xE300;
  static constexpr uint16_t ChannelStride = 0x18;
  static constexpr uint16_t WordCount = 24;

  // Resets the values; the channel index stays.
  void Reset();
  // 5 without any request when Channel is outside 0..3.
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);

  int Channel = -1;  // 0..3 once the device object has numbered it
  bool Valid = false;
  uint16_t QuantityCode = 10;
  uint8_t TransferCode = 0;   // 0 linear, 1 double slope, 2 quadratic
  uint8_t ResponseIndex = 2;  // 0..4, meaning depends on the network frequency
  uint16_t OverrunMax = 20;   // percent
  uint16_t OverrunMin = 20;   // percent
  float RangeMin = 40.0f;
  uint32_t RangeMinWord = 0;  // unit prefix (0 none, 1 k, 2 M, 3 G) or quadrant (0 Ind., 1 Cap.)
  float RangeKnee = 50.0f;
  uint32_t RangeKneeWord = 0;
  float RangeMax = 60.0f;
  uint32_t RangeMaxWord = 0;
  float OutputMin = 4.0f;
  float OutputKnee = 16.0f;
  float OutputMax = 20.0f;
};

class TFreqLimitRegisterMap {
 public:
  static constexpr uint16_t Register = 0xF878;
  static constexpr uint16_t WordCount = 1;

  void Reset() { *this = TFreqLimitRegisterMap(); }
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);

  bool Valid = false;
  uint16_t LimitCode = 0;  // 0, 1 or 2
};

// Option card codes.
inline constexpr uint16_t CardCodeRS485 = 0xB0;
inline constexpr uint16_t CardCodeEthernet = 0xB1;
inline constexpr uint16_t CardCodeOutput20mA = 0xC0;
inline constexpr uint16_t CardCodeOutput5mA = 0xC1;
inline constexpr uint16_t CardCodeOutput1mA = 0xC2;
inline constexpr uint16_t CardCodeOutput10V = 0xD0;
inline constexpr uint16_t CardCodeOutput1V = 0xD1;
inline constexpr uint16_t CardCodeSupplyDC = 0xE0;    // 19-58 V DC
inline constexpr uint16_t CardCodeSupplyACDC = 0xE1;  // 80-265 V AC/DC

class TCarteRegisterMap {
 public:
  static constexpr uint16_t Register = 0xF000;
  static constexpr uint16_t WordCount = 6;

  void Reset() { *this = TCarteRegisterMap(); }
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);

  bool Valid = false;
  uint16_t CommCardCode = 0;
  std::array<uint16_t, 4> OutputCardCode{};  // channels 1 to 4
  uint16_t SupplyCardCode = 0;
};

}  // namespace ovr
