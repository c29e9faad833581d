#pragma once
// Small text helpers of the class library on 8-bit text.
#include "platform/AnsiString.h"

namespace ovr {

AnsiString Trim(const AnsiString& s);       // removes bytes <= ' ' at both ends
AnsiString TrimLeft(const AnsiString& s);
AnsiString TrimRight(const AnsiString& s);
AnsiString UpperCase(const AnsiString& s);  // a-z only
AnsiString LowerCase(const AnsiString& s);  // A-Z only
int CompareText(const AnsiString& a, const AnsiString& b);  // a-z folded; <0, 0, >0
bool SameText(const AnsiString& a, const AnsiString& b);

}  // namespace ovr
