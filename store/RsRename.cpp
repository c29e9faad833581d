#include "store/RsRename.h"

#include <vector>

#include "store/RsSectionStream.h"
#include "store/RsStorage.h"
#include "store/RsUtils.h"

namespace ovr {
namespace {

// The components of a section path resolved from the root: the current section's path first for a relative
// one. False for a path with an empty component.
bool AbsoluteComponents(const TrsStorage& s, const AnsiString& path, std::vector<AnsiString>& out) {
  out.clear();
  size_t begin = 0, end = path.size();
  if (!path.empty() && !IsSectionSeparator(path[0])) {
    const AnsiString current = s.SectionFullName(s.SectionCurrentIndex());
    if (!current.empty() && !AbsoluteComponents(s, "\\" + current, out)) return false;
  }
  while (begin < end && IsSectionSeparator(path[begin])) ++begin;
  if (end > begin && IsSectionSeparator(path[end - 1])) --end;
  if (begin >= end) return false;
  for (size_t pos = begin; pos <= end;) {
    size_t stop = pos;
    while (stop < end && !IsSectionSeparator(path[stop])) ++stop;
    if (stop == pos) return false;
    out.push_back(path.substr(pos, stop - pos));
    pos = stop + 1;
  }
  return true;
}

}  // namespace

void KeyRename(TrsStorage& storage, const AnsiString& oldPath, const AnsiString& newPath) {
  const int oldRow = storage.KeyFindAddItem(oldPath, false);
  if (oldRow < 0) return;
  if (storage.KeyFindAddItem(newPath, false) == oldRow) return;  // the same key: renaming would lose it
  TrsKeyValue value;
  storage.KeyWrapper().SetCurrentIndex(oldRow);
  storage.KeyWrapper().AssignValueTo(value);
  if (storage.KeyFindAddItem(newPath, true) < 0) return;
  storage.KeyWrapper().AssignValue(value);
  storage.KeyDelete(oldPath);
}

void SectionRename(TrsStorage& storage, const AnsiString& oldPath, const AnsiString& newPath) {
  TrsClientsSuspended quiet(storage.Clients());
  const int oldRow = storage.SectionFind(oldPath, false);
  if (oldRow < 0) return;
  // The new section must not be the old one nor lie inside it: deleting the old subtree would take it along.
  std::vector<AnsiString> from, to;
  if (!AbsoluteComponents(storage, oldPath, from) || !AbsoluteComponents(storage, newPath, to)) return;
  if (to.size() >= from.size()) {
    bool inside = true;
    for (size_t i = 0; i < from.size() && inside; ++i) inside = RSLCompareText(from[i], to[i]) == 0;
    if (inside) return;
  }
  TrsMemoryStream subtree;
  SectionSaveToStream(storage, oldPath, subtree);  // raises before anything changed
  const int32_t oldId = storage.GetSectionItem(oldRow)->Id;
  const int newRow = storage.SectionFind(newPath, true);
  if (newRow < 0) return;
  subtree.SetPosition(0);
  SectionLoadFromStream(storage, storage.SectionFullName(newRow), subtree);
  // The old section is found again by its id: loading may have moved its row (or, when the new section is
  // one of its ancestors, already removed it).
  const int row = storage.SectionFindById(0, storage.SectionTableCount() - 1, oldId);
  if (row >= 0) storage.SectionDelete("\\" + storage.SectionFullName(row));
}

}  // namespace ovr
