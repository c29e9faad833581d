#pragma once
// What the input diagnostics window shows for a wiring diagram: which inputs it expects, whether it shows the
// phase order and the direction of power, and when the presence word tells a correct wiring. Pure functions of
// the diagram and of what the device reports.
#include <array>
#include <cstdint>

#include "model/CatalogueIds.h"

namespace ovr {

// The display flags of a diagram; every one false for a diagram outside the table.
struct DiagInFlags {
  bool SinglePhase = false;
  bool ShowV = false;           // phase voltages V1..V3
  bool ShowU = false;           // line voltages U12..U31
  bool ShowI = false;           // currents I1..I3
  bool ShowDirection3 = false;  // direction of power on the three phases
  bool ShowPhaseOrder = false;
  bool ShowDirection1 = false;  // direction of power on phase 1 only
  bool NoDirection3 = false;    // no third phase in the direction group
  bool operator==(const DiagInFlags&) const = default;
};

DiagInFlags DiagInFlagsOf(DiagramId diagram);

// Bits of the presence word: V1, V2, V3, U12, U23, U31, I1, I2, I3 in bits 0..8 (1 = signal present).
constexpr uint16_t kPresenceV1 = 0x001;
constexpr uint16_t kPresenceU12 = 0x008;
constexpr uint16_t kPresenceI1 = 0x040;

// Whether the presence word tells a correct wiring for the diagram; never for a diagram outside 3001-3053.
bool WiringCorrect(DiagramId diagram, uint16_t presence);

// Which labels of the window show for a set of flags, and the names of the voltage rows.
struct DiagInLayout {
  std::array<bool, 3> voltageRow{};  // LV1..LV3
  std::array<bool, 3> currentRow{};  // LI1..LI3
  std::array<bool, 3> phaseRow{};    // LPhase1..3 with STPhase and GBPhase
  bool directionGroup = false;       // GBGR
  bool phaseOrder = false;           // LODP, GBODP, IODPFixe
  std::array<ResId, 3> voltageNames{};  // "V1".., "U12".. or 0 (empty)
};

DiagInLayout DiagInLayoutOf(const DiagInFlags& flags);

// Direction of power of a phase: "Récepteur" (#72) when it takes power, "Générateur" (#71) when it delivers it.
constexpr ResId kTextGenerator = 71;
constexpr ResId kTextReceiver = 72;

// The marks of one good poll.
struct DiagInMarks {
  std::array<bool, 3> voltageOk{}, voltageBad{};
  std::array<bool, 3> currentOk{}, currentBad{};
  bool phaseOrderOk = false, phaseOrderBad = false;
  bool wiringOk = false, wiringBad = false;
  // Per phase: whether the poll writes its direction (else its text and picture stay as they were, the phase is
  // not shown); its text, #71 "Générateur" when it delivers power, #72 "Récepteur" when it takes it, 0 (no
  // text) when its power is not a number; and whether its picture shows (it delivers power).
  std::array<bool, 3> directionShown{};
  std::array<ResId, 3> directionText{};
  std::array<bool, 3> generator{};
};

// presence: the presence word; phaseOrderFault: the device reports a wrong phase order; powers: the active
// powers of phases 1..3 (a value that is not a number tells no direction: no text and no picture).
DiagInMarks DiagInMarksOf(DiagramId diagram, uint16_t presence, bool phaseOrderFault,
                          const std::array<double, 3>& powers);

}  // namespace ovr
