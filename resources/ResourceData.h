#pragma once
// Data files compiled into the program.
#include <string_view>

namespace ovr {

// The string table source (UTF-8 text, one entry a line: id, a tab, the text; see strings.txt).
std::string_view StringTableSource();

}  // namespace ovr
