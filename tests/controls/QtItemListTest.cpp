/*
 * Runs one add, read and clear sequence against both ComboBoxItemList and ListWidgetItemList. It
 * then checks where each widget keeps the text and the id, using Qt::UserRole for the list. The
 * tests also cover items added without data and the row reported by a sorted list.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "controls/QtItemList.h"

namespace ovr {
namespace {

template <typename Widget, typename Adaptor>
void CheckAdaptor() {
  Widget widget;
  Adaptor items(widget);
  EXPECT_EQ(items.Count(), 0);
  // Add returns the row of the new item, here the count before adding. "\xE9" is a Windows-1252
  // byte, and the combo box test checks that it is shown as "é".
  EXPECT_EQ(items.Add("Triphas\xE9", 2001), 0);
  EXPECT_EQ(items.Add("", 9), 1);
  EXPECT_EQ(items.Add("Mono", 2000), 2);
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(widget.count(), 3);
  EXPECT_EQ(items.TextAt(0), "Triphas\xE9");
  EXPECT_EQ(items.ObjectAt(0), 2001);
  EXPECT_EQ(items.TextAt(1), "");
  EXPECT_EQ(items.ObjectAt(1), 9);
  EXPECT_EQ(items.ObjectAt(2), 2000);
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(widget.count(), 0);
}

TEST(QtItemList, ComboBoxKeepsTextsAndIds) {
  CheckAdaptor<QComboBox, ComboBoxItemList>();
  QComboBox box;
  ComboBoxItemList items(box);
  items.Add("Cap.", 3311);
  EXPECT_EQ(box.itemText(0), QString::fromUtf8("Cap."));
  EXPECT_EQ(box.itemData(0).toInt(), 3311);
  items.Add("Triphas\xE9", 2001);
  EXPECT_EQ(box.itemText(1), QString::fromUtf8("Triphasé"));
}

TEST(QtItemList, ListWidgetKeepsTextsAndIds) {
  CheckAdaptor<QListWidget, ListWidgetItemList>();
  QListWidget list;
  ListWidgetItemList items(list);
  items.Add("Ind.", 3310);
  EXPECT_EQ(list.item(0)->text(), QString::fromUtf8("Ind."));
  EXPECT_EQ(list.item(0)->data(Qt::UserRole).toInt(), 3310);
}

// Items added straight to the widget carry no data, and the adaptors report 0 for them.
TEST(QtItemList, AnItemAddedWithoutDataReadsAsObjectZero) {
  QComboBox box;
  box.addItem(" ");
  EXPECT_EQ(ComboBoxItemList(box).ObjectAt(0), 0);
  QListWidget list;
  list.addItem("x");
  EXPECT_EQ(ListWidgetItemList(list).ObjectAt(0), 0);
}

TEST(QtItemList, ASortedListWidgetGivesTheRowOfTheNewItem) {
  QListWidget list;
  list.setSortingEnabled(true);
  ListWidgetItemList items(list);
  EXPECT_EQ(items.Add("b", 2), 0);
  // With sorting on, "a" goes before "b", so Add returns row 0 again rather than the count. "c"
  // then lands at row 2.
  EXPECT_EQ(items.Add("a", 1), 0);
  EXPECT_EQ(items.Add("c", 3), 2);
  EXPECT_EQ(items.ObjectAt(0), 1);
  EXPECT_EQ(items.ObjectAt(1), 2);
}

}  // namespace
}  // namespace ovr
