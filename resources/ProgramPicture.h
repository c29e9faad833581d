#pragma once
// The program picture of the About box and the start-up splash: a JPEG of 528 x 264 compiled into the program
// and decoded through the toolkit's JPEG reader.
#include <QImage>

namespace ovr {

constexpr int kProgramPictureWidth = 528;
constexpr int kProgramPictureHeight = 264;

// The decoded picture; a null image when it cannot be decoded.
QImage LoadProgramPicture();

}  // namespace ovr
