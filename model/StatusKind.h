#pragma once
// The status kinds shown by the main window and by every device dialog with a status line, and the
// string-table ids of their texts. Without Qt, so that the device search (comm/) reports its status in the
// same kinds; the icons of each kind are in resources/StatusKind.h.

namespace ovr {

enum TStatusKind : int {
  skNone = 0,
  skOK = 1,
  skError = 2,
  skReading = 3,
  skWriting = 4,
};

// String-table ids of the status texts.
constexpr int kTextEmpty = 9;
constexpr int kTextResultBase = 29999;  // text of result code n: 29999 + n (0 gives "OK")
constexpr int kTextReading = 29997;
constexpr int kTextWriting = 29998;

}  // namespace ovr
