/*
 * Keeps one table row per model and answers every lookup by scanning that table from the start.
 * Lookups by model id go through FindModel and turn a miss into a neutral value: no card, zero
 * outputs or no group. The two list fillers clear the list first and then add one resource-string
 * item per id. The network-type list's last id depends on the model's group and on IsFirmware112.
 */
#include "model/DeviceModels.h"

#include <array>

#include "model/ResString.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

// One catalogue entry; id and code are each unique across the table, so either one finds a single
// row.
struct ModelRow {
  ModelId id;
  uint16_t code;  // device model code
  CommCardKind card;
  int outputs;
  ModelGroup group;  // short: network types 2000-2002 and the short diagram lists
};

constexpr ModelGroup S = ModelGroup::Short;
constexpr ModelGroup L = ModelGroup::Long;

constexpr std::array<ModelRow, 19> kModels{{
    {1001, 21001, CardKindNone, 1, S},      // MX01
    {1002, 21002, CardKindRS485, 0, S},     // MX02
    {1003, 21003, CardKindRS485, 1, S},     // MX03
    {1004, 21004, CardKindEthernet, 0, S},  // MX04
    {1005, 21005, CardKindEthernet, 1, S},  // MX05
    {1006, 21006, CardKindNone, 1, L},      // MX06
    {1007, 21007, CardKindNone, 2, L},      // MX07
    {1008, 21008, CardKindNone, 3, L},      // MX08
    {1009, 21009, CardKindNone, 4, L},      // MX09
    {1010, 21010, CardKindRS485, 0, L},     // MX10
    {1011, 21011, CardKindRS485, 1, L},     // MX11
    {1012, 21012, CardKindRS485, 2, L},     // MX12
    {1013, 21013, CardKindRS485, 3, L},     // MX13
    {1014, 21014, CardKindRS485, 4, L},     // MX14
    {1015, 21015, CardKindEthernet, 0, L},  // MX15
    {1016, 21016, CardKindEthernet, 1, L},  // MX16
    {1017, 21017, CardKindEthernet, 2, L},  // MX17
    {1018, 21018, CardKindEthernet, 3, L},  // MX18
    {1019, 21019, CardKindEthernet, 4, L},  // MX19
}};

// Returns null for 1000 and for any id outside the table, and each caller maps that to its own
// default.
const ModelRow* FindModel(ModelId model) {
  for (const auto& row : kModels)
    if (row.id == model) return &row;
  return nullptr;
}

}  // namespace

void FillModelList(ItemList& items) {
  items.Clear();
  AddResStringObject(items, kIdUnknown);
  // Items follow table order, so the list index of a model is its table position plus one, because
  // 1000 comes first.
  for (const auto& row : kModels) AddResStringObject(items, row.id);
}

// The first row whose code matches wins, and any code not in the table gives 1000.
ModelId ModelCodeToId(uint16_t code) {
  for (const auto& row : kModels)
    if (row.code == code) return row.id;
  return kIdUnknown;
}

CommCardKind GetModelCommCard(ModelId model) {
  const ModelRow* row = FindModel(model);
  return row ? row->card : CardKindNone;
}

int GetModelOutputCount(ModelId model) {
  const ModelRow* row = FindModel(model);
  return row ? row->outputs : 0;
}

ModelGroup GetModelGroup(ModelId model) {
  const ModelRow* row = FindModel(model);
  return row ? row->group : ModelGroup::None;
}

void FillNetworkTypeList(ItemList& items, ModelId model, const AnsiString& firmware) {
  items.Clear();
  // The default covers the long group with older firmware, and also any model in no group, since
  // only Short is tested.
  NetworkTypeId last = kNetworkUnbalanced4Wire;
  if (GetModelGroup(model) == ModelGroup::Short)
    last = kNetworkBalanced4Wire;
  else if (IsFirmware112(firmware))
    last = kNetworkTwoPhase;
  // Relies on the network-type ids being consecutive; for example, MX06 with "1.11" gets 2000
  // through 2004.
  for (NetworkTypeId id = kNetworkMono; id <= last; ++id) AddResStringObject(items, id);
}

bool IsFirmware112(const AnsiString& firmware) {
  // Checked before parsing, so the empty text counts as the newest firmware.
  if (firmware.empty()) return true;
  const auto dot = firmware.find('.');
  const AnsiString majorText = firmware.substr(0, dot);
  // Without a dot the whole text is the major part and the minor text is empty.
  const AnsiString minorText = dot == AnsiString::npos ? AnsiString() : firmware.substr(dot + 1);
  int32_t major = 0;
  int32_t minor = 0;
  if (!TryStrToInt(majorText, major) || !TryStrToInt(minorText, minor)) return false;
  // Rounded to single precision before the comparison: 1.12f lies just above 1.12, so "1.12" passes.
  const float version = static_cast<float>(major + minor * 0.01);
  // For example, "1.2" gives 1.02 and fails, while "2.0" gives 2.0 and passes.
  return static_cast<double>(version) >= 1.12;
}

}  // namespace ovr
