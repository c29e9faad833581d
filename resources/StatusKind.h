#pragma once
// The status shown by the main window and by every device dialog with a status line: an icon of the main image
// list beside a text of the string table.
#include <cstdint>
#include <optional>

#include "model/StatusKind.h"
#include "resources/ImageList.h"

namespace ovr {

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
