/*
 * Converts a section's subtree to a little-endian byte stream and back. Saving walks the section
 * table depth-first with an explicit stack of frames. Opening a section writes its two counts,
 * then each child's name and whole subtree, and its keys once its children are done. The bytes are
 * built in memory and written in one call. Loading parses the rest of the stream into a flat list
 * of Enter, Leave and Key steps, checking everything before the store changes. It then creates and
 * empties the target section and replays the steps there, with RestoreRootSection putting the
 * previous RootSection back.
 */
#include "store/RsSectionStream.h"

#include <bit>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

#include "store/RsStorage.h"
#include "store/RsUtils.h"

namespace ovr {
namespace {

// ---- names and values ------------------------------------------------------------------------------------------

// Why a name cannot stand in a section stream; nullptr when it can.
const char* NameFault(std::string_view name) {
  if (name.empty()) return "an empty name";
  // The length is stored in a single byte, so 255 is the most it can state.
  if (name.size() > kSectionStreamMaxName) return "a name longer than 255 bytes";
  for (char c : name)
    if (IsSectionSeparator(c)) return "a name holding a separator";
  return nullptr;
}

// Bytes of the value of each type after the type code; -1 for a length-prefixed value, -2 for an unknown type.
int ValueWidth(uint16_t type) {
  // PutKey and ReadValue both rely on this layout, and ReadValue repeats it in its own switch, so
  // a type given a width here also needs a case there.
  switch (type) {
    case ktNone: return 0;
    case ktString:
    case ktBuffer: return -1;
    case ktInteger:
    case ktBoolean:
    case ktPointer: return 4;
    case ktFloat:
    case ktCurrency:
    case ktDateTime:
    case ktInt64:
    case ktPoint: return 8;
    default: return -2;
  }
}

void PutU16(std::string& out, uint16_t v) {
  // Low byte first: 0x1234 is written as 0x34, then 0x12.
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The fixed-width value of a key as its little-endian bytes.
void PutSlot(std::string& out, const TrsKeyValue& v) {
  switch (v.KeyType) {
    case ktInteger:
    case ktBoolean: PutU32(out, static_cast<uint32_t>(v.Get<int32_t>())); break;
    // On a 64-bit build only the low 32 bits are kept, and ReadValue zero-extends them back.
    case ktPointer: PutU32(out, static_cast<uint32_t>(static_cast<uintptr_t>(v.Get<intptr_t>()))); break;
    case ktFloat:
    // The double's bit pattern is copied unchanged, so ReadValue's bit_cast returns exactly the
    // same value, NaNs and signed zeros included.
    case ktDateTime: PutU64(out, std::bit_cast<uint64_t>(v.Get<double>())); break;
    case ktCurrency:
    case ktInt64: PutU64(out, static_cast<uint64_t>(v.Get<int64_t>())); break;
    case ktPoint: {
      const TrsPoint p = v.Get<TrsPoint>();
      PutU32(out, static_cast<uint32_t>(p.x));
      PutU32(out, static_cast<uint32_t>(p.y));
      break;
    }
    // PutKey calls this only for widths 0, 4 and 8, and ktNone, the width-0 type, has no value
    // bytes.
    default: break;
  }
}

[[noreturn]] void CannotWrite(const AnsiString& what, const char* fault) {
  rsError(egSetKeyValue, "Can't write " + what + " to a section stream: " + fault + ".");
}

void PutName(std::string& out, const AnsiString& name) {
  // The single length byte would wrap for longer names, so both callers pass the name through
  // NameFault first.
  out.push_back(static_cast<char>(name.size()));
  out += name;
}

void PutKey(std::string& out, TrsStorage& s, int row) {
  const TrsKeyItem& key = *s.GetKeyItem(row);
  // The full name is built only when an error is about to be raised, because building it moves the
  // key wrapper's current row.
  const auto what = [&] {
    s.KeyWrapper().SetCurrentIndex(row);
    return "key \"" + s.KeyWrapper().GetFullName() + "\"";
  };
  // Every check comes before the first appended byte, so a refused key adds nothing to `out`.
  if (const char* fault = NameFault(key.Name)) CannotWrite(what(), fault);
  const int width = ValueWidth(key.Value.KeyType);
  if (width == -2) CannotWrite(what(), "a key type without a value layout");
  if (width == -1 && key.Value.Data.size() > UINT32_MAX) CannotWrite(what(), "a value longer than 4 GB");
  // A ktInteger key "A" holding 5 appends 01 'A', the two type-code bytes, then 05 00 00 00.
  PutName(out, key.Name);
  PutU16(out, key.Value.KeyType);
  if (width == -1) {
    PutU32(out, static_cast<uint32_t>(key.Value.Data.size()));
    out += key.Value.Data;
  } else {
    PutSlot(out, key.Value);
  }
}

// ---- reading -----------------------------------------------------------------------------------------------------

[[noreturn]] void Damaged(const char* what) {
  rsError(egGetKeyValue, AnsiString("Damaged section stream: ") + what + ".");
}

// Bounds-checked cursor over the stream's bytes. Every read goes through Take, which raises
// Damaged with the caller's message rather than reading past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t Position() const { return pos_; }
  size_t Left() const { return bytes_.size() - pos_; }
  std::string_view Take(size_t n, const char* what) {
    if (Left() < n) Damaged(what);
    const std::string_view s = bytes_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  uint64_t Number(size_t width, const char* what) {
    const std::string_view s = Take(width, what);
    uint64_t v = 0;
    // Bytes are folded from the last to the first, which decodes little-endian: 34 12 with width 2
    // gives 0x1234.
    for (size_t i = width; i-- > 0;) v = v << 8 | static_cast<uint8_t>(s[i]);
    return v;
  }
  AnsiString Name(const char* what) {
    // A length byte of 0 is accepted here, and NameFault then rejects the empty name.
    const size_t n = static_cast<uint8_t>(Take(1, what)[0]);
    AnsiString name(Take(n, what));
    if (const char* fault = NameFault(name)) Damaged(fault);
    return name;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

struct CaseLess {
  // Two names that RSLCompareText rates equal count as one in Parse's duplicate sets.
  bool operator()(const AnsiString& a, const AnsiString& b) const { return RSLCompareText(a, b) < 0; }
};

// One step of applying a parsed stream, in stream order.
struct Step {
  // Enter carries a section name, Key carries a name and a value, and Leave carries neither.
  enum Kind { Enter, Leave, Key } kind;
  AnsiString name;
  TrsKeyValue value;
};

TrsKeyValue ReadValue(Reader& r) {
  TrsKeyValue v;
  // The type comes first so that the switch knows how many value bytes follow.
  v.KeyType = static_cast<uint16_t>(r.Number(2, "key type cut short"));
  switch (v.KeyType) {
    case ktNone: break;
    case ktString:
    case ktBuffer: {
      const uint64_t n = r.Number(4, "value length cut short");
      // Take checks the length against the bytes left, so a huge stated length raises instead of
      // allocating.
      v.Data = AnsiString(r.Take(static_cast<size_t>(n), "value cut short"));
      break;
    }
    case ktInteger:
    case ktBoolean: v.Put(static_cast<int32_t>(static_cast<uint32_t>(r.Number(4, "value cut short")))); break;
    case ktPointer:
      v.Put(static_cast<intptr_t>(static_cast<uint32_t>(r.Number(4, "value cut short"))));
      break;
    case ktFloat:
    case ktDateTime: v.Put(std::bit_cast<double>(r.Number(8, "value cut short"))); break;
    case ktCurrency:
    case ktInt64: v.Put(static_cast<int64_t>(r.Number(8, "value cut short"))); break;
    case ktPoint: {
      TrsPoint p;
      p.x = static_cast<int32_t>(static_cast<uint32_t>(r.Number(4, "value cut short")));
      p.y = static_cast<int32_t>(static_cast<uint32_t>(r.Number(4, "value cut short")));
      v.Put(p);
      break;
    }
    default: Damaged("unknown key type");
  }
  return v;
}

// Parses one section stream into the steps that rebuild it; the reader is left after it.
std::vector<Step> Parse(Reader& r) {
  // Children and keys still to read for one open section, plus the names already seen in it.
  struct Frame {
    uint64_t sections, keys;
    std::set<AnsiString, CaseLess> sectionNames, keyNames;
  };
  const auto counts = [&r] {
    Frame f;
    f.sections = r.Number(4, "section count cut short");
    f.keys = r.Number(4, "key count cut short");
    // Every child takes at least 10 bytes and every key at least 4: counts beyond that cannot be true.
    if (f.sections > r.Left() / 10 || f.keys > r.Left() / 4 || f.sections * 10 + f.keys * 4 > r.Left())
      Damaged("counts larger than the stream");
    return f;
  };
  std::vector<Step> steps;
  std::vector<Frame> stack;
  // The bytes 01 00 00 00 00 00 00 00, then 01 'S', then eight zero bytes parse to Enter S, Leave.
  // For the child, 10 bytes remain, which passes the check 1 * 10 > 10.
  stack.push_back(counts());
  // The parse ends when the outermost frame is emptied, so Position then marks the end of this
  // section stream and any bytes after it stay unread.
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.sections > 0) {
      // The count is decremented before the push, because pushing may reallocate the stack and
      // leave f dangling.
      --f.sections;
      AnsiString name = r.Name("section name cut short");
      if (!f.sectionNames.insert(name).second) Damaged("a section name given twice");
      steps.push_back({Step::Enter, std::move(name), {}});
      stack.push_back(counts());  // invalidates f
    } else if (f.keys > 0) {
      --f.keys;
      AnsiString name = r.Name("key name cut short");
      if (!f.keyNames.insert(name).second) Damaged("a key name given twice");
      steps.push_back({Step::Key, std::move(name), ReadValue(r)});
    } else {
      stack.pop_back();
      // The outermost frame gets no Leave, because its section is the target the caller makes
      // current before the replay.
      if (!stack.empty()) steps.push_back({Step::Leave, {}, {}});
    }
  }
  return steps;
}

// Makes the previous current section current again when it ends, also on an exception.
class RestoreRootSection {
 public:
  explicit RestoreRootSection(TrsStorage& s) : s_(s), previous_(s.RootSection()) {}
  ~RestoreRootSection() {
    try {
      s_.SetRootSection(previous_);
    } catch (...) {
      // a notification handler that fails here cannot be reported from a destructor
    }
  }
  RestoreRootSection(const RestoreRootSection&) = delete;
  RestoreRootSection& operator=(const RestoreRootSection&) = delete;

 private:
  TrsStorage& s_;
  AnsiString previous_;
};

}  // namespace

void SectionSaveToStream(TrsStorage& storage, const AnsiString& path, TrsStream& stream) {
  // Row -1 stands for the root, whose id is 0.
  int row = -1;
  if (!path.empty()) {
    row = storage.SectionFind(path, false);
    if (row < 0) return;
  }
  struct Frame {
    int next, last;  // children still to write
    int32_t id;
  };
  // Writes a section's two counts as soon as it is opened. The returned frame holds its children's
  // rows, and its keys are written only when the frame is popped, matching the format's order.
  const auto open = [&storage](std::string& out, int32_t id) {
    Frame f{-1, -1, id};
    int kf = -1, kl = -1;
    storage.SectionFindRange(id, f.next, f.last);
    storage.KeyFindRange(id, kf, kl);
    // The ranges are half-open [first, last), so the count is last - first, and a first of -1
    // means none.
    PutU32(out, f.next < 0 ? 0u : static_cast<uint32_t>(f.last - f.next));
    PutU32(out, kf < 0 ? 0u : static_cast<uint32_t>(kl - kf));
    return f;
  };
  // The whole stream is built first so that a name it cannot hold leaves the stream untouched.
  std::string out;
  std::vector<Frame> stack;
  stack.push_back(open(out, row < 0 ? 0 : storage.GetSectionItem(row)->Id));
  while (!stack.empty()) {
    Frame& f = stack.back();
    // Each child is written fully, through its own frame, before the next sibling's name.
    if (f.next >= 0 && f.next < f.last) {
      const int child = f.next++;
      const TrsSectionItem& item = *storage.GetSectionItem(child);
      if (const char* fault = NameFault(item.Name))
        CannotWrite("section \"" + storage.SectionFullName(child) + "\"", fault);
      PutName(out, item.Name);
      stack.push_back(open(out, item.Id));  // invalidates f
      continue;
    }
    int kf = -1, kl = -1;
    storage.KeyFindRange(f.id, kf, kl);
    // The kf >= 0 test covers the (-1, -1) range of a section without keys.
    for (int k = kf; kf >= 0 && k < kl; ++k) PutKey(out, storage, k);
    stack.pop_back();
  }
  stream.Write(out);
}

void SectionLoadFromStream(TrsStorage& storage, const AnsiString& path, TrsStream& stream) {
  // Everything is checked before anything changes: the stream, then the path (an invalid one would leave the
  // current section current).
  const uint64_t start = stream.Position();
  std::vector<Step> steps;
  // A stream already at its end still creates and empties the section, but no steps are read.
  const bool read = start < stream.Size();
  uint64_t end = start;
  if (read) {
    const std::string bytes = stream.ReadRest();
    // The position goes back to start at once, so a Parse that raises leaves the stream where the
    // caller had it.
    stream.SetPosition(start);
    Reader r(bytes);
    steps = Parse(r);
    // Only the bytes this section stream used are consumed, and anything after them stays for the
    // caller.
    end = start + r.Position();
  }
  // A relative path gets a leading separator, so the search starts from the root as SetRootSection
  // does. If the path can be neither found nor created, the call returns with the stream still at
  // start.
  if (!path.empty() && storage.SectionFind(IsSectionSeparator(path[0]) ? path : "\\" + path, true) < 0) return;
  stream.SetPosition(end);

  // The store changes only from here on, and the guard restores the previous RootSection on return
  // or exception.
  RestoreRootSection restore(storage);
  storage.SetRootSection(path);
  // Clear empties only the current section, which SetRootSection has just made the target.
  storage.Clear();
  if (!read) return;
  for (Step& step : steps) {
    switch (step.kind) {
      case Step::Enter:
        storage.SectionAdd(step.name);
        // Each new child is entered right away, so the following steps land inside it until its
        // Leave.
        storage.ChangeDownRootSection(step.name);
        break;
      case Step::Leave: storage.ChangeUpRootSection(); break;
      case Step::Key: {
        int first = -1, last = -1;
        storage.GetKeyRange(first, last);
        // KeyAdd inserts without a duplicate check. That holds here because Parse rejected
        // repeated names and Clear left the section empty. The row is placed within the range
        // GetKeyRange gives.
        const int row = storage.KeyAdd(first, last, step.name, storage.SectionCurrentId());
        // The whole parsed value, type included, replaces the new key's value.
        storage.KeyValueAt(row) = std::move(step.value);
        break;
      }
    }
  }
}

}  // namespace ovr
