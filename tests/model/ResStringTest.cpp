/*
 * Exercises the resource text layer. LoadResString gives the Windows-1252 text of a numeric id and
 * FormatResString fills its %N placeholders from a list of type texts and arguments.
 * AddPlaceholderTypes appends ":type" to placeholder markers, and the list helpers store each text
 * together with its id. Missing ids read as empty, and any mismatch between placeholders, types
 * and arguments yields an error text naming the id.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/ResString.h"
#include "model/StringTable.h"
#include "platform/FormatSettings.h"

namespace ovr {
namespace {

// Empty type and argument lists for texts that need no filling.
const std::vector<char> kNoTypes;
const std::vector<FormatArg> kNoArgs;

TEST(LoadResString, GivesTheTextOfAnIdInWindows1252) {
  EXPECT_EQ(LoadResString(1000), "Inconnu");
  EXPECT_EQ(LoadResString(3141), "I1 (sign\xE9)");
  // Stored texts keep their %N markers; only FormatResString fills them.
  EXPECT_EQ(LoadResString(2), "      version %0.%1.%2.%3");
}

TEST(LoadResString, IdsWithoutEntryGiveTheEmptyText) {
  // Negative and zero ids, gaps between used ids and the int extremes all read as the empty text.
  for (ResId id : {9, 1099, 3180, 0, -1, 999, 4000, 4059, INT_MAX, INT_MIN}) EXPECT_EQ(LoadResString(id), "") << id;
}

TEST(FormatResString, FillsIntegerAndTextArguments) {
  EXPECT_EQ(FormatResString(14, {'d'}, {3}), "Voie 3");
  EXPECT_EQ(FormatResString(2, {'d', 'd', 'd', 'd'}, {1, 2, 0, 0}), "      version 1.2.0.0");
  // Results can be nested: the version line built above becomes the S argument of id 1.
  EXPECT_EQ(FormatResString(1, {'S'}, {"      version 1.2.0.0"}), "Ovrelset 2       version 1.2.0.0");
  EXPECT_EQ(FormatResString(12, {'S'}, {"V"}), "Etendue de mesure (V)");
  EXPECT_EQ(FormatResString(68, {'S'}, {"mA"}), "Sortie (mA)");
}

TEST(FormatResString, ATextWithoutPlaceholdersComesBackUnchanged) {
  EXPECT_EQ(FormatResString(41, kNoTypes, kNoArgs), "Erreur");
  EXPECT_EQ(FormatResString(41, {}, {}), "Erreur");
  EXPECT_EQ(FormatResString(9, kNoTypes, kNoArgs), "");
}

TEST(FormatResString, TypeTextsCarryWidthAndPrecision) {
  const AnsiString head = "            pour l'\xE9tendue de sortie, il faut min+";
  {
    ScopedFormatSettings english(FormatSettings::English());
    // A type text carries width and precision after its letter; 3.1F prints 2.0 in English and 1,6
    // under French settings.
    EXPECT_EQ(FormatResString(20, {"S", "3.1F", "3.1F"}, {"", 2.0, 2.0}), head + "2.0<=max-2.0");
    // The first argument can itself be a loaded text, here adding the knee part to the bound rule.
    EXPECT_EQ(FormatResString(20, {"S", "3.1F", "3.1F"}, {LoadResString(21), 0.2, 0.2}), head + "0.2<=cas<=max-0.2");
  }
  ScopedFormatSettings french(FormatSettings::French());
  EXPECT_EQ(FormatResString(20, {"S", "3.1F", "3.1F"}, {"", 1.6, 1.6}), head + "1,6<=max-1,6");
}

TEST(FormatResString, FormattingErrorsGiveTheErrorText) {
  // "Voie %0" without argument: the placeholder has no type.
  EXPECT_EQ(FormatResString(14, kNoTypes, kNoArgs), "Format error for Res Key:14");
  // An argument of the wrong kind.
  EXPECT_EQ(FormatResString(14, {'d'}, {"trois"}), "Format error for Res Key:14");
  EXPECT_EQ(FormatResString(12, {'S'}, {5}), "Format error for Res Key:12");
  // Fewer types than arguments.
  EXPECT_EQ(FormatResString(2, {'d'}, {1, 2, 0, 0}), "Format error for Res Key:2");
}

TEST(AddPlaceholderTypes, CompletesOnlyTheFirstOccurrenceOfEachMarker) {
  // The i-th type goes to the first %i found, and the count says how many types to apply; a text
  // with no marker comes back as it was.
  EXPECT_EQ(AddPlaceholderTypes("%0 et %0", {"S"}, 1), "%0:S et %0");
  EXPECT_EQ(AddPlaceholderTypes("min+%1%0<=max-%2", {"S", "d", "d"}, 3), "min+%1:d%0:S<=max-%2:d");
  // A plain substring search: the marker %1 matches the start of %10.
  EXPECT_EQ(AddPlaceholderTypes("%10 %1", {"S", "d"}, 2), "%1:d0 %1");
  EXPECT_EQ(AddPlaceholderTypes("sans marque", {"S"}, 1), "sans marque");
  EXPECT_EQ(AddPlaceholderTypes("%0", {}, 0), "%0");
}

TEST(ListHelpers, AddResStringObjectAppendsTheTextAndTheId) {
  VectorItemList items;
  // Each call returns the index of the item it appended, starting at 0.
  EXPECT_EQ(AddResStringObject(items, 4060), 0);
  EXPECT_EQ(AddResStringObject(items, 9), 1);  // no text: an empty item that still carries its id
  EXPECT_EQ(AddResStringObject(items, 4062), 2);
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(items.TextAt(0), "Sans");
  EXPECT_EQ(items.TextAt(1), "");
  EXPECT_EQ(items.ObjectAt(1), 9);
  EXPECT_EQ(items.TextAt(2), "Paire");
}

TEST(ListHelpers, IndexOfResIdFindsTheFirstItemWithTheId) {
  VectorItemList items;
  for (ResId id : {1000, 3100, 3106, 3100}) AddResStringObject(items, id);
  EXPECT_EQ(IndexOfResId(items, 1000), 0);
  EXPECT_EQ(IndexOfResId(items, 3100), 1);
  EXPECT_EQ(IndexOfResId(items, 3106), 2);
  // An id not in the list, or an empty list, gives -1.
  EXPECT_EQ(IndexOfResId(items, 3125), -1);
  EXPECT_EQ(IndexOfResId(VectorItemList(), 1000), -1);
}

TEST(ListHelpers, ResIdAtGivesTheIdOrZeroOutsideTheList) {
  VectorItemList items;
  AddResStringObject(items, 4001);
  AddResStringObject(items, 4002);
  EXPECT_EQ(ResIdAt(items, 0), 4001);
  EXPECT_EQ(ResIdAt(items, 1), 4002);
  // Any position outside 0 to Count-1, negative or past the end, gives 0 instead of failing.
  for (int position : {-1, 2, 100, INT_MIN, INT_MAX}) EXPECT_EQ(ResIdAt(items, position), 0) << position;
  EXPECT_EQ(ResIdAt(VectorItemList(), 0), 0);
}

}  // namespace
}  // namespace ovr
