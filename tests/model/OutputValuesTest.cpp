/*
 * Tests the catalogue lookups behind the output editor. These are the lists filled for output
 * ranges and transfer functions, the output unit of each range, and the two-way mapping between a
 * response-time index (0..4) and its id for each frequency.
 */
#include "model/OutputValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace ovr {
namespace {

TEST(OutputValues, ListsInCatalogueOrder) {
  VectorItemList items;
  // The stale entry checks that filling replaces the list's earlier content, and the second fill
  // shows the same for a list that is already filled.
  items.Add("stale", 1);
  FillOutputRangeList(items);
  EXPECT_EQ(items.Objects(), (std::vector<int32_t>{1100, 1101, 1102, 1103, 1104}));
  FillTransferFunctionList(items);
  EXPECT_EQ(items.Objects(), (std::vector<int32_t>{3300, 3301, 3302}));
}

TEST(OutputValues, OutputUnit) {
  EXPECT_EQ(GetOutputUnitId(1103), 16);
  EXPECT_EQ(GetOutputUnitId(1104), 16);
  // Every range other than 1103 and 1104, including 1000 and 0, reads unit 15.
  for (OutputRangeId r : {1099, 1100, 1101, 1102, 1000, 0}) EXPECT_EQ(GetOutputUnitId(r), 15) << r;
}

TEST(OutputValues, ResponseTimesPerFrequency) {
  const std::vector<std::pair<FrequencyId, std::vector<ResponseTimeId>>> columns{
      {100, {3403, 3405, 3409, 3411, 3413}},
      {101, {3402, 3404, 3408, 3410, 3412}},
      {102, {3400, 3401, 3402, 3404, 3407}},
  };
  // Each index maps to an id and back. An out-of-range index gives 1000, and an id absent from the
  // column gives index 0.
  for (const auto& [frequency, times] : columns) {
    for (int index = 0; index < 5; ++index) {
      EXPECT_EQ(GetResponseTimeId(index, frequency), times[static_cast<size_t>(index)]);
      EXPECT_EQ(GetResponseTimeIndex(times[static_cast<size_t>(index)], frequency), index);
    }
    EXPECT_EQ(GetResponseTimeId(-1, frequency), 1000);
    EXPECT_EQ(GetResponseTimeId(5, frequency), 1000);
    EXPECT_EQ(GetResponseTimeIndex(3406, frequency), 0);  // 120ms belongs to no frequency
    EXPECT_EQ(GetResponseTimeIndex(1000, frequency), 0);
  }
  EXPECT_EQ(GetResponseTimeId(2, 101), 3408);
  EXPECT_EQ(GetResponseTimeId(5, 100), 1000);
  // An unknown frequency (1000 or 103) gives id 0. The same id 3404 is index 3 at 102 but index 1
  // at 101.
  EXPECT_EQ(GetResponseTimeId(0, 1000), 0);
  EXPECT_EQ(GetResponseTimeId(0, 103), 0);
  EXPECT_EQ(GetResponseTimeIndex(3413, 101), 0);
  EXPECT_EQ(GetResponseTimeIndex(3404, 102), 3);
  EXPECT_EQ(GetResponseTimeIndex(3404, 101), 1);
  EXPECT_EQ(GetResponseTimeIndex(3404, 103), 0);
}

}  // namespace
}  // namespace ovr
