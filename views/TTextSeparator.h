#pragma once
// The field separator and the line end of one measurement log write: ";" for the csv mode, a TAB for every
// other mode; lines end with CR LF.
#include <cstdint>

#include "platform/AnsiString.h"

namespace ovr {

class TTextSeparator {
 public:
  static constexpr uint8_t kTab = 0;
  static constexpr uint8_t kSemicolon = 1;

  explicit TTextSeparator(uint8_t type = kTab) : Type(type) {}

  // ";" for type 1, a TAB for any other type.
  AnsiString Separator() const { return Type == kSemicolon ? ";" : "\t"; }
  AnsiString LineEnd() const { return "\r\n"; }

  uint8_t Type;
};

}  // namespace ovr
