/*
 * Checks that the text table covers the catalogue. Every id that a list-filling function puts into
 * a list must load a non-empty text. The unit, prefix, quadrant, output-unit, response-time and
 * parity lookups must give the expected texts, and only a "none" id may give an empty one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/TypeAppareil.h"

namespace ovr {
namespace {

// Every item a catalogue puts into a list has a text, except the "none" ids that have none by design.
TEST(CatalogueTexts, EveryListedIdHasAText) {
  VectorItemList items;
  std::vector<int32_t> ids;
  // Each Fill call replaces what the list held, so collect has to run after every fill to keep its
  // ids.
  auto collect = [&] {
    for (int32_t id : items.Objects()) ids.push_back(id);
  };
  FillModelList(items);
  collect();
  FillNetworkTypeList(items, 1012, "");
  collect();
  // These two models fall in the two groups whose diagram lists differ. The six positions cover
  // every network type, so every diagram list is collected.
  for (ModelId model : {1001, 1007})
    for (int position = 0; position < 6; ++position) {
      FillDiagramList(items, model, position);
      collect();
    }
  // Every diagram id from 3001 to 3053 gets its own quantity list.
  for (DiagramId diagram = 3001; diagram <= 3053; ++diagram) {
    FillQuantityList(items, diagram, "");
    collect();
  }
  FillOutputRangeList(items);
  collect();
  FillTransferFunctionList(items);
  collect();
  FillBaudRateList(items);
  collect();
  FillParityList(items);
  collect();
  for (int32_t id : ids) {
    EXPECT_FALSE(LoadResString(id).empty()) << id;
  }
}

TEST(CatalogueTexts, UnitsPrefixesQuadrantsAndTimes) {
  for (QuantityId q = 3100; q <= 3153; ++q) {
    const QuantityUnitId unit = GetQuantityUnitId(q);
    // Exactly the quantities whose unit is kUnitNone may have an empty unit text.
    EXPECT_EQ(LoadResString(unit).empty(), unit == kUnitNone) << q;
  }
  EXPECT_EQ(LoadResString(GetQuantityUnitId(1000)), "");
  EXPECT_EQ(LoadResString(kOutputRangeNone), "");
  EXPECT_EQ(LoadResString(PrefixTextId(1)), "k");
  EXPECT_EQ(LoadResString(PrefixTextId(2)), "M");
  EXPECT_EQ(LoadResString(PrefixTextId(3)), "G");
  EXPECT_EQ(LoadResString(kTextInductive), "Ind.");
  EXPECT_EQ(LoadResString(kTextCapacitive), "Cap.");
  EXPECT_EQ(GetOutputUnitText(1104), "V");
  EXPECT_EQ(GetOutputUnitText(1099), "mA");
  for (FrequencyId f : {100, 101, 102})
    for (int index = 0; index < 5; ++index) EXPECT_FALSE(LoadResString(GetResponseTimeId(index, f)).empty());
  EXPECT_EQ(LoadResString(ParityCodeToId(2)), "Paire");
}

}  // namespace
}  // namespace ovr
