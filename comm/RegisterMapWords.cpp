/*
 * Turns register words into display text: a version word into two decimal numbers and a run of
 * registers into characters.
 */
#include "comm/RegisterMapWords.h"

#include <string>

namespace ovr {

AnsiString FormatVersionWord(uint16_t version) {
  return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF);
}

AnsiString RegisterText(const uint16_t* words, size_t count) {
  AnsiString text;
  for (size_t i = 0; i < count; ++i) {
    const char high = static_cast<char>(words[i] >> 8);
    const char low = static_cast<char>(words[i] & 0xFF);
    // A zero byte is dropped wherever it stands, so 0x4100 gives "A".
    if (high != '\0') text += high;
    if (low != '\0') text += low;
  }
  return text;
}

}  // namespace ovr
