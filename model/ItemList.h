#pragma once
// A list whose items carry a text and an integer object (a combo box, a list box): the catalogues fill it,
// the editors read the ids back. Widgets get an adaptor (controls/); tests and non-widget code use VectorItemList.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/AnsiString.h"

namespace ovr {

class ItemList {
 public:
  virtual ~ItemList() = default;
  virtual void Clear() = 0;
  // Appends an item; returns its position.
  virtual int Add(const AnsiString& text, int32_t object) = 0;
  virtual int Count() const = 0;
  // Position must be in 0..Count()-1.
  virtual int32_t ObjectAt(int position) const = 0;
  virtual AnsiString TextAt(int position) const = 0;
};

class VectorItemList : public ItemList {
 public:
  void Clear() override { items_.clear(); }
  int Add(const AnsiString& text, int32_t object) override {
    items_.emplace_back(text, object);
    return static_cast<int>(items_.size()) - 1;
  }
  int Count() const override { return static_cast<int>(items_.size()); }
  int32_t ObjectAt(int position) const override { return items_.at(static_cast<size_t>(position)).second; }
  AnsiString TextAt(int position) const override { return items_.at(static_cast<size_t>(position)).first; }
  std::vector<int32_t> Objects() const {
    std::vector<int32_t> ids;
    for (const auto& it : items_) ids.push_back(it.second);
    return ids;
  }

 private:
  std::vector<std::pair<AnsiString, int32_t>> items_;
};

}  // namespace ovr
