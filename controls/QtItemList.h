#pragma once
// ItemList over the toolkit's list controls: the item text is the widget's text, the item's object is kept as
// its Qt::UserRole data. An item added to the widget without data reads as object 0.
#include <QComboBox>
#include <QListWidget>

#include "model/ItemList.h"

namespace ovr {

class ComboBoxItemList : public ItemList {
 public:
  explicit ComboBoxItemList(QComboBox& box) : box_(box) {}
  void Clear() override;
  int Add(const AnsiString& text, int32_t object) override;
  int Count() const override;
  int32_t ObjectAt(int position) const override;
  AnsiString TextAt(int position) const override;

 private:
  QComboBox& box_;
};

class ListWidgetItemList : public ItemList {
 public:
  explicit ListWidgetItemList(QListWidget& list) : list_(list) {}
  void Clear() override;
  int Add(const AnsiString& text, int32_t object) override;
  int Count() const override;
  int32_t ObjectAt(int position) const override;
  AnsiString TextAt(int position) const override;

 private:
  QListWidget& list_;
};

}  // namespace ovr
