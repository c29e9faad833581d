// The two sorted tables of the settings store: paths, lookups, insertion, deletion, the current section.
#include <algorithm>

#include "store/RsStorage.h"

namespace ovr {
namespace {

// Keys are ordered by section Id first and then by name, so each section's keys form one
// contiguous block. KeyFindRange and every binary search here rely on this.
int CompareKey(const TrsKeyItem& row, int32_t sectionId, std::string_view name) {
  if (row.SectionId != sectionId) return row.SectionId < sectionId ? -1 : 1;
  return RSLCompareText(row.Name, name);
}

// Sections are ordered by parent Id and then by name, so all children of one section form one
// contiguous block.
int CompareSection(const TrsSectionItem& row, int32_t parentId, std::string_view name) {
  if (row.ParentId != parentId) return row.ParentId < parentId ? -1 : 1;
  return RSLCompareText(row.Name, name);
}

// Growth step of a table of the given capacity.
int GrowStep(int capacity) {
  // E.g. capacity 10 grows by 8, capacity 40 by 16, and capacity 200 by 50.
  if (capacity <= 16) return 8;
  if (capacity <= 64) return 16;
  return capacity / 4;
}

size_t LastSeparator(std::string_view path) {
  // Scans from the end and returns npos when the path has no separator.
  for (size_t i = path.size(); i > 0; --i)
    if (IsSectionSeparator(path[i - 1])) return i - 1;
  return std::string_view::npos;
}

// A path is usable when, after its leading separators and one trailing separator, it is not empty and has no
// empty component.
bool PathIsValid(std::string_view path, size_t& begin, size_t& end) {
  // E.g. "\A\B\" gives begin 1 and end 4 (text "A\B") and is valid. "A\\B" fails on its empty
  // component, and "\" fails as empty.
  begin = 0;
  while (begin < path.size() && IsSectionSeparator(path[begin])) ++begin;
  end = path.size();
  if (end > begin && IsSectionSeparator(path[end - 1])) --end;
  if (begin >= end) return false;
  for (size_t i = begin; i < end; ++i)
    if (IsSectionSeparator(path[i]) && (i + 1 >= end || IsSectionSeparator(path[i + 1]))) return false;
  return true;
}

// Binary search of rows low..high (clipped to 0..count-1) of a sorted table; `compare(i)` tells how row i
// stands against the wanted entry. The row found, or -1.
template <typename Compare>
int BinaryFind(int low, int high, int count, Compare compare) {
  // The bounds are inclusive and clipped to the table. Callers holding a half-open range pass last
  // - 1 as high.
  if (low < 0) low = 0;
  if (high >= count) high = count - 1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int c = compare(mid);
    if (c == 0) return mid;
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return -1;
}

}  // namespace

// ---- lookups ---------------------------------------------------------------------------------------------------

int TrsStorage::KeyFindIdx(int low, int high, int32_t sectionId, std::string_view name) const {
  // Searches inclusive rows low..high for the exact section Id and name.
  return BinaryFind(low, high, KeyTableCount(),
                    [&](int i) { return CompareKey(keys_[static_cast<size_t>(i)], sectionId, name); });
}

int TrsStorage::SectionFindIdxEx(int low, int high, int32_t parentId, std::string_view name) const {
  // An empty name never matches, whatever the table holds.
  if (name.empty()) return -1;
  return BinaryFind(low, high, SectionTableCount(),
                    [&](int i) { return CompareSection(sections_[static_cast<size_t>(i)], parentId, name); });
}

void TrsStorage::KeyFindRange(int32_t sectionId, int& first, int& last) const {
  // Gives the half-open block [first, last) of the section's keys, found by two binary searches on
  // section Id, or -1 and -1 when the section has none.
  auto lo = std::lower_bound(keys_.begin(), keys_.end(), sectionId,
                             [](const TrsKeyItem& r, int32_t id) { return r.SectionId < id; });
  if (lo == keys_.end() || lo->SectionId != sectionId) {
    first = last = -1;
    return;
  }
  auto hi = std::upper_bound(lo, keys_.end(), sectionId,
                             [](int32_t id, const TrsKeyItem& r) { return id < r.SectionId; });
  first = static_cast<int>(lo - keys_.begin());
  last = static_cast<int>(hi - keys_.begin());
}

void TrsStorage::SectionFindRange(int32_t parentId, int& first, int& last) const {
  // Same as KeyFindRange, for the child block of a parent Id.
  auto lo = std::lower_bound(sections_.begin(), sections_.end(), parentId,
                             [](const TrsSectionItem& r, int32_t id) { return r.ParentId < id; });
  if (lo == sections_.end() || lo->ParentId != parentId) {
    first = last = -1;
    return;
  }
  auto hi = std::upper_bound(lo, sections_.end(), parentId,
                             [](int32_t id, const TrsSectionItem& r) { return id < r.ParentId; });
  first = static_cast<int>(lo - sections_.begin());
  last = static_cast<int>(hi - sections_.begin());
}

int TrsStorage::SectionFindById(int first, int last, int32_t id) const {
  if (first < 0) first = 0;
  if (last > SectionTableCount() - 1) last = SectionTableCount() - 1;
  // A linear scan, because the table is not ordered by Id.
  for (int i = first; i <= last; ++i)
    if (sections_[static_cast<size_t>(i)].Id == id) return i;
  return -1;
}

int32_t TrsStorage::CurrentId() const {
  // Id 0 stands for the root, which has no row of its own.
  return chain_.empty() ? 0 : sections_[static_cast<size_t>(chain_.back())].Id;
}

void TrsStorage::RefreshRanges() {
  // keyFirst_/keyLast_ and childFirst_/childLast_ cache the current section's blocks. They must be
  // recomputed whenever rows move or the current section changes.
  const int32_t id = CurrentId();
  KeyFindRange(id, keyFirst_, keyLast_);
  SectionFindRange(id, childFirst_, childLast_);
}

// ---- sections ------------------------------------------------------------------------------------------------------

int TrsStorage::SectionFindChain(const AnsiString& path, bool add, std::vector<int>* suffix) {
  // startPoint_ is a one-shot override: it is read and reset at once, so it affects only this
  // call, even on an early return.
  const StartPoint start = startPoint_;
  startPoint_ = StartPoint::Normal;
  if (suffix) suffix->clear();
  size_t begin = 0, end = 0;
  if (path.empty() || !PathIsValid(path, begin, end)) return -1;
  // Root forces a lookup from the root and Current a relative one. Normal decides by the path's
  // first character.
  const bool fromRoot = start == StartPoint::Root || (start == StartPoint::Normal && IsSectionSeparator(path[0]));
  int32_t parentId = fromRoot ? 0 : CurrentId();
  std::vector<int> local;
  size_t pos = begin;
  int row = -1;
  while (pos < end) {
    size_t stop = pos;
    while (stop < end && !IsSectionSeparator(path[stop])) ++stop;
    const AnsiString name = path.substr(pos, stop - pos);
    int first = -1, last = -1;
    SectionFindRange(parentId, first, last);
    // The search covers only the parent's child block, since sibling names are unique only within
    // it.
    row = first < 0 ? -1 : SectionFindIdxEx(first, last - 1, parentId, name);
    if (row < 0) {
      if (!add) return -1;
      // When add is true, a missing component is created and the walk continues into it.
      row = SubSectionAddEx(parentId, name);
      if (row < 0) return -1;
      // The insertion shifts every later row by one, so rows already collected at or after it are
      // bumped to stay valid. SubSectionAddEx does the same for chain_.
      for (int& r : local)
        if (r >= row) ++r;
    }
    local.push_back(row);
    parentId = sections_[static_cast<size_t>(row)].Id;
    pos = stop + 1;
  }
  // suffix is filled only on success; on failure it stays empty from the clear above.
  if (suffix) *suffix = std::move(local);
  return row;
}

int TrsStorage::SectionFind(const AnsiString& path, bool add) { return SectionFindChain(path, add, nullptr); }

bool TrsStorage::SectionExist(const AnsiString& path) { return SectionFind(path, false) >= 0; }

int TrsStorage::SubSectionAddEx(int32_t parentId, const AnsiString& name) {
  if (name.empty()) return -1;
  SectionGrow(1);
  int from = 0;
  // When the parent is the current section, the search can start at its cached child block.
  // Otherwise it starts at row 0.
  if (parentId == CurrentId() && childFirst_ >= 0) from = childFirst_;
  auto it = std::lower_bound(sections_.begin() + from, sections_.end(), 0,
                             [&](const TrsSectionItem& r, int) { return CompareSection(r, parentId, name) < 0; });
  const int i = static_cast<int>(it - sections_.begin());
  TrsSectionItem item;
  item.Name = name;
  item.ParentId = parentId;
  // Ids come from a counter that resets only when the table is emptied, so each new section gets
  // an Id above every Id in use.
  item.Id = ++idCounter_;
  sections_.insert(it, std::move(item));
  // Rows at or after the insertion point move down one, so the current chain is adjusted. Keys
  // refer to sections by Id, so they need no change.
  for (int& r : chain_)
    if (r >= i) ++r;
  SectionFindRange(CurrentId(), childFirst_, childLast_);
  return i;
}

bool TrsStorage::SectionAdd(const AnsiString& path) {
  const int row = SectionFind(path, true);
  if (row < 0) return false;
  // SectionFind with add may create several sections, but only the final one is notified, and its
  // full name is built only when a client would receive it.
  if (clients_.WouldNotify(scnSectionAdd)) Notify(scnSectionAdd, SectionFullName(row));
  return true;
}

void TrsStorage::SectionDelete(const AnsiString& path) {
  const int row = SectionFind(path, false);
  if (row < 0) return;
  // The full name has to be captured now, because the row is gone after the deletion.
  const AnsiString fullName = clients_.WouldNotify(scnSectionDelete) ? SectionFullName(row) : AnsiString();
  SectionChildDel(row, true);
  Notify(scnSectionDelete, fullName);
}

// Removes all descendants of a section and their keys, and the section's own keys. deleteSelf also
// removes its row. A negative index stands for the root, Id 0, which is how Clear empties the
// root.
void TrsStorage::SectionChildDel(int index, bool deleteSelf) {
  if (index >= SectionTableCount()) return;
  // Post-order walk with an explicit stack. Rows of deeper levels always lie after the child blocks of their
  // ancestors, so deleting them never moves a block still being walked.
  struct Frame {
    int32_t id;
    int first, last, next;
  };
  auto frameOf = [this](int row) {
    Frame f;
    f.id = row < 0 ? 0 : sections_[static_cast<size_t>(row)].Id;
    SectionFindRange(f.id, f.first, f.last);
    f.next = f.last - 1;
    return f;
  };
  std::vector<Frame> stack;
  stack.push_back(frameOf(index));
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.first >= 0 && top.next >= top.first) {
      // Children are visited last to first, each pushing its own frame before its parent finishes.
      const int child = top.next--;
      stack.push_back(frameOf(child));
      continue;
    }
    const Frame done = top;
    stack.pop_back();
    // A frame deletes its children's rows only after their frames have removed everything below
    // them, then deletes its own keys. For A with child B with child C: C's keys go first, then
    // row C and B's keys, then row B and A's keys, and finally row A when deleteSelf is set.
    if (done.first >= 0) SectionDeleteRows(done.first, done.last);
    int kf = -1, kl = -1;
    KeyFindRange(done.id, kf, kl);
    if (kf >= 0) KeyDeleteRows(kf, kl);
  }
  // The bounds are checked again because the table has shrunk. The descendants lay after index, so
  // index still names the same section.
  if (deleteSelf && index >= 0 && index < SectionTableCount()) SectionDeleteRows(index, index + 1);
}

void TrsStorage::SectionEraseRows(int first, int last) {
  if (first < 0 || last <= first || last > SectionTableCount()) return;
  bool currentGone = false;
  for (int r : chain_)
    if (r >= first && r < last) currentGone = true;
  sections_.erase(sections_.begin() + first, sections_.begin() + last);
  if (currentGone) {
    chain_.clear();
    rootSection_.clear();
    ++sectionGeneration_;
  } else {
    // Otherwise chain rows after the erased block move up by its length.
    for (int& r : chain_)
      if (r >= last) r -= (last - first);
  }
}

void TrsStorage::SectionDeleteRows(int first, int last) {
  if (first < 0 || last <= first || last > SectionTableCount()) return;
  SectionEraseRows(first, last);
  // Shrinking may reallocate, and the ranges must then be recomputed for the new rows.
  SectionShrink();
  RefreshRanges();
}

void TrsStorage::Clear() {
  {
    // The clients stay suspended only for the bulk deletion. The single scnSectionClear notice is
    // sent after the scope ends.
    TrsClientsSuspended quiet(clients_);
    SectionChildDel(SectionCurrentIndex(), false);
  }
  RefreshRanges();
  if (clients_.WouldNotify(scnSectionClear)) Notify(scnSectionClear, SectionFullName(SectionCurrentIndex()));
}

void TrsStorage::ClearAll() {
  // ssClearing marks the store while both tables are emptied, and it is cleared again on the
  // failure path too.
  state_ |= ssClearing;
  try {
    TrsClientsSuspended quiet(clients_);
    // Capacity 0 erases every key, calling KeyOnDeletion for each, and every section, resetting
    // the Id counter.
    KeySetCapacity(0);
    SectionSetCapacity(0);
  } catch (...) {
    state_ &= ~ssClearing;
    throw;
  }
  MakeRootCurrent();
  Notify(scnClear, AnsiString());
  state_ &= ~ssClearing;
}

void TrsStorage::MakeCurrent(std::vector<int> chain, const AnsiString& text) {
  chain_ = std::move(chain);
  rootSection_ = text;
  // Bumping the generation invalidates the section lookup cached by KeyFindAddItem.
  ++sectionGeneration_;
  RefreshRanges();
}

void TrsStorage::MakeRootCurrent() { MakeCurrent({}, AnsiString()); }

void TrsStorage::SetRootSection(const AnsiString& path) {
  // An empty path means the root. Any other path is resolved from the root whatever its first
  // character, with missing sections created.
  if (path.empty()) {
    MakeRootCurrent();
  } else {
    std::vector<int> chain;
    startPoint_ = StartPoint::Root;
    // An invalid path returns here, leaving the current section unchanged and sending no notice.
    if (SectionFindChain(path, true, &chain) < 0) return;
    MakeCurrent(std::move(chain), path);
  }
  // The notice carries the path as passed, not the normalized text.
  Notify(scnRootSectionChanged, path);
}

bool TrsStorage::ChangeDownRootSection(const AnsiString& name) {
  std::vector<int> suffix;
  // The name is resolved relative to the current section even with a leading separator, and
  // nothing is created.
  startPoint_ = StartPoint::Current;
  if (SectionFindChain(name, false, &suffix) < 0) return false;
  chain_.insert(chain_.end(), suffix.begin(), suffix.end());
  // the name joins the text without its own leading or trailing separator
  std::string_view part(name);
  while (!part.empty() && IsSectionSeparator(part.front())) part.remove_prefix(1);
  if (!part.empty() && IsSectionSeparator(part.back())) part.remove_suffix(1);
  // E.g. current text "A" and name "\B\" give "A\B".
  if (!rootSection_.empty()) rootSection_ += '\\';
  rootSection_ += part;
  ++sectionGeneration_;
  RefreshRanges();
  return true;
}

bool TrsStorage::ChangeUpRootSection() {
  if (chain_.empty()) return false;
  chain_.pop_back();
  if (chain_.empty()) {
    rootSection_.clear();
  } else {
    // Drops the last component of the text, e.g. "A\B\C" becomes "A\B".
    const size_t p = LastSeparator(rootSection_);
    rootSection_.resize(p == AnsiString::npos ? 0 : p);
  }
  ++sectionGeneration_;
  RefreshRanges();
  return true;
}

// The number of direct children of the current section, taken from the cached child block.
int TrsStorage::SectionCount() const { return childFirst_ < 0 ? 0 : childLast_ - childFirst_; }

int32_t TrsStorage::SectionCurrentId() const { return CurrentId(); }

AnsiString TrsStorage::SectionName() const {
  return chain_.empty() ? AnsiString() : sections_[static_cast<size_t>(chain_.back())].Name;
}

// Walks up by parent Id to build the names root first, joined with '\' and with no leading
// separator. E.g. A > B > C gives "A\B\C". A parent's row precedes its child's, so only rows
// before the current one are searched.
AnsiString TrsStorage::SectionFullName(int index) const {
  if (index < 0 || index >= SectionTableCount()) return AnsiString();
  std::vector<int> rows;
  int row = index;
  while (row >= 0) {
    rows.push_back(row);
    const int32_t parent = sections_[static_cast<size_t>(row)].ParentId;
    if (parent <= 0) break;
    row = SectionFindById(0, row - 1, parent);
  }
  AnsiString out;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (!out.empty() || it != rows.rbegin()) out += '\\';
    out += sections_[static_cast<size_t>(*it)].Name;
  }
  return out;
}

int TrsStorage::SectionLevel(int index) const {
  // A top-level section is level 1; an invalid index gives 0.
  if (index < 0 || index >= SectionTableCount()) return 0;
  int level = 1;
  int row = index;
  while (sections_[static_cast<size_t>(row)].ParentId > 0) {
    row = SectionFindById(0, row - 1, sections_[static_cast<size_t>(row)].ParentId);
    if (row < 0) break;
    ++level;
  }
  return level;
}

const TrsSectionItem* TrsStorage::GetSectionItem(int index) const {
  if (index < 0 || index >= SectionTableCount()) return nullptr;
  return &sections_[static_cast<size_t>(index)];
}

bool TrsStorage::GetSectionChildRange(int& first, int& last) const {
  first = childFirst_;
  last = childLast_;
  // True only when the current section has at least one child.
  return childFirst_ >= 0 && childLast_ > childFirst_;
}

void TrsStorage::SectionList(std::vector<AnsiString>& names) const {
  names.clear();
  if (childFirst_ < 0) return;
  for (int i = childFirst_; i < childLast_; ++i) names.push_back(sections_[static_cast<size_t>(i)].Name);
}

void TrsStorage::KeyList(std::vector<AnsiString>& names) const {
  names.clear();
  if (keyFirst_ < 0) return;
  for (int i = keyFirst_; i < keyLast_; ++i) names.push_back(keys_[static_cast<size_t>(i)].Name);
}

// ---- keys --------------------------------------------------------------------------------------------------------

int TrsStorage::KeyFindAddItem(const AnsiString& path, bool add) {
  // The path is split at its last separator. No separator means the current section. A single
  // leading separator ("\Name") means the root. Any other section part goes through SectionFind,
  // which creates missing sections when add is set.
  if (path.empty()) return -1;
  const size_t p = LastSeparator(path);
  int32_t sectionId = 0;
  bool isCurrent = false;
  std::string_view name(path);
  if (p == AnsiString::npos) {
    sectionId = CurrentId();
    isCurrent = true;
  } else {
    name = name.substr(p + 1);
    if (name.empty()) return -1;
    if (p == 0) {
      sectionId = 0;
      // A root key is in the current section only while the root is current.
      isCurrent = chain_.empty();
    } else {
      const std::string_view sectionPart(path.data(), p);
      int row = -1;
      // The cache of the last resolved section is reused only when the generation is unchanged,
      // the cached row still holds the same Id, and the path text is identical. This guards
      // against rows that moved.
      if (memSectionGeneration_ == sectionGeneration_ && memSectionIndex_ >= 0 &&
          memSectionIndex_ < SectionTableCount() &&
          sections_[static_cast<size_t>(memSectionIndex_)].Id == memSectionId_ && memSectionPath_ == sectionPart) {
        row = memSectionIndex_;
      } else {
        const AnsiString part(sectionPart);
        row = SectionFind(part, add);
        if (row < 0) return -1;
        memSectionPath_ = part;
        memSectionIndex_ = row;
        memSectionId_ = sections_[static_cast<size_t>(row)].Id;
        memSectionGeneration_ = sectionGeneration_;
      }
      sectionId = sections_[static_cast<size_t>(row)].Id;
      // isCurrent lets the key search use the cached keyFirst_/keyLast_ block instead of a fresh
      // range search.
      isCurrent = row == SectionCurrentIndex();
    }
  }
  if (name.empty()) return -1;

  int index = -1;
  // The cache of the last key is checked against its row's section and name before reuse, because
  // rows shift on every insert and delete.
  if (memKeyIndex_ >= 0 && memKeyIndex_ < KeyTableCount() && memKeySectionId_ == sectionId &&
      keys_[static_cast<size_t>(memKeyIndex_)].SectionId == sectionId &&
      RSLCompareText(keys_[static_cast<size_t>(memKeyIndex_)].Name, name) == 0) {
    index = memKeyIndex_;
  } else {
    int first = -1, last = -1;
    if (isCurrent) {
      first = keyFirst_;
      last = keyLast_;
    } else if (!add) {
      first = 0;
      last = KeyTableCount();
    } else {
      KeyFindRange(sectionId, first, last);
    }
    // Keys usually come in name order (a file being read): a name after the range's last one is new.
    const bool afterLast = first >= 0 && last > first &&
                           CompareKey(keys_[static_cast<size_t>(last - 1)], sectionId, name) < 0;
    if (first >= 0 && last > first && !afterLast) index = KeyFindIdx(first, last - 1, sectionId, name);
    if (index < 0 && add) {
      // Inserting needs the section's exact block, so it is recomputed unless it is the cached
      // current one. A section without keys passes -1 and -1, and KeyAdd then searches the whole
      // table for where its block belongs.
      if (!isCurrent) KeyFindRange(sectionId, first, last);
      index = afterLast ? KeyAdd(last, last, name, sectionId) : KeyAdd(first, last, name, sectionId);
    }
    if (index >= 0) {
      memKeyName_.assign(name);
      memKeyIndex_ = index;
      memKeySectionId_ = sectionId;
    }
  }
  // Selecting the row in keyWrapper_ is what makes the typed getters and setters act on this key.
  if (index >= 0) keyWrapper_.SetCurrentIndex(index);
  return index;
}

int TrsStorage::KeyAdd(int first, int last, std::string_view name, int32_t sectionId) {
  const int count = KeyTableCount();
  int lo = first < 0 ? 0 : first;
  // Negative or oversized bounds fall back to the whole table, and an inverted range collapses to
  // its end.
  int hi = (last < 0 || last > count) ? count : last;
  if (lo > hi) lo = hi;
  auto it = std::lower_bound(keys_.begin() + lo, keys_.begin() + hi, 0,
                             [&](const TrsKeyItem& r, int) { return CompareKey(r, sectionId, name) < 0; });
  return KeyInsertAt(static_cast<int>(it - keys_.begin()), AnsiString(name), sectionId);
}

int TrsStorage::KeyInsertAt(int row, AnsiString&& name, int32_t sectionId) {
  KeyGrow(1);
  // Appending at the end avoids shifting any rows.
  if (row == KeyTableCount()) {
    TrsKeyItem& item = keys_.emplace_back();
    item.Name = std::move(name);
    item.SectionId = sectionId;
  } else {
    TrsKeyItem item;
    item.Name = std::move(name);
    item.SectionId = sectionId;
    keys_.insert(keys_.begin() + row, std::move(item));
  }
  // KeyRangeInserted keeps the cached current block right without a new search.
  KeyRangeInserted(row, sectionId);
  KeyOnAdd(row);
  return row;
}

int TrsStorage::KeyFindAddInCurrent(AnsiString&& name) {
  if (name.empty()) return -1;
  const int32_t sectionId = CurrentId();
  int row = -1;
  // Fast path for keys arriving in name order: a name after the current section's last key is
  // inserted at keyLast_ without searching.
  if (keyFirst_ >= 0 && CompareKey(keys_[static_cast<size_t>(keyLast_ - 1)], sectionId, name) < 0) {
    row = KeyInsertAt(keyLast_, std::move(name), sectionId);  // after the last one: the usual order of a file
  } else if (keyFirst_ >= 0) {
    row = KeyFindIdx(keyFirst_, keyLast_ - 1, sectionId, name);
    if (row < 0) row = KeyAdd(keyFirst_, keyLast_, name, sectionId);
  } else {
    // A current section with no keys gets its first key at the first row whose section Id is not
    // lower, where its block belongs.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), sectionId,
                               [](const TrsKeyItem& r, int32_t id) { return r.SectionId < id; });
    row = KeyInsertAt(static_cast<int>(it - keys_.begin()), std::move(name), sectionId);
  }
  keyWrapper_.SetCurrentIndex(row);
  return row;
}

bool TrsStorage::SectionAddAndEnter(const AnsiString& name) {
  if (name.empty()) return false;
  const int32_t parentId = CurrentId();
  // Reuses an existing child of the current section with that name, or creates one, and then makes
  // it current.
  int row = childFirst_ < 0 ? -1 : SectionFindIdxEx(childFirst_, childLast_ - 1, parentId, name);
  if (row < 0) row = SubSectionAddEx(parentId, name);
  if (row < 0) return false;
  chain_.push_back(row);
  if (!rootSection_.empty()) rootSection_ += '\\';
  rootSection_ += name;
  ++sectionGeneration_;
  RefreshRanges();
  if (clients_.WouldNotify(scnSectionAdd)) Notify(scnSectionAdd, SectionFullName(row));
  return true;
}

void TrsStorage::KeyRangeInserted(int row, int32_t sectionId) {
  // A row added to the current section extends its block, e.g. 5..8 becomes 5..9 whatever its
  // position. A row of another section inserted at or before keyFirst_ moves the block down one,
  // e.g. 5..8 becomes 6..9.
  if (sectionId == CurrentId()) {
    if (keyFirst_ < 0) {
      keyFirst_ = row;
      keyLast_ = row + 1;
    } else {
      ++keyLast_;
    }
  } else if (keyFirst_ >= 0 && row <= keyFirst_) {
    ++keyFirst_;
    ++keyLast_;
  }
}

void TrsStorage::KeyDeleteRows(int first, int last) {
  if (first < 0 || last <= first || last > KeyTableCount()) return;
  for (int i = first; i < last; ++i) KeyOnDeletion(i);
  keys_.erase(keys_.begin() + first, keys_.begin() + last);
  KeyShrink();
  // After a deletion the block is found again by search rather than adjusted.
  KeyFindRange(CurrentId(), keyFirst_, keyLast_);
}

bool TrsStorage::KeyExist(const AnsiString& path) { return KeyFindAddItem(path, false) >= 0; }

void TrsStorage::KeyDelete(const AnsiString& path) {
  const int i = KeyFindAddItem(path, false);
  if (i >= 0) KeyDeleteRows(i, i + 1);
}

int TrsStorage::KeyCount() const { return keyFirst_ < 0 ? 0 : keyLast_ - keyFirst_; }

const TrsKeyItem* TrsStorage::GetKeyItem(int index) const {
  if (index < 0 || index >= KeyTableCount()) return nullptr;
  return &keys_[static_cast<size_t>(index)];
}

bool TrsStorage::GetKeyRange(int& first, int& last) const {
  first = keyFirst_;
  last = keyLast_;
  return keyFirst_ >= 0 && keyLast_ > keyFirst_;
}

int TrsStorage::GetKeyType(const AnsiString& path) {
  const int i = KeyFindAddItem(path, false);
  // A missing key reports type -1.
  return i < 0 ? -1 : keys_[static_cast<size_t>(i)].Value.KeyType;
}

void TrsStorage::SetKeyType(const AnsiString& path, uint16_t type) {
  const int i = KeyFindAddItem(path, false);
  // The type is set through keyWrapper_ on the row just selected, while options below are written
  // into the row directly.
  if (i >= 0) keyWrapper_.SetKeyType(type);
}

int TrsStorage::GetKeyOptions(const AnsiString& path) {
  const int i = KeyFindAddItem(path, false);
  return i < 0 ? 0 : keys_[static_cast<size_t>(i)].Value.Options;
}

void TrsStorage::SetKeyOptions(const AnsiString& path, uint16_t options) {
  const int i = KeyFindAddItem(path, false);
  if (i >= 0) keys_[static_cast<size_t>(i)].Value.Options = options;
}

// ---- growth and shrink -------------------------------------------------------------------------------------

void TrsStorage::KeyGrow(int n) {
  // keyCapacity_ counts rows planned, apart from the vector's own capacity. E.g. capacity 16 full
  // of rows with n 1 grows to 24. The reserve at least doubles the vector to keep appends
  // amortized.
  if (keyCapacity_ - KeyTableCount() >= n) return;
  const int step = GrowStep(keyCapacity_);
  keyCapacity_ += n > step ? n : step;
  if (keys_.capacity() < static_cast<size_t>(keyCapacity_))
    keys_.reserve(std::max(static_cast<size_t>(keyCapacity_), keys_.capacity() * 2));
}

void TrsStorage::SectionGrow(int n) {
  if (sectionCapacity_ - SectionTableCount() >= n) return;
  const int step = GrowStep(sectionCapacity_);
  sectionCapacity_ += n > step ? n : step;
  if (sections_.capacity() < static_cast<size_t>(sectionCapacity_))
    sections_.reserve(std::max(static_cast<size_t>(sectionCapacity_), sections_.capacity() * 2));
}

void TrsStorage::KeySetCapacity(int capacity) {
  if (capacity < 0) capacity = 0;
  if (capacity < KeyTableCount()) {
    // Lowering capacity below the row count deletes the tail rows, calling KeyOnDeletion for each
    // first.
    for (int i = capacity; i < KeyTableCount(); ++i) KeyOnDeletion(i);
    keys_.erase(keys_.begin() + capacity, keys_.end());
  }
  keyCapacity_ = capacity;
  if (capacity == 0) {
    // a small table keeps its memory for the next load
    if (keys_.capacity() > 4096) std::vector<TrsKeyItem>().swap(keys_);
  } else if (keys_.capacity() > static_cast<size_t>(capacity) * 4 + 64) {
    std::vector<TrsKeyItem> moved;
    moved.reserve(static_cast<size_t>(capacity));
    std::move(keys_.begin(), keys_.end(), std::back_inserter(moved));
    keys_.swap(moved);
  }
  KeyFindRange(CurrentId(), keyFirst_, keyLast_);
}

void TrsStorage::SectionSetCapacity(int capacity) {
  if (capacity < 0) capacity = 0;
  // Erasing through SectionEraseRows sends the current section to the root if any of its rows
  // goes.
  if (capacity < SectionTableCount()) SectionEraseRows(capacity, SectionTableCount());
  sectionCapacity_ = capacity;
  if (capacity == 0) {
    if (sections_.capacity() > 4096) std::vector<TrsSectionItem>().swap(sections_);
    chain_.clear();
    rootSection_.clear();
    // The Id counter restarts only when the table is emptied, so Ids stay unique among the rows in
    // use.
    idCounter_ = 0;
    ++sectionGeneration_;
  } else if (sections_.capacity() > static_cast<size_t>(capacity) * 4 + 64) {
    std::vector<TrsSectionItem> moved;
    moved.reserve(static_cast<size_t>(capacity));
    std::move(sections_.begin(), sections_.end(), std::back_inserter(moved));
    sections_.swap(moved);
  }
  RefreshRanges();
}

void TrsStorage::KeyShrink() {
  if (keys_.empty()) {
    if (keyCapacity_ != 0) KeySetCapacity(0);
    return;
  }
  const int freeRows = keyCapacity_ - KeyTableCount();
  // Each call gives back half of the free rows, e.g. capacity 24 holding 10 keys drops to 17. An
  // empty table drops to capacity 0.
  if (freeRows / 2 > 0) KeySetCapacity(keyCapacity_ - freeRows / 2);
}

void TrsStorage::SectionShrink() {
  if (sections_.empty()) {
    // An empty table with a counter above 0 is also reset, so new Ids start again from 1.
    if (sectionCapacity_ != 0 || idCounter_ != 0) SectionSetCapacity(0);
    return;
  }
  const int freeRows = sectionCapacity_ - SectionTableCount();
  if (freeRows / 2 > 0) SectionSetCapacity(sectionCapacity_ - freeRows / 2);
}

}  // namespace ovr
