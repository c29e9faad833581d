/*
 * Checks that every nonzero byte survives ToQString then ToAnsi, and that characters outside the
 * byte set come back as "?" while "€" maps to 0x80.
 */
#include <gtest/gtest.h>

#include "platform/qt/QtText.h"

namespace ovr {
namespace {

TEST(QtText, EveryByteRoundTripsThroughQString) {
  AnsiString all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(ToAnsi(ToQString(all)), all);
  EXPECT_EQ(ToQString("\xE9t\xE9"), QString::fromUtf8("été"));
  EXPECT_EQ(ToAnsi(QString::fromUtf8("Ω€")), "?\x80");
}

}  // namespace
}  // namespace ovr
