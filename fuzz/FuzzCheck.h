#pragma once
// The check of the fuzz targets: a broken rule aborts (libFuzzer keeps the input) and names the line.
#include <cstdio>
#include <cstdlib>

namespace ovr::fuzz {

inline void Check(bool ok, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check failed: %s:%u\n", file, line);
  std::abort();
}

}  // namespace ovr::fuzz
