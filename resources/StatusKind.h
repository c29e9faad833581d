#pragma once
// The status shown by the main window and by every device dialog with a status line: an icon of the main image
// list beside a text of the string table.
#include <cstdint>
#include <optional>

#include "resources/ImageList.h"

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

struct StatusLook {
  std::optional<int> icon;  // the icon to show (-1: none); no value leaves the icon as it is
  int textId;               // the text to show
};

// The icon and text of a status kind; `code` is the result code of an error.
constexpr StatusLook LookOfStatus(int kind, int code) {
  switch (kind) {
    case skNone: return {-1, kTextEmpty};
    case skOK: return {kImgStatusOK, kTextResultBase};
    case skError: return {kImgStatusError, kTextResultBase + code};
    case skReading: return {kImgStatusBusy, kTextReading};
    case skWriting: return {kImgStatusBusy, kTextWriting};
    default: return {std::nullopt, kTextEmpty};
  }
}

// The icon of step n of the busy animation.
constexpr int BusyIconOfStep(uint16_t step) { return kImgBusyFirst + step % kImgBusyFrames; }

}  // namespace ovr
