/*
 * Adapts a combo box and a list widget to ItemList, keeping each item's object as its int user
 * data and converting text between AnsiString and QString.
 */
#include "controls/QtItemList.h"

#include "platform/qt/QtText.h"

namespace ovr {

void ComboBoxItemList::Clear() { box_.clear(); }

int ComboBoxItemList::Add(const AnsiString& text, int32_t object) {
  const int position = box_.count();
  // Inserting at the current count appends, so the returned position is the new item's index.
  box_.insertItem(position, ToQString(text), QVariant(static_cast<int>(object)));
  return position;
}

int ComboBoxItemList::Count() const { return box_.count(); }

int32_t ComboBoxItemList::ObjectAt(int position) const { return box_.itemData(position).toInt(); }

AnsiString ComboBoxItemList::TextAt(int position) const { return ToAnsi(box_.itemText(position)); }

void ListWidgetItemList::Clear() { list_.clear(); }

int ListWidgetItemList::Add(const AnsiString& text, int32_t object) {
  auto* item = new QListWidgetItem(ToQString(text));
  item->setData(Qt::UserRole, static_cast<int>(object));
  list_.addItem(item);  // a sorted list places it by its text
  // The row is read after adding, because a sorted list may have placed the item somewhere other
  // than last.
  return list_.row(item);
}

int ListWidgetItemList::Count() const { return list_.count(); }

int32_t ListWidgetItemList::ObjectAt(int position) const {
  const QListWidgetItem* item = list_.item(position);
  // An out-of-range position gives a null item, which reads as object 0 and, in TextAt, as an
  // empty text.
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

AnsiString ListWidgetItemList::TextAt(int position) const {
  const QListWidgetItem* item = list_.item(position);
  return item ? ToAnsi(item->text()) : AnsiString();
}

}  // namespace ovr
