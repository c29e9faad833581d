/*
 * Tests the device model catalogue. The model list holds the unknown id 1000, then models 1001 to
 * 1019. Device codes map to those ids, and each model has a comm card kind and an output count.
 * The network-type list depends on the model and the firmware, and IsFirmware112 decides whether a
 * firmware text counts as 1.12 or later.
 */
#include "model/DeviceModels.h"

#include <gtest/gtest.h>

#include <vector>

namespace ovr {
namespace {

// Turns a braced list into a vector so that several cases can share one expected list.
std::vector<int32_t> Ids(std::initializer_list<int32_t> ids) { return ids; }

TEST(DeviceModels, ModelListHoldsUnknownThenTheNineteenModels) {
  VectorItemList items;
  items.Add("stale", 5);
  FillModelList(items);
  std::vector<int32_t> expected{1000};
  for (int id = 1001; id <= 1019; ++id) expected.push_back(id);
  EXPECT_EQ(items.Objects(), expected);
}

TEST(DeviceModels, ModelCodeMapsToItsRowAndNothingElse) {
  // A device code is the model id plus 20000, so 21013 gives 1013. Any code outside 21001 to 21019
  // gives 1000.
  for (int code = 21001; code <= 21019; ++code) EXPECT_EQ(ModelCodeToId(static_cast<uint16_t>(code)), code - 20000);
  EXPECT_EQ(ModelCodeToId(21013), 1013);
  EXPECT_EQ(ModelCodeToId(0), 1000);
  EXPECT_EQ(ModelCodeToId(21000), 1000);
  EXPECT_EQ(ModelCodeToId(21020), 1000);
  EXPECT_EQ(ModelCodeToId(0xFFFF), 1000);
}

TEST(DeviceModels, CardAndOutputsPerModel) {
  struct Row {
    ModelId model;
    CommCardKind card;
    int outputs;
  };
  // From 1006 on, models come in runs with one card kind and output counts rising: 1006-1009 have
  // no card and 1 to 4 outputs, 1010-1014 have RS485 and 0 to 4, and 1015-1019 have Ethernet and 0
  // to 4. Ids outside 1001-1019 have no card and no output.
  const Row rows[] = {
      {1001, CardKindNone, 1},  {1002, CardKindRS485, 0},    {1003, CardKindRS485, 1},    {1004, CardKindEthernet, 0},
      {1005, CardKindEthernet, 1}, {1006, CardKindNone, 1}, {1007, CardKindNone, 2},     {1008, CardKindNone, 3},
      {1009, CardKindNone, 4},  {1010, CardKindRS485, 0},    {1011, CardKindRS485, 1},    {1012, CardKindRS485, 2},
      {1013, CardKindRS485, 3}, {1014, CardKindRS485, 4},    {1015, CardKindEthernet, 0}, {1016, CardKindEthernet, 1},
      {1017, CardKindEthernet, 2}, {1018, CardKindEthernet, 3}, {1019, CardKindEthernet, 4},
      {1000, CardKindNone, 0},  {0, CardKindNone, 0},        {1020, CardKindNone, 0},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(GetModelCommCard(r.model), r.card) << r.model;
    EXPECT_EQ(GetModelOutputCount(r.model), r.outputs) << r.model;
  }
}

TEST(DeviceModels, NetworkTypesPerModelAndFirmware) {
  struct Case {
    ModelId model;
    const char* firmware;
    std::vector<int32_t> expected;
  };
  // Models up to 1005 always get the three-item list. Any other id, unknown ones included, gets
  // five types before firmware 1.12 and six from 1.12 on, and an empty firmware text counts as
  // new.
  const std::vector<int32_t> shortList = Ids({2000, 2001, 2002});
  const std::vector<int32_t> longOld = Ids({2000, 2001, 2002, 2003, 2004});
  const std::vector<int32_t> longNew = Ids({2000, 2001, 2002, 2003, 2004, 2005});
  const Case cases[] = {
      {1003, "1.11", shortList}, {1003, "1.12", shortList}, {1003, "", shortList}, {1001, "2.0", shortList},
      {1005, "1.12", shortList}, {1006, "1.11", longOld},   {1012, "1.11", longOld}, {1012, "1.12", longNew},
      {1012, "", longNew},       {1019, "3.5", longNew},    {1000, "1.11", longOld}, {1000, "", longNew},
      {42, "1.12", longNew},     {1012, "x", longOld},
  };
  for (const auto& c : cases) {
    VectorItemList items;
    items.Add("stale", 1);
    FillNetworkTypeList(items, c.model, c.firmware);
    EXPECT_EQ(items.Objects(), c.expected) << c.model << " " << c.firmware;
  }
}

TEST(DeviceModels, FirmwareTest) {
  struct Case {
    const char* firmware;
    bool expected;
  };
  // The minor part compares as a number: "1.012" counts as 12 and passes, while "1.2" counts as 2
  // and is older. Any major part above 1 passes, and so does an empty text.
  const Case cases[] = {
      {"1.12", true}, {"2.0", true},   {"", true},     {"1.13", true},  {"1.99", true}, {"2.00", true},
      {"1.11", false}, {"1.2", false}, {"1.0", false}, {"0.99", false}, {"1.012", true},
      // Texts that cannot be read count as older firmware instead of failing.
      {"1", false},    {"1.", false},  {".12", false}, {"abc", false},  {"1.x", false}, {"1.12.3", false},
      {"1.12 beta", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFirmware112(c.firmware), c.expected) << c.firmware;
}

}  // namespace
}  // namespace ovr
