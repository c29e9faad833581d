// Fuzz target of the register images the live views read while the transducer runs: the measurement block
// (0x0500, 108 words), the float active powers (0x1514, 8 words), the status block (0x0060, 22 words, its
// presence part re-read from 0x0074) and the phase-angle vectors (0x2000, 18 words), read through a link that
// answers from the input. Input, high byte first: the four blocks, the two words of the presence re-read, then
// [which reads fail: bits 0-4 in the order above, bit 7 French number formats] [the failure's result code]
// [an index, 4 bytes]. Checks:
// - each read asks for its block once; on success the image holds the words as tabled (32-bit values high word
//   first, signed where tabled, floats bit for bit, NaN included) and is valid; a failed read gives its code
//   back and leaves the image in its reset state whatever it held before;
// - every getter gives the raw value times its scale, FP and cos phi their value word x 0.0001 and the quadrant
//   word as read; an index outside a getter's range raises "Bad Index";
// - the presence re-read changes the phase-order fault, the presence word and the nine presence flags only,
//   and nothing when it fails;
// - what the views make of the images (the values of every quantity, the instantaneous values' texts, a log
//   row, the input diagnosis of the powers, the phasor texts and the drawing of the vectors) takes any value
//   without undefined behaviour; a phasor angle text is empty exactly for an angle that is not finite.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "comm/MeasureRegisterMaps.h"
#include "comm/ResultCode.h"
#include "model/CatalogueIds.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "tests/comm/DeviceFakeLink.h"
#include "tests/common/TestEnv.h"
#include "views/InputDiagnosis.h"
#include "views/InstValues.h"
#include "views/MeasureLog.h"
#include "views/PhasorDiagram.h"
#include "views/PhasorPainter.h"
#include "views/QuantityValues.h"

namespace {

using ovr::fuzz::Check;
using Words = std::vector<uint16_t>;

constexpr size_t kMesure = ovr::TMesureRegisterMap::WordCount;
constexpr size_t kFloat = ovr::TMesureFloatRegisterMap::WordCount;
constexpr size_t kStatus = ovr::TStatusRegisterMap::WordCount;
constexpr size_t kVector = ovr::TVectorRegisterMap::WordCount;
constexpr size_t kPresence = ovr::TStatusRegisterMap::PresenceWordCount;
constexpr size_t kWords = kMesure + kFloat + kStatus + kVector + kPresence;

uint32_t Dword(const Words& w, size_t i) { return (uint32_t{w[i]} << 16) | w[i + 1]; }
int32_t Signed(const Words& w, size_t i) { return static_cast<int32_t>(Dword(w, i)); }
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// A getter's value against the raw value times the scale.
bool Scaled(double got, double raw, double scale) {
  const double want = raw * scale;
  return std::fabs(got - want) <= std::fabs(want) * 1e-15;
}

// Whether a getter raises the array error "Bad Index" for an index.
template <class Get>
bool BadIndex(Get get, int index) {
  try {
    get(index);
  } catch (const ovr::EArrayError& e) {
    return std::string(e.what()) == "Bad Index";
  }
  return false;
}

template <class Get>
void CheckIndexes(Get get, int count, int index) {
  Check(BadIndex(get, -1) && BadIndex(get, count));
  if (index < 0 || index >= count) Check(BadIndex(get, index));
}

// Integer blocks read at indexes 0..n-1 of getters with a scale.
template <class Get>
void CheckDwords(Get get, const Words& w, size_t first, int count, double scale, bool isSigned, int index) {
  for (int i = 0; i < count; ++i) {
    const size_t at = first + 2 * static_cast<size_t>(i);
    const double raw = isSigned ? double(Signed(w, at)) : double(Dword(w, at));
    Check(Scaled(get(i), raw, scale));
  }
  CheckIndexes(get, count, index);
}

void CheckMesure(const ovr::TMesureRegisterMap& m, const Words& w, int index) {
  CheckDwords([&](int i) { return m.GetV(i); }, w, 0, 3, 0.01, false, index);
  CheckDwords([&](int i) { return m.GetU(i); }, w, 6, 3, 0.01, false, index);
  CheckDwords([&](int i) { return m.GetI(i); }, w, 12, 3, 0.0001, false, index);
  Check(Scaled(m.GetF(), Dword(w, 18), 0.01));
  CheckDwords([&](int i) { return m.GetP(i); }, w, 20, 4, 1, true, index);
  CheckDwords([&](int i) { return m.GetQ(i); }, w, 28, 4, 1, true, index);
  CheckDwords([&](int i) { return m.GetS(i); }, w, 36, 4, 1, false, index);
  for (int i = 0; i < 4; ++i) {
    const size_t at = 2 * static_cast<size_t>(i);
    const ovr::TValeurQuadrant fp = m.GetFP(i), cos = m.GetCosPhi(i);
    Check(Scaled(fp.Value, static_cast<int16_t>(w[44 + at]), 0.0001) && fp.Quadrant == w[45 + at]);
    Check(Scaled(cos.Value, static_cast<int16_t>(w[52 + at]), 0.0001) && cos.Quadrant == w[53 + at]);
  }
  CheckIndexes([&](int i) { return m.GetFP(i); }, 4, index);
  CheckIndexes([&](int i) { return m.GetCosPhi(i); }, 4, index);
  Check(Scaled(m.GetTanPhi(), Signed(w, 60), 0.0001));
  CheckDwords([&](int i) { return m.GetAngleVRad(i); }, w, 62, 3, 0.0001, false, index);
  CheckDwords([&](int i) { return m.GetAngleURad(i); }, w, 68, 3, 0.0001, false, index);
  CheckDwords([&](int i) { return m.GetPhiRad(i); }, w, 74, 4, 0.0001, false, index);
  CheckDwords([&](int i) { return m.GetAngleVDeg(i); }, w, 82, 3, 0.01, true, index);
  CheckDwords([&](int i) { return m.GetAngleUDeg(i); }, w, 88, 3, 0.01, true, index);
  CheckDwords([&](int i) { return m.GetPhiDeg(i); }, w, 94, 4, 0.01, true, index);
  CheckDwords([&](int i) { return m.GetISigned(i); }, w, 102, 3, 0.0001, true, index);
}

bool IsReset(const ovr::TMesureRegisterMap& m) {
  const ovr::TMesureRegisterMap r;
  return !m.Valid && m.V == r.V && m.U == r.U && m.I == r.I && m.F == r.F && m.P == r.P && m.Q == r.Q &&
         m.S == r.S && m.FPValue == r.FPValue && m.FPQuadrant == r.FPQuadrant && m.CosPhiValue == r.CosPhiValue &&
         m.CosPhiQuadrant == r.CosPhiQuadrant && m.TanPhi == r.TanPhi && m.AngleVRad == r.AngleVRad &&
         m.AngleURad == r.AngleURad && m.PhiRad == r.PhiRad && m.AngleVDeg == r.AngleVDeg &&
         m.AngleUDeg == r.AngleUDeg && m.PhiDeg == r.PhiDeg && m.ISigned == r.ISigned;
}

template <size_t N>
bool FloatsAre(const std::array<float, N>& values, const Words& w) {
  for (size_t i = 0; i < N; ++i)
    if (Bits(values[i]) != Dword(w, 2 * i)) return false;
  return true;
}

template <size_t N>
bool AllZero(const std::array<float, N>& values) {
  for (float v : values)
    if (Bits(v) != 0) return false;
  return true;
}

bool SameStatus(const ovr::TStatusRegisterMap& a, const ovr::TStatusRegisterMap& b) {
  std::array<uint32_t, 4> fa{}, fb{};
  for (size_t i = 0; i < 4; ++i) {
    fa[i] = Bits(a.ForcedValue[i]);
    fb[i] = Bits(b.ForcedValue[i]);
  }
  return a.Valid == b.Valid && a.StatusFlag == b.StatusFlag && a.StatusBitsA == b.StatusBitsA &&
         a.StatusBitsB == b.StatusBitsB && a.Forced == b.Forced && fa == fb &&
         a.PhaseOrderFault == b.PhaseOrderFault && a.Presence == b.Presence && a.PresenceWord == b.PresenceWord;
}

void CheckStatus(const ovr::TStatusRegisterMap& s, const Words& w) {
  Check(s.StatusFlag == (w[0] != 0));
  for (size_t b = 0; b < 8; ++b) {
    Check(s.StatusBitsA[b] == (((w[1] >> b) & 1) != 0));
    Check(s.StatusBitsB[b] == (((w[2] >> b) & 1) != 0));
  }
  for (size_t c = 0; c < 4; ++c) {
    Check(s.Forced[c] == (w[4 + 4 * c] != 0));
    Check(Bits(s.ForcedValue[c]) == Dword(w, 6 + 4 * c));
  }
  Check(s.PhaseOrderFault == (w[20] != 0));
  for (size_t b = 0; b < 9; ++b) Check(s.Presence[b] == (((w[21] >> b) & 1) != 0));
}

// What the views make of the images.
void UseInViews(const ovr::TMesureRegisterMap& m, const ovr::TMesureFloatRegisterMap& f,
                const ovr::TStatusRegisterMap& s, const ovr::TVectorRegisterMap& v) {
  std::vector<ovr::LoggedQuantity> logged;
  for (ovr::QuantityId id = ovr::kQuantityFirst; id <= ovr::kQuantityLast; ++id) {
    const ovr::MeasuredValue value = ovr::GetMeasuredValue(m, id);
    Check(value.Known && std::isfinite(value.Value));
    for (bool high : {false, true}) ovr::InstCellTextsOf(m, id, high);
    logged.push_back({id, "q"});
  }
  const ovr::AnsiString row = ovr::LogRow(ovr::TTextSeparator(1), "d", logged, m);
  Check(!row.empty() && row.back() == '\n');

  const std::array<double, 3> powers = {f.P[0], f.P[1], f.P[2]};
  for (ovr::DiagramId diagram = ovr::kDiagramFirst; diagram <= ovr::kDiagramLast; ++diagram) {
    const ovr::DiagInMarks marks = ovr::DiagInMarksOf(diagram, s.PresenceWord, s.PhaseOrderFault, powers);
    for (size_t n = 0; n < 3; ++n)
      if (marks.directionShown[n]) Check((marks.directionText[n] == 0) == std::isnan(powers[n]));
  }

  std::array<double, 9> angle{};
  for (size_t i = 0; i < 9; ++i) angle[i] = v.Angle[i];
  for (size_t i = 0; i < 9; ++i) {
    const double deg = ovr::RadToDeg360(angle[i]);
    Check(std::isfinite(angle[i]) ? deg >= 0 && deg <= 360 : std::isnan(deg));
    const double difference = angle[(i + 1) % 9] - angle[i];
    Check(ovr::PhasorAngleText(difference).empty() == !std::isfinite(difference));
    ovr::PhasorValueText(ovr::kQuantityFirst + static_cast<ovr::QuantityId>(i), m.GetV(static_cast<int>(i % 3)));
  }
  for (int pair = 0; pair < 4; ++pair) {
    const ovr::TValeurQuadrant c = m.GetCosPhi(pair);
    ovr::CosPhiText(pair, c.Value, c.Quadrant);
  }
  // The phasor window's groups: V, U and I, each turned by the phase-1 angle of any group.
  QImage image(120, 120, QImage::Format_RGB32);
  QPainter painter(&image);
  const ovr::PhasorGeometry g = ovr::PhasorGeometryOf(image.height());
  const std::array<ovr::PhasorVectorName, 3> names = {{{"1", Qt::red}, {"2", Qt::green}, {"3", Qt::blue}}};
  std::array<std::array<double, 3>, 3> magnitudes{};
  for (int i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    magnitudes[0][k] = m.GetV(i);
    magnitudes[1][k] = m.GetU(i);
    magnitudes[2][k] = m.GetI(i);
  }
  for (size_t group = 0; group < 3; ++group) {
    const std::array<double, 3> angles = {angle[3 * group], angle[3 * group + 1], angle[3 * group + 2]};
    for (size_t reference = 0; reference < 3; ++reference)
      ovr::DrawPhasorGroup(painter, g, magnitudes[group], angles, angle[3 * reference], 3, names);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ovr::test::PrepareTestEnvironment();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  new QApplication(*argc, *argv);  // kept to the end: Qt's objects must not be destroyed at exit
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto at = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
  Words all(kWords);
  for (size_t i = 0; i < kWords; ++i) all[i] = static_cast<uint16_t>((at(2 * i) << 8) | at(2 * i + 1));
  const uint8_t failing = at(2 * kWords);
  ovr::SetFormatSettings((failing >> 7) & 1 ? ovr::FormatSettings::French() : ovr::FormatSettings::English());
  const ovr::TResultCode failure = 1 + at(2 * kWords + 1) % ovr::rc::Last;
  const int index = static_cast<int>((uint32_t{at(2 * kWords + 2)} << 24) | (uint32_t{at(2 * kWords + 3)} << 16) |
                                     (uint32_t{at(2 * kWords + 4)} << 8) | at(2 * kWords + 5));
  auto block = [&](size_t from, size_t n) {
    return Words(all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(from + n));
  };
  const Words mesure = block(0, kMesure), floats = block(kMesure, kFloat), status = block(kMesure + kFloat, kStatus),
              vectors = block(kMesure + kFloat + kStatus, kVector),
              presence = block(kMesure + kFloat + kStatus + kVector, kPresence);

  ovr::test::DeviceFakeLink link;
  link.SetBlock(ovr::TMesureRegisterMap::Register, mesure);
  link.SetBlock(ovr::TMesureFloatRegisterMap::Register, floats);
  link.SetBlock(ovr::TStatusRegisterMap::Register, status);
  link.SetBlock(ovr::TVectorRegisterMap::Register, vectors);

  // Images that hold something before the read: what a failed read must not leave behind.
  Words junk(kMesure);
  for (size_t i = 0; i < kMesure; ++i) junk[i] = static_cast<uint16_t>(~all[i] | 1);
  ovr::TMesureRegisterMap m;
  ovr::TMesureFloatRegisterMap f;
  ovr::TStatusRegisterMap s;
  ovr::TVectorRegisterMap v;
  m.Decode(junk.data());
  f.Decode(junk.data());
  s.Decode(junk.data());
  s.DecodePresence(junk.data());
  v.Decode(junk.data());
  m.Valid = f.Valid = s.Valid = v.Valid = true;

  // One read of one block: its request, its result.
  auto read = [&](auto& image, int bit, uint16_t first, uint16_t count) {
    const bool fail = (failing >> bit) & 1;
    if (fail) link.Failures = {failure};
    const size_t before = link.Requests.size();
    const ovr::TResultCode r = image.Read(link);
    Check(link.Requests.size() == before + 1 && !link.Requests.back().Write &&
          link.Requests.back().First == first && link.Requests.back().Count == count);
    Check(r == (fail ? failure : ovr::rc::Ok));
    return r == ovr::rc::Ok;
  };
  if (read(m, 0, ovr::TMesureRegisterMap::Register, kMesure)) {
    Check(m.Valid);
    CheckMesure(m, mesure, index);
  } else {
    Check(IsReset(m));
  }
  if (read(f, 1, ovr::TMesureFloatRegisterMap::Register, kFloat)) {
    Check(FloatsAre(f.P, floats));
    for (int i = 0; i < 4; ++i) {
      const double p = f.GetP(i);
      Check(std::isnan(p) ? std::isnan(f.P[static_cast<size_t>(i)]) : p == f.P[static_cast<size_t>(i)]);
    }
    CheckIndexes([&](int i) { return f.GetP(i); }, 4, index);
  } else {
    Check(AllZero(f.P) && !f.Valid);
  }
  if (read(s, 2, ovr::TStatusRegisterMap::Register, kStatus)) {
    Check(s.Valid);
    CheckStatus(s, status);
    Check(s.PresenceWord == 0);  // the whole presence word comes from the re-read only
  } else {
    Check(SameStatus(s, ovr::TStatusRegisterMap()));
  }
  if (read(v, 3, ovr::TVectorRegisterMap::Register, kVector)) {
    Check(FloatsAre(v.Angle, vectors));
  } else {
    Check(AllZero(v.Angle) && !v.Valid);
  }

  // The presence re-read: words 20 and 21 of the status block, now holding the input's two last words.
  link.SetBlock(ovr::TStatusRegisterMap::PresenceRegister, presence);
  const ovr::TStatusRegisterMap before = s;
  const bool fail = (failing >> 4) & 1;
  if (fail) link.Failures = {failure};
  const ovr::TResultCode r = s.ReadPresence(link);
  Check(link.Requests.back().First == ovr::TStatusRegisterMap::PresenceRegister &&
        link.Requests.back().Count == kPresence);
  if (fail) {
    Check(r == failure && SameStatus(s, before));
  } else {
    Check(r == ovr::rc::Ok);
    ovr::TStatusRegisterMap expected = before;
    expected.PhaseOrderFault = presence[0] != 0;
    expected.PresenceWord = presence[1];
    for (size_t b = 0; b < 9; ++b) expected.Presence[b] = ((presence[1] >> b) & 1) != 0;
    Check(SameStatus(s, expected));
  }

  UseInViews(m, f, s, v);
  return 0;
}
