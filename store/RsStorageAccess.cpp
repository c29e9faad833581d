// Typed reads and writes of the settings store by path, and string lists kept as numbered keys.
#include <string>

#include "store/RsStorage.h"

namespace ovr {

// Keeps the current section of a store and makes it current again when it dies (the root when the section
// is gone meanwhile).
class TrsStorage::CurrentSectionScope {
 public:
  // The current section is recorded as section Ids rather than rows, because rows shift whenever
  // sections are inserted or deleted while the scope is alive.
  explicit CurrentSectionScope(TrsStorage& s) : s_(s), text_(s.rootSection_) {
    for (int row : s.chain_) ids_.push_back(s.sections_[static_cast<size_t>(row)].Id);
  }
  ~CurrentSectionScope() {
    std::vector<int> chain;
    int from = 0;
    // Each Id is looked up only after the row found for its parent. This works because a child's
    // row follows its parent's: the table sorts by parent Id, and Ids only grow as sections are
    // made.
    for (int32_t id : ids_) {
      const int row = s_.SectionFindById(from, s_.SectionTableCount() - 1, id);
      // If any section of the saved chain has been deleted meanwhile, the store falls back to the
      // root rather than keeping a partial chain.
      if (row < 0) {
        s_.MakeRootCurrent();
        return;
      }
      chain.push_back(row);
      from = row + 1;
    }
    // MakeCurrent also bumps the section generation and refreshes the key and child ranges.
    s_.MakeCurrent(std::move(chain), text_);
  }
  CurrentSectionScope(const CurrentSectionScope&) = delete;
  CurrentSectionScope& operator=(const CurrentSectionScope&) = delete;

  // Makes a section path current (taken from the root with a leading separator, else from the current
  // section), creating it when missing. False for an invalid path.
  bool Enter(const AnsiString& path) {
    // An empty path leaves the current section as it is and counts as success.
    if (path.empty()) return true;
    std::vector<int> suffix;
    // Missing sections on the path are created. suffix receives the rows of the path's own
    // components only.
    if (s_.SectionFindChain(path, true, &suffix) < 0) return false;
    std::vector<int> chain;
    // chain_ is copied only after the lookup, because creating sections shifts rows and
    // SubSectionAddEx updates chain_ to match.
    if (!IsSectionSeparator(path[0])) chain = s_.chain_;
    chain.insert(chain.end(), suffix.begin(), suffix.end());
    // An absolute path is stored as given. A relative one is joined to the current text, e.g. text
    // "A" and path "B\C" give "A\B\C".
    s_.MakeCurrent(std::move(chain), IsSectionSeparator(path[0]) || s_.rootSection_.empty()
                                         ? path
                                         : s_.rootSection_ + "\\" + path);
    return true;
  }

 private:
  TrsStorage& s_;
  AnsiString text_;
  std::vector<int32_t> ids_;
};

void TrsStorage::SectionClear(const AnsiString& path) {
  // The scope puts the caller's current section back after the clear. An empty path does nothing,
  // instead of clearing the current section. A missing section is created by Enter and then
  // cleared.
  CurrentSectionScope scope(*this);
  if (path.empty() || !scope.Enter(path)) return;
  Clear();
}

// ---- reads --------------------------------------------------------------------------------------------------------

AnsiString TrsStorage::ReadString(const AnsiString& path, const AnsiString& def) {
  // With add false, KeyFindAddItem only looks the key up and, on success, selects it in
  // keyWrapper_, which the getter then reads. Any failure returns def, such as an empty path, a
  // path ending in a separator, or a missing section or key.
  return KeyFindAddItem(path, false) < 0 ? def : keyWrapper_.GetAsString();
}

// Plain alias of ReadString.
AnsiString TrsStorage::ReadText(const AnsiString& path, const AnsiString& def) { return ReadString(path, def); }

int32_t TrsStorage::ReadInteger(const AnsiString& path, int32_t def) {
  return KeyFindAddItem(path, false) < 0 ? def : keyWrapper_.GetAsInteger();
}

int64_t TrsStorage::ReadInt64(const AnsiString& path, int64_t def) {
  return KeyFindAddItem(path, false) < 0 ? def : keyWrapper_.GetAsInt64();
}

double TrsStorage::ReadFloat(const AnsiString& path, double def) {
  return KeyFindAddItem(path, false) < 0 ? def : keyWrapper_.GetAsFloat();
}

int64_t TrsStorage::ReadCurrency(const AnsiString& path, int64_t def) {
  return KeyFindAddItem(path, false) < 0 ? def : keyWrapper_.GetAsCurrency();
}

TDateTime TrsStorage::ReadDateTime(const AnsiString& path, TDateTime def) {
  return KeyFindAddItem(path, false) < 0 ? def : keyWrapper_.GetAsDateTime();
}

bool TrsStorage::ReadBoolean(const AnsiString& path, bool def) {
  return KeyFindAddItem(path, false) < 0 ? def : keyWrapper_.GetAsBoolean();
}

void* TrsStorage::ReadPointer(const AnsiString& path, void* def) {
  return KeyFindAddItem(path, false) < 0 ? def : keyWrapper_.GetAsPointer();
}

void TrsStorage::ReadPoint(const AnsiString& path, TrsPoint& point) {
  // When the key is missing, point keeps the value it had.
  if (KeyFindAddItem(path, false) >= 0) point = keyWrapper_.GetAsPoint();
}

int TrsStorage::ReadBuffer(const AnsiString& path, void* destination, int size) {
  // A missing key reads 0 bytes. Otherwise the count is whatever GetAsBuffer reports for the given
  // size.
  return KeyFindAddItem(path, false) < 0 ? 0 : keyWrapper_.GetAsBuffer(destination, size);
}

int64_t TrsStorage::ReadStream(const AnsiString& path, TrsStream& stream) {
  return KeyFindAddItem(path, false) < 0 ? 0 : keyWrapper_.GetAsStream(stream);
}

bool TrsStorage::ReadArray(const AnsiString& path, TrsVariant& value) {
  // When the key is missing, value is left as it was and false tells the caller.
  if (KeyFindAddItem(path, false) < 0) return false;
  value = keyWrapper_.GetAsArray();
  return true;
}

TrsVariant TrsStorage::GetValue(const AnsiString& path) {
  // A missing key gives a default-constructed variant.
  return KeyFindAddItem(path, false) < 0 ? TrsVariant() : keyWrapper_.GetAsVariant();
}

// ---- writes ------------------------------------------------------------------------------------------------------

void TrsStorage::WriteString(const AnsiString& path, const AnsiString& value) {
  // With add true, the key and any missing sections on the path are created before the setter
  // writes to the selected key. A path that cannot name a key, such as an empty one or one ending
  // in a separator, is ignored silently.
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsString(value);
}

// Plain alias of WriteString.
void TrsStorage::WriteText(const AnsiString& path, const AnsiString& value) { WriteString(path, value); }

void TrsStorage::WriteInteger(const AnsiString& path, int32_t value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsInteger(value);
}

void TrsStorage::WriteInt64(const AnsiString& path, int64_t value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsInt64(value);
}

void TrsStorage::WriteFloat(const AnsiString& path, double value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsFloat(value);
}

void TrsStorage::WriteCurrency(const AnsiString& path, int64_t amount) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsCurrency(amount);
}

void TrsStorage::WriteDateTime(const AnsiString& path, TDateTime value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsDateTime(value);
}

void TrsStorage::WriteBoolean(const AnsiString& path, bool value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsBoolean(value);
}

void TrsStorage::WritePoint(const AnsiString& path, TrsPoint value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsPoint(value);
}

void TrsStorage::WritePointer(const AnsiString& path, void* value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsPointer(value);
}

void TrsStorage::WriteBuffer(const AnsiString& path, const void* bytes, int count) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsBuffer(bytes, count);
}

void TrsStorage::WriteStream(const AnsiString& path, TrsStream& stream) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsStream(stream);
}

void TrsStorage::WriteArray(const AnsiString& path, const TrsVariant& value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsArray(value);
}

void TrsStorage::SetValue(const AnsiString& path, const TrsVariant& value) {
  if (KeyFindAddItem(path, true) >= 0) keyWrapper_.SetAsVariant(value);
}

// ---- string lists -------------------------------------------------------------------------------------------------

namespace {

void SplitListPath(const AnsiString& path, AnsiString& section, AnsiString& list) {
  // Splits at the last '/' or '\'. "Opts\Recent" gives section "Opts" and list "Recent". "Recent"
  // gives an empty section, meaning the current one. "Opts\" gives an empty list, which callers
  // reject.
  const size_t p = path.find_last_of("/\\");
  if (p == AnsiString::npos) {
    section.clear();
    list = path;
  } else {
    section = path.substr(0, p);
    list = path.substr(p + 1);
  }
}

// The number after "<list>.Item" in a key name; false when the name is not an item of that list.
bool ItemNumber(const AnsiString& name, const AnsiString& prefix, uint64_t& number) {
  // The name must be strictly longer than the prefix, so a bare "<list>.Item" is not an item. The
  // prefix is compared through RSLCompareText.
  if (name.size() <= prefix.size() || RSLCompareText(std::string_view(name).substr(0, prefix.size()), prefix) != 0)
    return false;
  number = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (c < '0' || c > '9') return false;
    // Digits stop accumulating once the value reaches 2^40, so it cannot overflow. Such an item
    // still counts as far beyond any real list. E.g. "Recent.Item12" gives 12.
    if (number < (1ull << 40)) number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

// Each string is stored under "<list>.Item<i>" in the given section. Existing items below the new
// count are overwritten rather than deleted.
void TrsStorage::WriteStrings(const AnsiString& path, const std::vector<AnsiString>& strings) {
  AnsiString section, list;
  SplitListPath(path, section, list);
  if (list.empty()) return;
  CurrentSectionScope scope(*this);
  if (!scope.Enter(section)) return;
  const AnsiString prefix = list + ".Item";
  if (keyFirst_ >= 0) {
    // Walks backwards so that deleting row i never shifts rows still to be visited. KeyDeleteRows
    // refreshes keyFirst_ and keyLast_ for the entered section.
    for (int i = keyLast_ - 1; i >= keyFirst_; --i) {
      const AnsiString& name = keys_[static_cast<size_t>(i)].Name;
      uint64_t n = 0;
      // Removes a key named exactly like the list, and every item numbered at or past the new
      // count. Writing 3 strings to "Recent" therefore keeps Item0..Item2 and deletes Item3 and
      // higher.
      if (RSLCompareText(name, list) == 0 || (ItemNumber(name, prefix, n) && n >= strings.size()))
        KeyDeleteRows(i, i + 1);
      // When the section loses its last key its range becomes -1, and the loop must stop.
      if (keyFirst_ < 0) break;
    }
  }
  for (size_t i = 0; i < strings.size(); ++i) {
    if (KeyFindAddItem(prefix + std::to_string(i), true) >= 0) keyWrapper_.SetAsString(strings[i]);
  }
}

bool TrsStorage::ReadStrings(const AnsiString& path, std::vector<AnsiString>& strings) {
  // The output is emptied first, so it is empty on every false return.
  strings.clear();
  AnsiString section, list;
  SplitListPath(path, section, list);
  if (list.empty()) return false;
  CurrentSectionScope scope(*this);
  // As in Enter, a missing section is created even though this only reads.
  if (!scope.Enter(section)) return false;
  const AnsiString prefix = list + ".Item";
  // Reads Item0, Item1 and so on up to the first missing number. A gap ends the list, so "Item0,
  // Item2" reads one string.
  for (size_t i = 0;; ++i) {
    if (KeyFindAddItem(prefix + std::to_string(i), false) < 0) break;
    strings.push_back(keyWrapper_.GetAsString());
  }
  return !strings.empty();
}

}  // namespace ovr
