#pragma once
// The French text of an English number text: "," and "." swapped, grouping by the no-break space (0xA0).
#include <string>

namespace ovr::test {

inline std::string French(const std::string& en) {
  std::string out;
  for (char c : en) out.push_back(c == '.' ? ',' : c == ',' ? '\xA0' : c);
  return out;
}

}  // namespace ovr::test
