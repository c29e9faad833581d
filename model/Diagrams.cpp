#include "model/Diagrams.h"

#include <array>

#include "model/DeviceModels.h"
#include "model/ResString.h"

namespace ovr {
namespace {

struct DiagramRow {
  DiagramId id;
  uint32_t code;
  NetworkTypeId network;
  InputKind inputs;
  bool fresnel;
  int8_t shortPosition;  // position in the MX01-MX05 list of its network type, -1 when not offered
  int8_t longPosition;   // position in the MX06-MX19 list of its network type, -1 when not offered
  bool rootThree;        // the square-root-of-three flag can be set
  int vtSecondaryMax;    // the largest VT secondary (or nominal voltage): 480 or 276
};

constexpr InputKind K0 = InputVtAndCurrent;
constexpr InputKind K1 = InputCurrentOnly;
constexpr InputKind K2 = InputDirectVoltage;
constexpr InputKind K3 = InputVtVoltage;
constexpr InputKind K4 = InputDirectAndCurrent;

constexpr std::array<DiagramRow, 53> kDiagrams{{
    {3001, 0x30303120, 2000, K1, false, 0, -1, false, 276},  // WD01
    {3002, 0x30303220, 2000, K1, false, -1, 0, false, 276},  // WD02
    {3003, 0x30303320, 2000, K2, false, 1, -1, false, 276},  // WD03
    {3004, 0x30303420, 2000, K3, false, 2, -1, false, 276},  // WD04
    {3005, 0x30303520, 2000, K2, false, -1, 1, false, 276},  // WD05
    {3006, 0x30303620, 2000, K3, false, -1, 2, false, 276},  // WD06
    {3007, 0x30303720, 2000, K4, true, 3, -1, false, 276},   // WD07
    {3008, 0x30303820, 2000, K0, true, 4, -1, false, 276},   // WD08
    {3009, 0x30303920, 2000, K4, true, -1, 3, false, 276},   // WD09
    {3010, 0x30313020, 2000, K0, true, -1, 4, false, 276},   // WD10
    {3011, 0x30313120, 2001, K2, false, -1, 0, false, 480},  // WD11
    {3012, 0x30313220, 2001, K3, false, -1, 1, false, 480},  // WD12
    {3013, 0x30313320, 2001, K1, false, 0, -1, false, 276},  // WD13
    {3014, 0x30313420, 2001, K1, false, -1, 2, false, 276},  // WD14
    {3015, 0x30313520, 2001, K4, false, -1, 3, false, 480},  // WD15
    {3016, 0x30313620, 2001, K0, false, -1, 4, false, 480},  // WD16
    {3017, 0x30313720, 2002, K2, false, 0, -1, true, 480},   // WD17
    {3018, 0x30313820, 2002, K3, false, 1, -1, true, 480},   // WD18
    {3019, 0x30313920, 2002, K2, false, -1, 0, true, 480},   // WD19
    {3020, 0x30323020, 2002, K3, false, -1, 1, true, 480},   // WD20
    {3021, 0x30323120, 2002, K1, false, 2, -1, false, 276},  // WD21
    {3022, 0x30323220, 2002, K1, false, -1, 2, false, 276},  // WD22
    {3023, 0x30323320, 2002, K4, true, 3, -1, true, 480},    // WD23
    {3024, 0x30323420, 2002, K0, true, 4, -1, true, 480},    // WD24
    {3025, 0x30323520, 2002, K4, true, -1, 3, true, 480},    // WD25
    {3026, 0x30323620, 2002, K0, true, -1, 4, true, 480},    // WD26
    {3027, 0x30323720, 2003, K2, true, -1, 0, false, 480},   // WD27
    {3028, 0x30323844, 2003, K3, true, -1, 1, false, 480},   // WD28
    {3029, 0x30323959, 2003, K3, true, -1, 2, true, 276},    // WD29
    {3030, 0x30333020, 2003, K1, true, -1, 3, false, 276},   // WD30
    {3031, 0x30333120, 2003, K1, true, -1, 4, false, 276},   // WD31
    {3032, 0x30333220, 2003, K1, true, -1, 5, false, 276},   // WD32
    {3033, 0x30333320, 2003, K4, true, -1, 6, false, 480},   // WD33
    {3034, 0x30333444, 2003, K0, true, -1, 7, false, 480},   // WD34
    {3035, 0x30333559, 2003, K0, true, -1, 8, true, 276},    // WD35
    {3036, 0x30333620, 2003, K4, true, -1, 9, false, 480},   // WD36
    {3037, 0x30333744, 2003, K0, true, -1, 10, false, 480},  // WD37
    {3038, 0x30333859, 2003, K0, true, -1, 11, true, 276},   // WD38
    {3039, 0x30333920, 2003, K4, true, -1, 12, false, 480},  // WD39
    {3040, 0x30343044, 2003, K0, true, -1, 13, false, 480},  // WD40
    {3041, 0x30343159, 2003, K0, true, -1, 14, true, 276},   // WD41
    {3042, 0x30343220, 2004, K1, true, -1, 0, false, 276},   // WD42
    {3043, 0x30343320, 2004, K2, true, -1, 1, true, 480},    // WD43
    {3044, 0x30343459, 2004, K3, true, -1, 2, true, 480},    // WD44
    {3045, 0x30343520, 2004, K4, true, -1, 3, true, 480},    // WD45
    {3046, 0x30343659, 2004, K0, true, -1, 4, true, 480},    // WD46
    {3047, 0x30343720, 2001, K3, false, 1, -1, false, 276},  // WD47
    {3048, 0x30343820, 2001, K0, false, 2, -1, false, 276},  // WD48
    {3049, 0x30343920, 2005, K1, false, -1, 0, false, 276},  // WD49
    {3050, 0x30353020, 2005, K2, false, -1, 1, false, 276},  // WD50
    {3051, 0x30353159, 2005, K3, false, -1, 2, false, 276},  // WD51
    {3052, 0x30353220, 2005, K4, true, -1, 3, false, 276},   // WD52
    {3053, 0x30353359, 2005, K0, true, -1, 4, false, 276},   // WD53
}};

const DiagramRow* FindDiagram(DiagramId diagram) {
  for (const auto& row : kDiagrams)
    if (row.id == diagram) return &row;
  return nullptr;
}

// Position of the diagram in its group's list, -1 when the group does not offer it.
int PositionInGroup(const DiagramRow& row, ModelGroup group) {
  switch (group) {
    case ModelGroup::Short: return row.shortPosition;
    case ModelGroup::Long: return row.longPosition;
    case ModelGroup::None: break;
  }
  return -1;
}

}  // namespace

void FillDiagramList(ItemList& items, ModelId model, int networkTypePosition) {
  items.Clear();
  const ModelGroup group = GetModelGroup(model);
  // A position outside 0-5 names no network type (and must not overflow the id arithmetic).
  const bool knownType = networkTypePosition >= 0 && networkTypePosition <= kNetworkTwoPhase - kNetworkMono;
  const NetworkTypeId network = knownType ? kNetworkMono + networkTypePosition : kIdUnknown;
  // The table keeps each diagram's list position; the list is built position by position.
  for (int position = 0;; ++position) {
    const DiagramRow* found = nullptr;
    for (const auto& row : kDiagrams)
      if (row.network == network && PositionInGroup(row, group) == position) found = &row;
    if (!found) break;
    AddResStringObject(items, found->id);
  }
  if (items.Count() == 0) AddResStringObject(items, kIdUnknown);
}

int GetDiagramListIndex(DiagramId diagram, ModelId model) {
  const DiagramRow* row = FindDiagram(diagram);
  if (!row) return 0;
  const int position = PositionInGroup(*row, GetModelGroup(model));
  return position < 0 ? 0 : position;
}

NetworkTypeId GetNetworkTypeOfDiagram(DiagramId diagram) {
  const DiagramRow* row = FindDiagram(diagram);
  return row ? row->network : kNetworkMono;
}

uint32_t DiagramIdToCode(DiagramId diagram) {
  const DiagramRow* row = FindDiagram(diagram);
  return row ? row->code : 0;
}

DiagramId DiagramCodeToId(uint32_t code) {
  for (const auto& row : kDiagrams)
    if (row.code == code) return row.id;
  return kIdUnknown;
}

InputKind GetDiagramInputKind(DiagramId diagram) {
  const DiagramRow* row = FindDiagram(diagram);
  return row ? row->inputs : InputVtAndCurrent;
}

bool IsDiagramFresnelAvailable(DiagramId diagram) {
  const DiagramRow* row = FindDiagram(diagram);
  return row && row->fresnel;
}

bool IsRootThreeDiagram(DiagramId diagram) {
  const DiagramRow* row = FindDiagram(diagram);
  return row && row->rootThree;
}

int VtSecondaryMax(DiagramId diagram) {
  const DiagramRow* row = FindDiagram(diagram);
  return row ? row->vtSecondaryMax : 276;
}

}  // namespace ovr
