/*
 * Tests the wiring diagram catalogue: which diagrams each model offers per network type, where a
 * diagram sits in its list, and which network type it belongs to. It also checks each diagram's
 * 32-bit code, input kind, phasor view, root-three flag and VT secondary maximum. Models 1001 to
 * 1005 use the short lists and 1006 to 1019 the long ones. Diagram ids run from 3001 to 3053, and
 * 1000 is the unknown id.
 */
#include "model/Diagrams.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace ovr {
namespace {

std::vector<int32_t> Range(int first, int last) {
  std::vector<int32_t> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// The stale entry shows that filling replaces the list. Each call gets a fresh list.
std::vector<int32_t> DiagramList(ModelId model, int position) {
  VectorItemList items;
  items.Add("stale", 1);
  FillDiagramList(items, model, position);
  return items.Objects();
}

// The lists per network type, as the editors show them.
const std::vector<std::vector<int32_t>> kShortLists{
    {3001, 3003, 3004, 3007, 3008}, {3013, 3047, 3048}, {3017, 3018, 3021, 3023, 3024}, {1000}, {1000}, {1000}};
// The long lists have diagrams for all six network types. The short group has none for the last
// three, so 1000 stands alone there.
const std::vector<std::vector<int32_t>> kLongLists{
    {3002, 3005, 3006, 3009, 3010}, {3011, 3012, 3014, 3015, 3016}, {3019, 3020, 3022, 3025, 3026},
    Range(3027, 3041),              Range(3042, 3046),              Range(3049, 3053)};

TEST(Diagrams, ListsPerModelGroupAndNetworkType) {
  // A model id up to 1005 picks the short lists and a later one the long lists, indexed by
  // position, which is the network type minus 2000.
  for (ModelId model = 1001; model <= 1019; ++model)
    for (int position = 0; position < 6; ++position)
      EXPECT_EQ(DiagramList(model, position), (model <= 1005 ? kShortLists : kLongLists)[position])
          << model << " " << position;
}

TEST(Diagrams, NoGroupOrNoTypeGivesUnknownAlone) {
  // Model 1000, a position outside 0 to 5, or a short-group model on a type it has no diagram for
  // each gives the list holding only 1000. INT_MIN and INT_MAX test the extremes of the position.
  for (int position = -1; position <= 6; ++position) EXPECT_EQ(DiagramList(1000, position), std::vector<int32_t>{1000});
  EXPECT_EQ(DiagramList(1002, 3), std::vector<int32_t>{1000});
  EXPECT_EQ(DiagramList(1007, 6), std::vector<int32_t>{1000});
  EXPECT_EQ(DiagramList(1007, -1), std::vector<int32_t>{1000});
  EXPECT_EQ(DiagramList(0, 0), std::vector<int32_t>{1000});
  EXPECT_EQ(DiagramList(1007, INT_MAX), std::vector<int32_t>{1000});
  EXPECT_EQ(DiagramList(1007, INT_MIN), std::vector<int32_t>{1000});
}

TEST(Diagrams, ListIndexIsThePositionInItsOwnList) {
  // Every diagram of every list finds its own position back, for both groups.
  for (ModelId model : {1002, 1007}) {
    const auto& lists = model == 1002 ? kShortLists : kLongLists;
    for (int position = 0; position < 6; ++position) {
      const auto& list = lists[position];
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i] != 1000) {
          EXPECT_EQ(GetDiagramListIndex(list[i], model), static_cast<int>(i)) << list[i];
          EXPECT_EQ(GetNetworkTypeOfDiagram(list[i]), 2000 + position) << list[i];
        }
    }
  }
  // 3041 is the last of Range(3027, 3041), so its index is 14. A diagram missing from the model's
  // lists, or any diagram asked with model 1000, gives index 0.
  EXPECT_EQ(GetDiagramListIndex(3041, 1007), 14);
  EXPECT_EQ(GetDiagramListIndex(3048, 1002), 2);
  EXPECT_EQ(GetDiagramListIndex(3048, 1007), 0);  // not offered to the long group
  EXPECT_EQ(GetDiagramListIndex(3041, 1000), 0);
  EXPECT_EQ(GetDiagramListIndex(1000, 1007), 0);
}

// Each id from 3001 to 3053 must occur exactly once across both groups' lists, so every diagram is
// offered to exactly one group.
TEST(Diagrams, EveryDiagramIsInExactlyOneGroup) {
  std::multiset<int32_t> seen;
  for (const auto* lists : {&kShortLists, &kLongLists})
    for (const auto& list : *lists)
      for (int32_t id : list)
        if (id != 1000) seen.insert(id);
  for (int id = 3001; id <= 3053; ++id) EXPECT_EQ(seen.count(id), 1u) << id;
}

TEST(Diagrams, NetworkTypeOfDiagram) {
  EXPECT_EQ(GetNetworkTypeOfDiagram(3047), 2001);
  EXPECT_EQ(GetNetworkTypeOfDiagram(3048), 2001);
  EXPECT_EQ(GetNetworkTypeOfDiagram(3053), 2005);
  EXPECT_EQ(GetNetworkTypeOfDiagram(1000), 2000);
  // Ids outside 3001 to 3053 give 2000, the first network type.
  EXPECT_EQ(GetNetworkTypeOfDiagram(3054), 2000);
}

TEST(Diagrams, CodesRoundTripAndSpellTheDiagramNumber) {
  std::set<uint32_t> codes;
  for (DiagramId d = 3001; d <= 3053; ++d) {
    // For example, 3010 has number 10, so its bytes are '0', '1', '0', then a blank, giving
    // 0x30313020.
    const uint32_t code = DiagramIdToCode(d);
    EXPECT_EQ(DiagramCodeToId(code), d);
    codes.insert(code);
    // Three digits of the diagram number, then a blank, "D" or "Y".
    const int number = d - 3000;
    EXPECT_EQ(code >> 24, static_cast<uint32_t>('0' + number / 100));
    EXPECT_EQ((code >> 16) & 0xFF, static_cast<uint32_t>('0' + number / 10 % 10));
    EXPECT_EQ((code >> 8) & 0xFF, static_cast<uint32_t>('0' + number % 10));
    const char last = static_cast<char>(code & 0xFF);
    EXPECT_TRUE(last == ' ' || last == 'D' || last == 'Y') << d;
  }
  // All 53 codes differ, so DiagramCodeToId can tell every diagram apart.
  EXPECT_EQ(codes.size(), 53u);
  EXPECT_EQ(DiagramIdToCode(3010), 0x30313020u);
  EXPECT_EQ(DiagramIdToCode(3028), 0x30323844u);  // "028D"
  EXPECT_EQ(DiagramIdToCode(3029), 0x30323959u);  // "029Y"
  EXPECT_EQ(DiagramIdToCode(1000), 0u);
  EXPECT_EQ(DiagramCodeToId(0), 1000);
  EXPECT_EQ(DiagramCodeToId(0x30323820), 1000);  // "028 " is not a diagram
}

// The unknown id 1000 gives InputVtAndCurrent and no phasor view.
TEST(Diagrams, InputKindAndPhasorView) {
  struct Case {
    DiagramId diagram;
    InputKind inputs;
    bool fresnel;
  };
  const Case cases[] = {
      {3001, InputCurrentOnly, false},      {3003, InputDirectVoltage, false}, {3004, InputVtVoltage, false},
      {3007, InputDirectAndCurrent, true},  {3008, InputVtAndCurrent, true},   {3010, InputVtAndCurrent, true},
      {3011, InputDirectVoltage, false},    {3016, InputVtAndCurrent, false},  {3023, InputDirectAndCurrent, true},
      {3024, InputVtAndCurrent, true},      {3030, InputCurrentOnly, true},    {3046, InputVtAndCurrent, true},
      {3047, InputVtVoltage, false},        {3048, InputVtAndCurrent, false},  {3049, InputCurrentOnly, false},
      {3051, InputVtVoltage, false},        {3052, InputDirectAndCurrent, true}, {3053, InputVtAndCurrent, true},
      {1000, InputVtAndCurrent, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetDiagramInputKind(c.diagram), c.inputs) << c.diagram;
    EXPECT_EQ(IsDiagramFresnelAvailable(c.diagram), c.fresnel) << c.diagram;
  }
  // The phasor view: 3007-3010, 3023-3046, 3052 and 3053.
  for (DiagramId d = 3001; d <= 3053; ++d) {
    const bool expected = (d >= 3007 && d <= 3010) || (d >= 3023 && d <= 3046) || d >= 3052;
    EXPECT_EQ(IsDiagramFresnelAvailable(d), expected) << d;
  }
}

TEST(Diagrams, RootThreeFlagAndVtSecondaryMaximum) {
  using Ranges = std::vector<std::pair<DiagramId, DiagramId>>;
  // Tells whether a diagram falls in any of the inclusive ranges.
  const auto in = [](DiagramId d, const Ranges& ranges) {
    for (const auto& [first, last] : ranges)
      if (d >= first && d <= last) return true;
    return false;
  };
  // The diagrams that take the square-root-of-three flag, and those whose VT secondary may reach 480 (276 for
  // the others).
  const Ranges rootThree{{3017, 3020}, {3023, 3026}, {3029, 3029}, {3035, 3035},
                         {3038, 3038}, {3041, 3041}, {3043, 3046}};
  const Ranges upTo480{{3011, 3012}, {3015, 3020}, {3023, 3028}, {3033, 3034},
                       {3036, 3037}, {3039, 3040}, {3043, 3046}};
  // Outside the listed ranges, a diagram has no root-three flag and a VT secondary maximum of 276.
  for (DiagramId d = 3001; d <= 3053; ++d) {
    EXPECT_EQ(IsRootThreeDiagram(d), in(d, rootThree)) << d;
    EXPECT_EQ(VtSecondaryMax(d), in(d, upTo480) ? 480 : 276) << d;
  }
  // Ids outside 3001 to 3053 fall back to no flag and 276.
  for (DiagramId d : {1000, 3000, 3054, 0}) {
    EXPECT_FALSE(IsRootThreeDiagram(d)) << d;
    EXPECT_EQ(VtSecondaryMax(d), 276) << d;
  }
}

}  // namespace
}  // namespace ovr
