/*
 * Turns register images read from the device into fixed arrays of raw integers or floats, and
 * converts them into engineering values only when a getter asks. Each Read passes the map and its
 * start register to ReadRegisterImage. Decode takes the word image, with offsets counted in 16-bit
 * words. Every getter checks its index through At, then divides the stored raw count by a fixed
 * divisor. TStatusRegisterMap can also refresh just its phase-order and presence words through
 * ReadPresence.
 */
#include "comm/MeasureRegisterMaps.h"

#include "comm/RegisterMapRead.h"
#include "comm/RegisterMapWords.h"

namespace ovr {
namespace {

template <class T, size_t N>
T At(const std::array<T, N>& values, int index) {
  // An index of -1 or N throws EArrayError instead of reading outside the array.
  if (index < 0 || static_cast<size_t>(index) >= N) throw EArrayError("Bad Index");
  return values[static_cast<size_t>(index)];
}

// Raw register value in units of 1/divisor.
double Scaled(int64_t raw, double divisor) { return static_cast<double>(raw) / divisor; }

template <size_t N>
void DWords(std::array<uint32_t, N>& out, const uint16_t* w, size_t first) {
  // Element i takes the two words starting at first + 2 × i.
  for (size_t i = 0; i < N; ++i) out[i] = DWordAt(w, first + 2 * i);
}

template <size_t N>
void DWords(std::array<int32_t, N>& out, const uint16_t* w, size_t first) {
  for (size_t i = 0; i < N; ++i) out[i] = SignedDWordAt(w, first + 2 * i);
}

template <size_t N>
void Floats(std::array<float, N>& out, const uint16_t* w, size_t first) {
  // Floats use the same two-word layout, each pair passed through DWordToFloat.
  for (size_t i = 0; i < N; ++i) out[i] = DWordToFloat(DWordAt(w, first + 2 * i));
}

// Bit 0 is the least significant. Example: word 0x0005 gives bits 0 and 2 set.
bool Bit(uint16_t word, int bit) { return ((word >> bit) & 1) != 0; }

}  // namespace

TResultCode TMesureRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TMesureRegisterMap::Decode(const uint16_t* w) {
  DWords(V, w, 0);
  DWords(U, w, 6);
  DWords(I, w, 12);
  F = DWordAt(w, 18);
  DWords(P, w, 20);
  DWords(Q, w, 28);
  DWords(S, w, 36);
  // The power-factor and cos-phi blocks interleave a signed 16-bit value with its quadrant word,
  // four pairs each: power factor in words 44 to 51, cos phi in words 52 to 59.
  for (size_t i = 0; i < 4; ++i) {
    FPValue[i] = static_cast<int16_t>(w[44 + 2 * i]);
    FPQuadrant[i] = w[45 + 2 * i];
    CosPhiValue[i] = static_cast<int16_t>(w[52 + 2 * i]);
    CosPhiQuadrant[i] = w[53 + 2 * i];
  }
  TanPhi = SignedDWordAt(w, 60);
  DWords(AngleVRad, w, 62);
  DWords(AngleURad, w, 68);
  DWords(PhiRad, w, 74);
  DWords(AngleVDeg, w, 82);
  DWords(AngleUDeg, w, 88);
  DWords(PhiDeg, w, 94);
  DWords(ISigned, w, 102);
}

// V and U are stored in hundredths and currents in ten-thousandths. Example: a raw V of 23012
// gives 230.12.
double TMesureRegisterMap::GetV(int index) const { return Scaled(At(V, index), 100.0); }
double TMesureRegisterMap::GetU(int index) const { return Scaled(At(U, index), 100.0); }
double TMesureRegisterMap::GetI(int index) const { return Scaled(At(I, index), 10000.0); }
double TMesureRegisterMap::GetF() const { return Scaled(F, 100.0); }
// P, Q and S are returned as raw integers, without any divisor.
double TMesureRegisterMap::GetP(int index) const { return At(P, index); }
double TMesureRegisterMap::GetQ(int index) const { return At(Q, index); }
double TMesureRegisterMap::GetS(int index) const { return At(S, index); }

TValeurQuadrant TMesureRegisterMap::GetFP(int index) const {
  // Example: a raw value of -8660 gives -0.866, with the quadrant word passed on unchanged.
  return TValeurQuadrant(At(FPQuadrant, index), Scaled(At(FPValue, index), 10000.0));
}

TValeurQuadrant TMesureRegisterMap::GetCosPhi(int index) const {
  return TValeurQuadrant(At(CosPhiQuadrant, index), Scaled(At(CosPhiValue, index), 10000.0));
}

double TMesureRegisterMap::GetTanPhi() const { return Scaled(TanPhi, 10000.0); }
double TMesureRegisterMap::GetAngleVRad(int index) const { return Scaled(At(AngleVRad, index), 10000.0); }
double TMesureRegisterMap::GetAngleURad(int index) const { return Scaled(At(AngleURad, index), 10000.0); }
double TMesureRegisterMap::GetPhiRad(int index) const { return Scaled(At(PhiRad, index), 10000.0); }
double TMesureRegisterMap::GetAngleVDeg(int index) const { return Scaled(At(AngleVDeg, index), 100.0); }
double TMesureRegisterMap::GetAngleUDeg(int index) const { return Scaled(At(AngleUDeg, index), 100.0); }
double TMesureRegisterMap::GetPhiDeg(int index) const { return Scaled(At(PhiDeg, index), 100.0); }
double TMesureRegisterMap::GetISigned(int index) const { return Scaled(At(ISigned, index), 10000.0); }

TResultCode TMesureFloatRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TMesureFloatRegisterMap::Decode(const uint16_t* w) { Floats(P, w, 0); }

double TMesureFloatRegisterMap::GetP(int index) const { return At(P, index); }

TResultCode TStatusRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TStatusRegisterMap::Decode(const uint16_t* w) {
  StatusFlag = w[0] != 0;
  for (int b = 0; b < 8; ++b) {
    StatusBitsA[static_cast<size_t>(b)] = Bit(w[1], b);
    StatusBitsB[static_cast<size_t>(b)] = Bit(w[2], b);
  }
  for (size_t c = 0; c < 4; ++c) {
    // Each of the four forced channels takes four words: the flag in words 4, 8, 12 and 16, and
    // its float two words after each flag.
    Forced[c] = w[4 + 4 * c] != 0;
    ForcedValue[c] = DWordToFloat(DWordAt(w, 6 + 4 * c));
  }
  PhaseOrderFault = w[20] != 0;
  for (int b = 0; b < 9; ++b) Presence[static_cast<size_t>(b)] = Bit(w[21], b);
}

TResultCode TStatusRegisterMap::ReadPresence(TCommBase& link) {
  std::array<uint16_t, PresenceWordCount> words{};
  // Reads only the presence block. A nonzero result returns at once and leaves the map as it was.
  const TResultCode result = link.ReadRegisters(PresenceRegister, PresenceWordCount, words.data());
  if (result != 0) return result;
  DecodePresence(words.data());
  return 0;
}

void TStatusRegisterMap::DecodePresence(const uint16_t* w) {
  PhaseOrderFault = w[0] != 0;
  // Unlike Decode, this path also keeps the whole presence word in PresenceWord.
  PresenceWord = w[1];
  for (int b = 0; b < 9; ++b) Presence[static_cast<size_t>(b)] = Bit(w[1], b);
}

TResultCode TVectorRegisterMap::Read(TCommBase& link) { return ReadRegisterImage(*this, link, Register); }

void TVectorRegisterMap::Decode(const uint16_t* w) { Floats(Angle, w, 0); }

}  // namespace ovr
