#pragma once
// Test programs that run once per real locale, selected with LOCPATH and LC_ALL of the process (see
// tests/CMakeLists.txt, `ovr_real_locale_tests`): the row of a table for this run's locale, and whether that locale
// is compiled where LOCPATH points.
#include <locale.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace ovr::test {

// The row of `table` whose `locale` is the one LC_ALL names; null when there is none.
template <typename Row, std::size_t N>
const Row* RowOfThisLocale(const Row (&table)[N]) {
  const char* name = std::getenv("LC_ALL");
  for (const Row& row : table)
    if (name && std::string(name) == row.locale) return &row;
  return nullptr;
}

// Whether the locale LC_ALL names can be opened (it is compiled under LOCPATH).
inline bool ThisLocaleIsCompiled() {
  const locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return false;
  freelocale(loc);
  return true;
}

}  // namespace ovr::test
