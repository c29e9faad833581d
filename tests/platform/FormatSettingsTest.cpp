#include <gtest/gtest.h>

#include "platform/FormatSettings.h"

namespace ovr {
namespace {

struct Case {
  const char* name;
  const char* utf8;  // the locale's separator text
  char expected;     // with '#' as the fallback
};

TEST(FormatSettings, SeparatorByteOfTheLocaleText) {
  const Case cases[] = {
      {"full stop", ".", '.'},
      {"comma", ",", ','},
      {"apostrophe", "'", '\''},
      {"space", " ", ' '},
      {"no-break space U+00A0", "\xC2\xA0", '\xA0'},
      {"right single quotation mark U+2019 (Swiss German)", "\xE2\x80\x99", '\x92'},
      {"narrow no-break space U+202F (French, Swedish)", "\xE2\x80\xAF", '\xA0'},
      {"en space U+2002", "\xE2\x80\x82", '\xA0'},
      {"thin space U+2009", "\xE2\x80\x89", '\xA0'},
      {"hair space U+200A", "\xE2\x80\x8A", '\xA0'},
      {"em quad U+2001 is no such space", "\xE2\x80\x81", '#'},
      {"zero width space U+200B is no such space", "\xE2\x80\x8B", '#'},
      {"Arabic thousands separator U+066C", "\xD9\xAC", '#'},
      {"Arabic decimal separator U+066B", "\xD9\xAB", '#'},
      {"empty", "", '#'},
      {"two characters", ".,", '#'},
      {"a space and more", "\xE2\x80\xAF.", '#'},
      {"a cut UTF-8 sequence", "\xE2\x80", '#'},
      {"a Latin-1 byte that is not UTF-8", "\xA0", '#'},
      {"question mark", "?", '#'},
  };
  for (const auto& c : cases) EXPECT_EQ(SeparatorByte(c.utf8, '#'), c.expected) << c.name;
}

}  // namespace
}  // namespace ovr
