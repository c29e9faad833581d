/*
 * Keeps one process-wide map from id to text, which every lookup, formatting and item-list helper
 * here reads through Texts(). The map is parsed from the built-in string table source on first use
 * and changed in place by language modules. Formatting completes each numbered placeholder with
 * its type before calling Format, and turns any exception into a fixed error text.
 */
#include "model/ResString.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "model/StringTable.h"
#include "resources/ResourceData.h"

namespace ovr {
namespace {

std::map<int32_t, AnsiString>& Texts() {
  // The function-local static is built on the first call, so the source is parsed only when a text
  // is first needed. The parser's problem list is dropped here.
  static std::map<int32_t, AnsiString> texts = ParseStringTable(StringTableSource()).texts;
  return texts;
}

AnsiString FormatTyped(ResId id, const std::vector<AnsiString>& types, const std::vector<FormatArg>& args) {
  try {
    // Too few types ends in the error text, as any other exception thrown below does.
    if (types.size() < args.size()) throw std::invalid_argument("an argument without type");
    return Format(AddPlaceholderTypes(LoadResString(id), types, args.size()), args);
  } catch (const std::exception&) {
    return "Format error for Res Key:" + std::to_string(id);
  }
}

}  // namespace

void ApplyLanguageTexts(const std::map<int32_t, AnsiString>& texts) {
  for (const auto& [id, text] : texts) Texts()[id] = text;
}

void RestoreBuiltInTexts() { Texts() = ParseStringTable(StringTableSource()).texts; }

AnsiString LoadResString(ResId id) {
  const auto& texts = Texts();
  const auto it = texts.find(id);
  return it == texts.end() ? AnsiString() : it->second;
}

AnsiString FormatResString(ResId id, std::initializer_list<AnsiString> types, const std::vector<FormatArg>& args) {
  return FormatTyped(id, types, args);
}

AnsiString FormatResString(ResId id, const std::vector<char>& types, const std::vector<FormatArg>& args) {
  std::vector<AnsiString> letters;
  // Each type letter becomes a one-character text, so both overloads share FormatTyped.
  for (char c : types) letters.emplace_back(1, c);
  return FormatTyped(id, letters, args);
}

// The item's object is the id, which IndexOfResId and ResIdAt read back later.
int AddResStringObject(ItemList& items, ResId id) { return items.Add(LoadResString(id), id); }

int IndexOfResId(const ItemList& items, ResId id) {
  const int n = items.Count();
  for (int i = 0; i < n; ++i)
    if (items.ObjectAt(i) == id) return i;
  return -1;
}

ResId ResIdAt(const ItemList& items, int position) {
  if (position < 0 || position >= items.Count()) return 0;
  return items.ObjectAt(position);
}

}  // namespace ovr
