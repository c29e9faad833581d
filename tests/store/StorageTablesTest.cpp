/*
 * Tests the store's two sorted tables, sections and keys, as seen through path operations. Writing
 * a path creates its sections with ascending ids; sections are ordered by parent and then name,
 * keys by section id and then name; and lookups go through the current section unless the path
 * starts with a separator. The tests cover path syntax, relative access, deletion and clearing
 * with their effect on the current section, capacity steps, ranges, lists, and the lookup memory
 * that must follow rows as the tables change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/RsStorage.h"
#include "tests/store/StoreTestUtil.h"

namespace ovr {
namespace {

// Maps each key row to "section\key" by a linear search for the row's section id; a root key has
// section id 0, matches no section and gets an empty section part.
std::vector<std::string> KeyRows(const TrsStorage& s) {
  std::vector<std::string> rows;
  for (int i = 0; i < s.KeyTableCount(); ++i) {
    const TrsKeyItem* k = s.GetKeyItem(i);
    std::string section;
    for (int j = 0; j < s.SectionTableCount(); ++j)
      if (s.GetSectionItem(j)->Id == k->SectionId) section = s.GetSectionItem(j)->Name;
    rows.push_back(section + "\\" + k->Name);
  }
  return rows;
}

// Section ids start at 1 in the order sections are created, and the child records its parent's id;
// the root, index -1, has level 0 and an empty full name, as has an index past the table.
TEST(StorageTables, WritingAPathCreatesItsSections) {
  TrsStorage s;
  s.WriteInteger("Settings\\Param\\TypeCablage", 2000);
  ASSERT_EQ(s.SectionTableCount(), 2);
  const int settings = s.SectionFind("Settings", false);
  const int param = s.SectionFind("Settings\\Param", false);
  EXPECT_EQ(s.GetSectionItem(settings)->Id, 1);
  EXPECT_EQ(s.GetSectionItem(param)->Id, 2);
  EXPECT_EQ(s.GetSectionItem(param)->ParentId, 1);
  EXPECT_EQ(s.SectionFullName(param), "Settings\\Param");
  EXPECT_EQ(s.SectionLevel(param), 2);
  EXPECT_EQ(s.SectionLevel(-1), 0);
  EXPECT_EQ(s.SectionFullName(-1), "");
  EXPECT_EQ(s.SectionFullName(99), "");
  EXPECT_EQ(s.KeyTableCount(), 1);
}

TEST(StorageTables, PathsCompareCaseInsensitivelyAndMixSeparators) {
  TrsStorage s;
  s.WriteInteger("Settings\\Param\\TypeCablage", 2000);
  EXPECT_EQ(s.ReadInteger("settings\\PARAM\\typecablage", 0), 2000);
  EXPECT_EQ(s.ReadInteger("/Settings/Param/TypeCablage", 0), 2000);
  EXPECT_EQ(s.ReadInteger("\\Settings/param\\TypeCablage", 0), 2000);
  // A trailing separator leaves an empty key name, so the read returns the default.
  EXPECT_EQ(s.ReadInteger("Settings/Param/", 7), 7) << "empty key name";
  EXPECT_FALSE(s.KeyExist("Settings\\\\Param\\TypeCablage")) << "empty component";
  // A doubled separator makes an empty component, and the write is refused without creating
  // anything.
  s.WriteInteger("Settings\\\\Param\\X", 1);
  EXPECT_EQ(s.SectionTableCount(), 2) << "an invalid path creates nothing";
  EXPECT_EQ(s.KeyTableCount(), 1);
  s.WriteInteger("SETTINGS\\param\\typeCABLAGE", 5);
  EXPECT_EQ(s.KeyTableCount(), 1);
  EXPECT_EQ(s.GetKeyItem(0)->Name, "TypeCablage") << "names keep the case of their first writing";
  EXPECT_EQ(s.GetSectionItem(0)->Name, "Settings");
  EXPECT_TRUE(s.SectionExist("settings/param/"));
  EXPECT_FALSE(s.SectionExist(""));
  EXPECT_FALSE(s.SectionExist("\\"));
}

// B is created first and gets id 1, so its key comes first in the key table, while the section
// table, sorted by name, puts A first.
TEST(StorageTables, KeyTableOrderFollowsSectionIdsThenNames) {
  TrsStorage s;
  s.WriteInteger("B\\x", 1);
  s.WriteInteger("A\\y", 2);
  s.WriteInteger("A\\x", 3);
  EXPECT_EQ(KeyRows(s), (std::vector<std::string>{"B\\x", "A\\x", "A\\y"}));
  // the section table is sorted by parent, then name
  EXPECT_EQ(s.GetSectionItem(0)->Name, "A");
  EXPECT_EQ(s.GetSectionItem(1)->Name, "B");
}

TEST(StorageTables, RootKeysAndRelativePaths) {
  TrsStorage s;
  s.WriteInteger("\\RootKey", 1);
  s.WriteInteger("Top\\Sub\\K", 2);
  EXPECT_EQ(s.GetKeyItem(0)->SectionId, 0);
  s.SetRootSection("Top");
  EXPECT_EQ(s.ReadInteger("Sub\\K", 0), 2) << "relative to the current section";
  EXPECT_EQ(s.ReadInteger("\\Top\\Sub\\K", 0), 2) << "a leading separator starts at the root";
  EXPECT_EQ(s.ReadInteger("\\RootKey", 0), 1);
  EXPECT_EQ(s.ReadInteger("RootKey", 9), 9);
  s.WriteInteger("Local", 3);
  EXPECT_EQ(s.ReadInteger("\\Top\\Local", 0), 3);
  // KeyCount and SectionCount count only the current section's keys and direct children.
  EXPECT_EQ(s.KeyCount(), 1);
  EXPECT_EQ(s.SectionCount(), 1);
  EXPECT_EQ(s.SectionName(), "Top");
  EXPECT_EQ(s.SectionCurrentId(), s.GetSectionItem(s.SectionFind("\\Top", false))->Id);
}

// The last component of a path is always taken as a key name, so "Settings\Comm" looks for a key
// named Comm and deletes nothing.
TEST(StorageTables, KeyDeleteOfASectionPathDeletesNothing) {
  TrsStorage s;
  s.WriteInteger("Settings\\Comm\\RS485\\Adresse", 1);
  s.KeyDelete("Settings\\Comm");
  EXPECT_TRUE(s.SectionExist("Settings\\Comm\\RS485"));
  EXPECT_EQ(s.KeyTableCount(), 1);
  s.KeyDelete("Settings\\Comm\\RS485\\Adresse");
  EXPECT_EQ(s.KeyTableCount(), 0);
  EXPECT_TRUE(s.SectionExist("Settings\\Comm\\RS485")) << "sections stay";
}

// Deleting A also deletes its child B, which leaves the section table empty, so the next section
// gets id 1 again.
TEST(StorageTables, IdCounterRestartsWhenTheLastSectionGoes) {
  TrsStorage s;
  s.WriteInteger("A\\B\\k", 1);
  s.WriteInteger("\\r", 1);
  s.SectionDelete("A");
  EXPECT_EQ(s.SectionTableCount(), 0);
  EXPECT_EQ(s.KeyTableCount(), 1) << "the root's key stays";
  EXPECT_EQ(s.ReadInteger("\\r", 0), 1);
  s.WriteInteger("C\\k", 1);
  EXPECT_EQ(s.GetSectionItem(0)->Id, 1);
  // a key written into the root after that still finds the root's key range
  s.WriteInteger("\\r", 2);
  EXPECT_EQ(s.KeyTableCount(), 2);
}

TEST(StorageTables, CapacityGrowsInStepsAndIsReleased) {
  TrsStorage s;
  // Writing the 9th key grows the capacity from 8 to 16, and the 17th grows it to 24.
  const int expected[] = {8, 8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 24};
  for (int i = 0; i < 17; ++i) {
    s.WriteInteger("k" + std::to_string(100 + i), i);
    EXPECT_EQ(s.KeyCapacity(), expected[i]) << i;
  }
  for (int i = 17; i < 120; ++i) s.WriteInteger("k" + std::to_string(100 + i), i);
  // 0, 8, 16, 24, 40, 56, 72, 90, 112, 140
  EXPECT_EQ(s.KeyCapacity(), 140);
  for (int i = 0; i < 120; ++i) s.KeyDelete("k" + std::to_string(100 + i));
  EXPECT_EQ(s.KeyCapacity(), 0);
  EXPECT_EQ(s.KeyTableCount(), 0);
  s.WriteInteger("x", 1);
  s.WriteInteger("y", 1);
  s.WriteInteger("z", 1);
  s.KeyDelete("x");
  // After the deletion two rows are used out of 8, so 6 are free and the capacity drops by 3 to 5.
  EXPECT_EQ(s.KeyCapacity(), 8 - 6 / 2) << "shrinks by half the free rows";
}

// Clear removes the keys and subsections of the current section A, firing OnKeyDeletion for each
// of its three keys, but keeps A itself current; Z and its key are not touched.
TEST(StorageTables, ClearEmptiesTheCurrentSectionOnly) {
  TrsStorage s;
  s.WriteInteger("A\\k1", 1);
  s.WriteInteger("A\\B\\k2", 1);
  s.WriteInteger("A\\B\\C\\k3", 1);
  s.WriteInteger("Z\\k4", 1);
  s.SetRootSection("A");
  std::vector<std::string> deleted;
  s.OnKeyDeletion = [&](TrsStorage&, const AnsiString& n) { deleted.push_back(n); };
  s.Clear();
  EXPECT_EQ(s.SectionCount(), 0);
  EXPECT_EQ(s.KeyCount(), 0);
  EXPECT_EQ(s.SectionName(), "A");
  EXPECT_EQ(deleted.size(), 3u);
  EXPECT_TRUE(s.SectionExist("\\Z"));
  EXPECT_EQ(s.ReadInteger("\\Z\\k4", 0), 1);
  EXPECT_EQ(s.SectionTableCount(), 2);
}

// SectionClear empties a section given by path while the current section stays where it was; a
// missing path is created, and clearing the current section itself keeps it current.
TEST(StorageTables, SectionClearKeepsTheCurrentSection) {
  TrsStorage s;
  s.WriteInteger("A\\B\\k", 1);
  s.WriteInteger("A\\k", 1);
  s.WriteInteger("Z\\k", 1);
  s.SetRootSection("Z");
  s.SectionClear("\\A");
  EXPECT_EQ(s.SectionName(), "Z");
  EXPECT_EQ(s.RootSection(), "Z");
  EXPECT_TRUE(s.SectionExist("\\A"));
  EXPECT_FALSE(s.SectionExist("\\A\\B"));
  EXPECT_EQ(s.KeyTableCount(), 1);
  s.SectionClear("\\New");
  EXPECT_TRUE(s.SectionExist("\\New")) << "created when missing";
  s.SetRootSection("A");
  s.SectionClear("\\A");
  EXPECT_EQ(s.SectionName(), "A");
}

// Deleting an ancestor of the current section makes the root current; the sibling D and its key
// stay.
TEST(StorageTables, DeletingTheCurrentSectionOrAnAncestorMakesTheRootCurrent) {
  TrsStorage s;
  s.WriteInteger("A\\B\\C\\k", 1);
  s.WriteInteger("A\\D\\k", 1);
  s.SetRootSection("A\\B\\C");
  s.SectionDelete("\\A\\B");
  EXPECT_EQ(s.RootSection(), "");
  EXPECT_EQ(s.SectionCurrentIndex(), -1);
  EXPECT_TRUE(s.SectionExist("A\\D"));
  EXPECT_FALSE(s.SectionExist("A\\B"));
  EXPECT_EQ(s.KeyTableCount(), 1);
  s.SectionDelete("Nothing");  // no effect
  EXPECT_EQ(s.SectionTableCount(), 2);
}

// Deleting A moves the rows after it, yet the current section B\C remains current and relative
// reads still find its keys and subsections.
TEST(StorageTables, DeletingAnotherSectionKeepsTheCurrentOne) {
  TrsStorage s;
  s.WriteInteger("A\\k", 1);
  s.WriteInteger("B\\C\\k", 2);
  s.WriteInteger("B\\C\\D\\k", 3);
  s.SetRootSection("B\\C");
  s.SectionDelete("\\A");
  EXPECT_EQ(s.SectionName(), "C");
  EXPECT_EQ(s.RootSection(), "B\\C");
  EXPECT_EQ(s.ReadInteger("k", 0), 2);
  EXPECT_EQ(s.ReadInteger("D\\k", 0), 3);
  EXPECT_TRUE(s.ChangeUpRootSection());
  EXPECT_EQ(s.SectionName(), "B");
}

// ChangeUpRootSection returns false at the root; ChangeDownRootSection looks for the name below
// the current section and returns false when it is absent.
TEST(StorageTables, ChangingTheCurrentSection) {
  TrsStorage s;
  s.WriteInteger("A\\B\\k", 1);
  EXPECT_FALSE(s.ChangeUpRootSection());
  EXPECT_TRUE(s.ChangeDownRootSection("A"));
  EXPECT_EQ(s.RootSection(), "A");
  EXPECT_TRUE(s.ChangeDownRootSection("\\B")) << "looked up below the current section despite the separator";
  EXPECT_EQ(s.SectionName(), "B");
  EXPECT_FALSE(s.ChangeDownRootSection("X"));
  EXPECT_TRUE(s.ChangeUpRootSection());
  EXPECT_EQ(s.RootSection(), "A");
  EXPECT_TRUE(s.ChangeUpRootSection());
  EXPECT_EQ(s.RootSection(), "");
  s.SetRootSection("New\\Deep");
  EXPECT_TRUE(s.SectionExist("\\New\\Deep")) << "SetRootSection creates a missing path";
  s.SetRootSection("A");
  EXPECT_EQ(s.SectionName(), "A") << "SetRootSection always starts at the root";
  s.SetRootSection("");
  EXPECT_EQ(s.SectionCurrentIndex(), -1);
}

TEST(StorageTables, ListsRangesAndFindById) {
  TrsStorage s;
  s.WriteInteger("S\\b", 1);
  s.WriteInteger("S\\a", 1);
  s.WriteInteger("S\\Y\\k", 1);
  s.WriteInteger("S\\X\\k", 1);
  s.SetRootSection("S");
  std::vector<AnsiString> names;
  s.KeyList(names);
  EXPECT_EQ(names, (std::vector<AnsiString>{"a", "b"}));
  s.SectionList(names);
  EXPECT_EQ(names, (std::vector<AnsiString>{"X", "Y"}));
  int first = 0, last = 0;
  // The range is half open: two keys give last - first == 2.
  EXPECT_TRUE(s.GetKeyRange(first, last));
  EXPECT_EQ(last - first, 2);
  EXPECT_TRUE(s.GetSectionChildRange(first, last));
  EXPECT_EQ(last - first, 2);
  const int y = s.SectionFind("Y", false);
  // SectionFindById searches only the given index range; an end past the table is accepted, and a
  // start above the end finds nothing.
  EXPECT_EQ(s.SectionFindById(0, 100, s.GetSectionItem(y)->Id), y);
  EXPECT_EQ(s.SectionFindById(0, 100, 99), -1);
  EXPECT_EQ(s.SectionFindById(5, 2, 1), -1);
  EXPECT_EQ(s.GetSectionItem(-1), nullptr);
  EXPECT_EQ(s.GetKeyItem(100), nullptr);
}

// A missing key has type -1 and options 0, and setting its type or options does not create it.
TEST(StorageTables, KeyTypeAndOptionsByPath) {
  TrsStorage s;
  EXPECT_EQ(s.GetKeyType("a\\k"), -1);
  EXPECT_EQ(s.GetKeyOptions("a\\k"), 0);
  s.SetKeyOptions("a\\k", koAttribute);
  s.SetKeyType("a\\k", ktInteger);
  EXPECT_EQ(s.KeyTableCount(), 0) << "the setters never create";
  s.WriteString("a\\k", "x");
  s.SetKeyOptions("a\\k", koAttribute);
  EXPECT_EQ(s.GetKeyType("a\\k"), ktString);
  EXPECT_EQ(s.GetKeyOptions("a\\k"), koAttribute);
  s.WriteInteger("a\\k", 5);
  EXPECT_EQ(s.GetKeyOptions("a\\k"), koAttribute) << "a write keeps the options";
}

// The store remembers recent lookups; after a load replaces the tree, the remembered row must not
// be reused, so the missing TPPrimaire reads as the default.
TEST(StorageTables, LookupMemoryNeverResolvesToARowOfAnOldTree) {
  TrsStorage s;
  s.WriteInteger("Settings\\Param\\TypeCablage", 1);
  s.WriteInteger("Settings\\Param\\TPPrimaire", 2);
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\TypeCablage", 0), 1);
  test::LoadFromBytes(s, test::Document(
                             "<DOCUMENT>\r\n  <Other>\r\n    <X>1</X>\r\n  </Other>\r\n  <Settings>\r\n    "
                             "<Param>\r\n      <TypeCablage>7</TypeCablage>\r\n    </Param>\r\n  </Settings>\r\n"
                             "</DOCUMENT>\r\n"));
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\TypeCablage", 0), 7);
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\TPPrimaire", -1), -1);
  // sections inserted before a remembered row move it: the memory must follow
  s.WriteInteger("Settings\\Param\\TypeCablage", 8);
  // Sections AAA and Settings\AAA sort before the remembered rows and shift their indices, yet the
  // lookup must still reach TypeCablage.
  s.WriteInteger("AAA\\k", 1);
  s.WriteInteger("Settings\\AAA\\k", 1);
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\TypeCablage", 0), 8);
  s.KeyDelete("Settings\\Param\\TypeCablage");
  s.WriteInteger("Settings\\Param\\Z", 3);
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\TypeCablage", -1), -1);
}

TEST(StorageTables, ManyKeysInOneSectionStaySorted) {
  TrsStorage s;
  // 7919 shares no factor with 500, so (i * 7919) % 500 runs through every number from 0 to 499
  // once, giving 500 distinct keys in a scrambled order.
  for (int i = 0; i < 500; ++i) s.WriteInteger("S\\k" + std::to_string((i * 7919) % 500), i);
  ASSERT_EQ(s.KeyTableCount(), 500);
  for (int i = 1; i < s.KeyTableCount(); ++i)
    EXPECT_LT(RSLCompareText(s.GetKeyItem(i - 1)->Name, s.GetKeyItem(i)->Name), 0);
  // Lookups ignore case, so "s\K" finds keys written as "S\k".
  for (int i = 0; i < 500; ++i) EXPECT_TRUE(s.KeyExist("s\\K" + std::to_string(i)));
}

}  // namespace
}  // namespace ovr
