// Measurement, float power, status and vector images.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "comm/MeasureRegisterMaps.h"
#include "comm/RegisterMapWords.h"
#include "tests/comm/DeviceFakeLink.h"

namespace ovr {
namespace {

// Checks that the measurement, float-power, status and vector register maps decode the blocks they
// read. Each test builds a word image with PutDWord and PutFloat and serves it from DeviceFakeLink
// at the block's first register. It then calls Read and checks the one request it sent (first
// register and count) and the decoded values. Setting link.Failures = {12} makes a later Read
// return 12, and each map must then clear what it holds. The status map has a second call,
// ReadPresence, which refreshes only part of what Read fills.
void PutDWord(std::vector<uint16_t>& w, size_t at, uint32_t value) {
  // HighWord's result goes at the lower index, so each 32-bit value sits as two words with that
  // half first, the order the getters are checked against.
  w[at] = HighWord(value);
  w[at + 1] = LowWord(value);
}

// A float is stored through its 32-bit pattern from FloatToDWord, so it uses the same word order
// as PutDWord.
void PutFloat(std::vector<uint16_t>& w, size_t at, float value) { PutDWord(w, at, FloatToDWord(value)); }

// A block in which every 32-bit pair i holds a distinct value, negative ones where the register is signed.
std::vector<uint16_t> MesureWords() {
  // 108 words are 54 pairs; any pair not set below stays zero.
  std::vector<uint16_t> w(108, 0);
  PutDWord(w, 0, 23050);   // V1 230.50 V
  PutDWord(w, 2, 23100);
  // GetV(2) must give 4294967295 / 100 = 42949672.95, so V pairs are read unsigned and divided by
  // 100.
  PutDWord(w, 4, 0xFFFFFFFFu);  // V3 at the top of the unsigned range
  PutDWord(w, 6, 40000);   // U12
  PutDWord(w, 8, 40100);
  PutDWord(w, 10, 40200);
  PutDWord(w, 12, 5000);   // I1 0.5 A
  PutDWord(w, 14, 12345);
  PutDWord(w, 16, 1);
  PutDWord(w, 18, 4998);   // F 49.98 Hz
  // The cast stores the two's-complement pattern; GetP(0) must give -1500 back, so P pairs are
  // signed and not scaled.
  PutDWord(w, 20, static_cast<uint32_t>(-1500));  // P1
  PutDWord(w, 22, 1600);
  PutDWord(w, 24, 1700);
  PutDWord(w, 26, static_cast<uint32_t>(-2000000));  // Pt
  PutDWord(w, 28, static_cast<uint32_t>(-300));  // Q1
  PutDWord(w, 34, 900);    // Qt
  // Read as signed this would be negative; GetS(0) must give 2147483648, so S pairs are unsigned.
  PutDWord(w, 36, 0x80000000u);  // S1, unsigned
  PutDWord(w, 42, 7000);   // St
  // Power-factor pairs are not one 32-bit value: the even word is a signed value over 10000 (-9000
  // gives -0.9) and the odd word is the quadrant.
  w[44] = static_cast<uint16_t>(-9000);  // FP1 -0.9
  w[45] = 1;
  w[50] = 10000;  // FPt 1.0
  w[51] = 0;
  w[52] = 8660;   // cos phi 1
  w[53] = 0;
  // 0xFFFF read as a signed word is -1, so GetCosPhi(3) gives -0.0001 with quadrant 1.
  w[58] = static_cast<uint16_t>(-1);  // cos phi t
  w[59] = 1;
  PutDWord(w, 60, static_cast<uint32_t>(-12345));  // tan phi -1.2345
  // Angles in radians are divided by 10000: 20944 gives 2.0944.
  PutDWord(w, 62, 20944);  // angle V1/V2 2.0944 rad
  PutDWord(w, 72, 41888);  // angle U31/U12
  PutDWord(w, 74, 5236);   // phi 1
  PutDWord(w, 80, 62831);  // phi t
  // Angles in degrees are divided by 100: 12000 gives 120.00 and 11999 gives 119.99.
  PutDWord(w, 82, 12000);  // 120.00 deg
  PutDWord(w, 86, static_cast<uint32_t>(-12000));
  PutDWord(w, 88, 11999);
  PutDWord(w, 94, static_cast<uint32_t>(-3000));  // phi 1 -30.00 deg
  // Phase angles in degrees start at pair 94, so index 3 (the total) is at 94 + 2 × 3 = 100; the
  // value 1 gives 0.01.
  PutDWord(w, 100, 1);
  // Signed currents are divided by 10000, like I: -5000 gives -0.5, and 7 at word 106 gives 0.0007
  // for index 2.
  PutDWord(w, 102, static_cast<uint32_t>(-5000));  // I1 signed -0.5 A
  PutDWord(w, 106, 7);
  return w;
}

TEST(MesureRegisterMap, GettersScaleAndSign) {
  test::DeviceFakeLink link;
  // Read must fetch the whole block in one request: 108 registers from 0x0500.
  link.SetBlock(0x0500, MesureWords());
  TMesureRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0x0500);
  EXPECT_EQ(link.Requests[0].Count, 108);
  EXPECT_TRUE(map.Valid);

  struct Case {
    const char* name;
    double got;
    double want;
  } cases[] = {
      {"V1", map.GetV(0), 230.50},
      {"V2", map.GetV(1), 231.00},
      {"V3", map.GetV(2), 42949672.95},
      {"U12", map.GetU(0), 400.00},
      {"U31", map.GetU(2), 402.00},
      {"I1", map.GetI(0), 0.5},
      {"I2", map.GetI(1), 1.2345},
      {"I3", map.GetI(2), 0.0001},
      {"F", map.GetF(), 49.98},
      {"P1", map.GetP(0), -1500},
      {"P3", map.GetP(2), 1700},
      {"Pt", map.GetP(3), -2000000},
      {"Q1", map.GetQ(0), -300},
      {"Qt", map.GetQ(3), 900},
      {"S1", map.GetS(0), 2147483648.0},
      {"St", map.GetS(3), 7000},
      {"tan phi", map.GetTanPhi(), -1.2345},
      {"angle V1/V2 rad", map.GetAngleVRad(0), 2.0944},
      {"angle U31/U12 rad", map.GetAngleURad(2), 4.1888},
      {"phi 1 rad", map.GetPhiRad(0), 0.5236},
      {"phi t rad", map.GetPhiRad(3), 6.2831},
      {"angle V1/V2 deg", map.GetAngleVDeg(0), 120.0},
      {"angle V3/V1 deg", map.GetAngleVDeg(2), -120.0},
      {"angle U12/U23 deg", map.GetAngleUDeg(0), 119.99},
      {"phi 1 deg", map.GetPhiDeg(0), -30.0},
      {"phi t deg", map.GetPhiDeg(3), 0.01},
      {"I1 signed", map.GetISigned(0), -0.5},
      {"I3 signed", map.GetISigned(2), 0.0007},
  };
  // EXPECT_DOUBLE_EQ allows a few ULPs, so a scaled value such as 4998 / 100 only has to come
  // close to the literal 49.98.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.name;

  EXPECT_DOUBLE_EQ(map.GetFP(0).Value, -0.9);
  EXPECT_EQ(map.GetFP(0).Quadrant, 1);
  EXPECT_DOUBLE_EQ(map.GetFP(3).Value, 1.0);
  // A quadrant word of 0 is returned as 0, not defaulted.
  EXPECT_EQ(map.GetFP(3).Quadrant, 0);
  EXPECT_DOUBLE_EQ(map.GetCosPhi(0).Value, 0.866);
  EXPECT_DOUBLE_EQ(map.GetCosPhi(3).Value, -0.0001);
  EXPECT_EQ(map.GetCosPhi(3).Quadrant, 1);
}

TEST(MesureRegisterMap, BadIndexRaises) {
  TMesureRegisterMap map;
  // Each call is wrapped so that one loop can catch it. Index 3 is out of range for the
  // three-phase getters and 4 for those with a total at index 3. The map is never read, so the
  // index check must not depend on data.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"GetV(3)", [&] { map.GetV(3); }},         {"GetV(-1)", [&] { map.GetV(-1); }},
      {"GetU(3)", [&] { map.GetU(3); }},         {"GetI(3)", [&] { map.GetI(3); }},
      {"GetP(4)", [&] { map.GetP(4); }},         {"GetQ(4)", [&] { map.GetQ(4); }},
      {"GetS(4)", [&] { map.GetS(4); }},         {"GetFP(4)", [&] { map.GetFP(4); }},
      {"GetCosPhi(-1)", [&] { map.GetCosPhi(-1); }}, {"GetAngleVRad(3)", [&] { map.GetAngleVRad(3); }},
      {"GetAngleURad(3)", [&] { map.GetAngleURad(3); }}, {"GetPhiRad(4)", [&] { map.GetPhiRad(4); }},
      {"GetAngleVDeg(3)", [&] { map.GetAngleVDeg(3); }}, {"GetAngleUDeg(3)", [&] { map.GetAngleUDeg(3); }},
      {"GetPhiDeg(4)", [&] { map.GetPhiDeg(4); }}, {"GetISigned(3)", [&] { map.GetISigned(3); }},
  };
  for (const auto& [name, call] : calls) {
    try {
      call();
      // Reached only when the call returned without throwing.
      ADD_FAILURE() << name << " returned";
    } catch (const EArrayError& e) {
      EXPECT_STREQ(e.what(), "Bad Index") << name;
    }
  }
  // The highest valid index of each kind must not throw.
  EXPECT_NO_THROW(map.GetP(3));
  EXPECT_NO_THROW(map.GetPhiDeg(3));
  EXPECT_NO_THROW(map.GetISigned(2));
}

TEST(MesureRegisterMap, FailedReadGivesZeros) {
  test::DeviceFakeLink link;
  link.SetBlock(0x0500, MesureWords());
  TMesureRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  // The link now fails with code 12. Read must pass that code back and leave every getter at zero,
  // not at the values from the earlier read.
  link.Failures = {12};
  EXPECT_EQ(map.Read(link), 12);
  EXPECT_FALSE(map.Valid);
  EXPECT_EQ(map.GetV(0), 0.0);
  EXPECT_EQ(map.GetP(3), 0.0);
  EXPECT_EQ(map.GetFP(0).Value, 0.0);
  EXPECT_EQ(map.GetFP(0).Quadrant, 0);
  EXPECT_EQ(map.GetTanPhi(), 0.0);
}

TEST(MesureFloatRegisterMap, ReadsTheFourActivePowers) {
  test::DeviceFakeLink link;
  std::vector<uint16_t> w(8, 0);
  PutFloat(w, 0, -100.5f);
  PutFloat(w, 2, 200.25f);
  // A NaN bit pattern must come through GetP unchanged, not be replaced.
  PutDWord(w, 4, 0x7FC00000u);  // NaN: kept as it came
  PutFloat(w, 6, 1e9f);
  link.SetBlock(0x1514, w);
  TMesureFloatRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0x1514);
  EXPECT_EQ(link.Requests[0].Count, 8);
  EXPECT_DOUBLE_EQ(map.GetP(0), -100.5);
  EXPECT_DOUBLE_EQ(map.GetP(1), 200.25);
  EXPECT_TRUE(std::isnan(map.GetP(2)));
  EXPECT_DOUBLE_EQ(map.GetP(3), 1e9);
  // Only four powers exist, so index 4 throws like the scaled map.
  EXPECT_THROW(map.GetP(4), EArrayError);
  link.Failures = {12};
  EXPECT_EQ(map.Read(link), 12);
  // On failure the raw P array itself is zeroed, including the slot that held NaN.
  EXPECT_EQ(map.P[2], 0.0f);
}

// A 22-word status image. Word 0 is the flag, words 1 and 2 are bit sets, and channels take 4
// words each from word 4 (a flag word, then a float two words on). Word 20 is the phase-order
// fault and word 21 the presence bits.
std::vector<uint16_t> StatusWords() {
  std::vector<uint16_t> w(22, 0);
  w[0] = 3;
  // Only the low eight bits are kept, so bit 8 is dropped.
  w[1] = 0x0105;  // bits 0 and 2 (bit 8 is beyond the eight kept)
  w[2] = 0x0080;
  w[3] = 0xFFFF;  // not in the image
  // Channel 2 starts at word 8: its flag is here and its value at word 10.
  w[8] = 1;       // channel 2 forced
  PutFloat(w, 10, 12.0f);
  // Any non-zero flag word counts as forced, here 7.
  w[16] = 7;      // channel 4 forced
  PutFloat(w, 18, -3.5f);
  // Word 9 lies between channel 2's flag and value and must not change either one.
  w[9] = 0xFFFF;  // not in the image
  w[20] = 1;
  // 0x01C7 sets bits 0, 1, 2, 6, 7 and 8, so Presence is true at those indexes and false at 3 to
  // 5.
  w[21] = 0x01C7;  // V1 V2 V3, I1 I2 I3
  return w;
}

TEST(StatusRegisterMap, DecodesForcingAndPresence) {
  test::DeviceFakeLink link;
  link.SetBlock(0x0060, StatusWords());
  TStatusRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0x0060);
  EXPECT_EQ(link.Requests[0].Count, 22);
  EXPECT_TRUE(map.Valid);
  EXPECT_TRUE(map.StatusFlag);
  EXPECT_TRUE(map.StatusBitsA[0]);
  EXPECT_FALSE(map.StatusBitsA[1]);
  EXPECT_TRUE(map.StatusBitsA[2]);
  EXPECT_TRUE(map.StatusBitsB[7]);
  EXPECT_FALSE(map.Forced[0]);
  EXPECT_TRUE(map.Forced[1]);
  EXPECT_EQ(map.ForcedValue[1], 12.0f);
  EXPECT_FALSE(map.Forced[2]);
  EXPECT_TRUE(map.Forced[3]);
  EXPECT_EQ(map.ForcedValue[3], -3.5f);
  EXPECT_TRUE(map.PhaseOrderFault);
  const bool present[9] = {true, true, true, false, false, false, true, true, true};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(map.Presence[static_cast<size_t>(i)], present[i]) << i;
  // Read does not fill PresenceWord, although it sets Presence from word 21.
  EXPECT_EQ(map.PresenceWord, 0);  // only ReadPresence sets it
}

TEST(StatusRegisterMap, ReadPresenceChangesOnlyFaultAndPresence) {
  test::DeviceFakeLink link;
  link.SetBlock(0x0060, StatusWords());
  TStatusRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  // The status block is zeroed so any re-read of it by ReadPresence would clear Valid, StatusFlag
  // and the forcing, which the checks below rule out.
  link.SetBlock(0x0060, std::vector<uint16_t>(22, 0));
  // ReadPresence reads two words at 0x0074: the first gives PhaseOrderFault and the second gives
  // PresenceWord and Presence; 0x0038 sets bits 3, 4 and 5.
  link.SetBlock(0x0074, {0, 0x0038});  // U12 U23 U31
  ASSERT_EQ(map.ReadPresence(link), 0);
  EXPECT_EQ(link.Requests.back().First, 0x0074);
  EXPECT_EQ(link.Requests.back().Count, 2);
  EXPECT_FALSE(map.PhaseOrderFault);
  EXPECT_EQ(map.PresenceWord, 0x0038);
  const bool present[9] = {false, false, false, true, true, true, false, false, false};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(map.Presence[static_cast<size_t>(i)], present[i]) << i;
  EXPECT_TRUE(map.Valid);
  EXPECT_TRUE(map.StatusFlag);
  EXPECT_TRUE(map.Forced[1]);
  EXPECT_EQ(map.ForcedValue[1], 12.0f);

  // Unlike Read, a failed ReadPresence returns the code but keeps the previous presence data.
  link.Failures = {12};
  EXPECT_EQ(map.ReadPresence(link), 12);
  EXPECT_EQ(map.PresenceWord, 0x0038);
  EXPECT_TRUE(map.Presence[3]);
}

// A failed Read clears forcing, forced values, the fault and presence, not only Valid.
TEST(StatusRegisterMap, FailedReadClearsEverything) {
  test::DeviceFakeLink link;
  link.SetBlock(0x0060, StatusWords());
  TStatusRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  link.Failures = {12};
  EXPECT_EQ(map.Read(link), 12);
  EXPECT_FALSE(map.Valid);
  EXPECT_FALSE(map.Forced[1]);
  EXPECT_EQ(map.ForcedValue[1], 0.0f);
  EXPECT_FALSE(map.PhaseOrderFault);
  EXPECT_FALSE(map.Presence[0]);
}

TEST(VectorRegisterMap, NineAnglesInOrder) {
  test::DeviceFakeLink link;
  std::vector<uint16_t> w(18, 0);
  // Nine floats from -1.0 (i = 0) to 3.0 (i = 8) in steps of 0.5; they are exact in float, so
  // EXPECT_EQ can compare them.
  for (size_t i = 0; i < 9; ++i) PutFloat(w, 2 * i, 0.5f * static_cast<float>(i) - 1.0f);
  link.SetBlock(0x2000, w);
  TVectorRegisterMap map;
  ASSERT_EQ(map.Read(link), 0);
  EXPECT_EQ(link.Requests[0].First, 0x2000);
  EXPECT_EQ(link.Requests[0].Count, 18);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(map.Angle[i], 0.5f * static_cast<float>(i) - 1.0f) << i;
  link.Failures = {12};
  EXPECT_EQ(map.Read(link), 12);
  // A failed read sets every angle to zero.
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(map.Angle[i], 0.0f);
}

}  // namespace
}  // namespace ovr
