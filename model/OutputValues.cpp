/*
 * Catalogue lists are filled from consecutive id runs. Response times map between device indexes
 * 0-4 and ids through a per-frequency table. The 60 Hz and 400 Hz columns share ids 3402 and 3404,
 * so an id's index depends on the frequency.
 */
#include "model/OutputValues.h"

#include <array>

#include "model/ResString.h"

namespace ovr {
namespace {

constexpr int kResponseTimeIndexes = 5;

struct ResponseTimeColumn {
  FrequencyId frequency;
  std::array<ResponseTimeId, kResponseTimeIndexes> times;  // by device index
};

// 3406 "120ms" belongs to no frequency.
constexpr std::array<ResponseTimeColumn, 3> kResponseTimes{{
    {kFrequency50Hz, {3403, 3405, 3409, 3411, 3413}},   // 50, 100, 200, 500, 1000 ms
    {kFrequency60Hz, {3402, 3404, 3408, 3410, 3412}},   // 40, 80, 160, 400, 800 ms
    {kFrequency400Hz, {3400, 3401, 3402, 3404, 3407}},  // 20, 30, 40, 80, 140 ms
}};

// Returns null for any frequency without a column.
const ResponseTimeColumn* FindColumn(FrequencyId frequency) {
  for (const auto& column : kResponseTimes)
    if (column.frequency == frequency) return &column;
  return nullptr;
}

// Both ends are included, and the list is cleared first.
void AddIds(ItemList& items, ResId first, ResId last) {
  items.Clear();
  for (ResId id = first; id <= last; ++id) AddResStringObject(items, id);
}

}  // namespace

void FillOutputRangeList(ItemList& items) { AddIds(items, kOutputRange1mA, kOutputRange10V); }

void FillTransferFunctionList(ItemList& items) { AddIds(items, kTransferLinear, kTransferDoubleSlope); }

ResId GetOutputUnitId(OutputRangeId range) {
  return range == kOutputRange1V || range == kOutputRange10V ? kTextVolt : kTextMilliAmpere;
}

AnsiString GetOutputUnitText(OutputRangeId range) { return LoadResString(GetOutputUnitId(range)); }

ResponseTimeId GetResponseTimeId(int index, FrequencyId frequency) {
  const ResponseTimeColumn* column = FindColumn(frequency);
  // An unknown frequency returns 0 before the index is checked.
  if (!column) return 0;
  if (index < 0 || index >= kResponseTimeIndexes) return kIdUnknown;
  return column->times[static_cast<size_t>(index)];
}

int GetResponseTimeIndex(ResponseTimeId responseTime, FrequencyId frequency) {
  const ResponseTimeColumn* column = FindColumn(frequency);
  // A time not found also returns 0, the same as index 0. For example, 3402 gives 0 at 60 Hz but 2
  // at 400 Hz.
  if (!column) return 0;
  for (int index = 0; index < kResponseTimeIndexes; ++index)
    if (column->times[static_cast<size_t>(index)] == responseTime) return index;
  return 0;
}

}  // namespace ovr
