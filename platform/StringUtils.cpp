/*
 * Trims, changes case and compares 8-bit text, folding only the ASCII letters, so bytes above 127
 * pass through unchanged and compare by their unsigned value.
 */
#include "platform/StringUtils.h"

namespace ovr {
namespace {

char FoldUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char FoldLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// Control bytes and the space count as blank. The unsigned cast keeps bytes above 127, such as
// 0xA0, from looking negative and counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

AnsiString Trim(const AnsiString& s) { return TrimRight(TrimLeft(s)); }

AnsiString TrimLeft(const AnsiString& s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

AnsiString TrimRight(const AnsiString& s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return s.substr(0, n);
}

AnsiString UpperCase(const AnsiString& s) {
  AnsiString out(s);
  for (char& c : out) c = FoldUpper(c);
  return out;
}

AnsiString LowerCase(const AnsiString& s) {
  AnsiString out(s);
  for (char& c : out) c = FoldLower(c);
  return out;
}

// Compares folded bytes up to the shorter length. When they tie, the shorter string sorts first,
// so "ab" against "AbC" gives -1.
int CompareText(const AnsiString& a, const AnsiString& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(FoldUpper(a[i]));
    const auto cb = static_cast<unsigned char>(FoldUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The size test answers unequal lengths without scanning any bytes.
bool SameText(const AnsiString& a, const AnsiString& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

}  // namespace ovr
