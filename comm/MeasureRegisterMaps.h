#pragma once
// Register images of what the transducer measures while it runs: the integer measurement block (0x0500),
// the float active powers (0x1514), the status block with the output forcing state and the input presence
// bits (0x0060, presence refreshed from 0x0074) and the phase-angle vectors (0x2000).
// The images keep raw register values; the getters scale them on every call.
#include <array>
#include <cstdint>

#include "comm/TCommBase.h"
#include "model/TValeurQuadrant.h"
#include "platform/Exceptions.h"

namespace ovr {

class TMesureRegisterMap {
 public:
  static constexpr uint16_t Register = 0x0500;
  static constexpr uint16_t WordCount = 108;

  void Reset() { *this = TMesureRegisterMap(); }
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);

  // Volts, amperes, hertz, watts, vars, volt-amperes, radians, degrees; EArrayError on a bad index.
  double GetV(int index) const;          // V1..V3 (0..2)
  double GetU(int index) const;          // U12, U23, U31 (0..2)
  double GetI(int index) const;          // I1..I3 (0..2)
  double GetF() const;
  double GetP(int index) const;          // P1..P3, Pt (0..3)
  double GetQ(int index) const;          // Q1..Q3, Qt (0..3)
  double GetS(int index) const;          // S1..S3, St (0..3)
  TValeurQuadrant GetFP(int index) const;      // FP1..FP3, FPt (0..3)
  TValeurQuadrant GetCosPhi(int index) const;  // cos phi 1..3, t (0..3)
  double GetTanPhi() const;
  double GetAngleVRad(int index) const;  // V1/V2, V2/V3, V3/V1 (0..2)
  double GetAngleURad(int index) const;  // U12/U23, U23/U31, U31/U12 (0..2)
  double GetPhiRad(int index) const;     // phi 1..3, t of the fundamental (0..3)
  double GetAngleVDeg(int index) const;
  double GetAngleUDeg(int index) const;
  double GetPhiDeg(int index) const;
  double GetISigned(int index) const;    // I1..I3 signed (0..2)

  bool Valid = false;
  std::array<uint32_t, 3> V{};           // 0.01 V
  std::array<uint32_t, 3> U{};           // 0.01 V
  std::array<uint32_t, 3> I{};           // 0.0001 A
  uint32_t F = 0;                        // 0.01 Hz
  std::array<int32_t, 4> P{};            // 1 W
  std::array<int32_t, 4> Q{};            // 1 var
  std::array<uint32_t, 4> S{};           // 1 VA
  std::array<int16_t, 4> FPValue{};      // 0.0001
  std::array<uint16_t, 4> FPQuadrant{};  // 0 Ind., 1 Cap.
  std::array<int16_t, 4> CosPhiValue{};  // 0.0001
  std::array<uint16_t, 4> CosPhiQuadrant{};
  int32_t TanPhi = 0;                    // 0.0001
  std::array<uint32_t, 3> AngleVRad{};   // 0.0001 rad
  std::array<uint32_t, 3> AngleURad{};   // 0.0001 rad
  std::array<uint32_t, 4> PhiRad{};      // 0.0001 rad
  std::array<int32_t, 3> AngleVDeg{};    // 0.01 degree
  std::array<int32_t, 3> AngleUDeg{};    // 0.01 degree
  std::array<int32_t, 4> PhiDeg{};       // 0.01 degree
  std::array<int32_t, 3> ISigned{};      // 0.0001 A
};

// Of the float measurements only the four active powers are read (0x1514, 8 words); a value that is not
// finite is kept as it came.
class TMesureFloatRegisterMap {
 public:
  static constexpr uint16_t Register = 0x1514;
  static constexpr uint16_t WordCount = 8;

  void Reset() { *this = TMesureFloatRegisterMap(); }
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);
  double GetP(int index) const;  // P1..P3, Pt (0..3), watts; EArrayError on a bad index

  bool Valid = false;
  std::array<float, 4> P{};
};

class TStatusRegisterMap {
 public:
  static constexpr uint16_t Register = 0x0060;
  static constexpr uint16_t WordCount = 22;
  static constexpr uint16_t PresenceRegister = 0x0074;  // words 20 and 21 of the block
  static constexpr uint16_t PresenceWordCount = 2;

  void Reset() { *this = TStatusRegisterMap(); }
  TResultCode Read(TCommBase& link);
  // Re-reads the phase-order fault and the presence word alone; nothing else changes, nothing on failure.
  TResultCode ReadPresence(TCommBase& link);
  void Decode(const uint16_t* words);
  void DecodePresence(const uint16_t* words);  // the two words at 0x0074

  bool Valid = false;
  bool StatusFlag = false;
  std::array<bool, 8> StatusBitsA{};
  std::array<bool, 8> StatusBitsB{};
  std::array<bool, 4> Forced{};         // output of channel 1..4 is forced
  std::array<float, 4> ForcedValue{};   // mA or V
  bool PhaseOrderFault = false;
  std::array<bool, 9> Presence{};       // V1, V2, V3, U12, U23, U31, I1, I2, I3
  uint16_t PresenceWord = 0;            // as read by ReadPresence
};

// Phase angles in radians of V1, V2, V3, U12, U23, U31, I1, I2, I3 (0x2000, nine floats).
class TVectorRegisterMap {
 public:
  static constexpr uint16_t Register = 0x2000;
  static constexpr uint16_t WordCount = 18;

  void Reset() { *this = TVectorRegisterMap(); }
  TResultCode Read(TCommBase& link);
  void Decode(const uint16_t* words);

  bool Valid = false;
  std::array<float, 9> Angle{};
};

}  // namespace ovr
