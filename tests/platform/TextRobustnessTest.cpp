// Texts from files and users (INI values, edited date patterns) never crash the conversions.
#include <gtest/gtest.h>

#include <random>

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

// Builds a string of 0 to 24 characters, each drawn uniformly from alphabet; alphabet must not be
// empty, or the bound alphabet.size() - 1 wraps around.
std::string RandomText(std::mt19937& rng, const std::string& alphabet) {
  std::uniform_int_distribution<size_t> len(0, 24);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string s;
  for (size_t n = len(rng); n > 0; --n) s.push_back(alphabet[pick(rng)]);
  return s;
}

TEST(TextRobustness, RandomTextsGiveAResultOrAConversionError) {
  // The fixed seed draws the same texts on every run, so a crash repeats and can be traced.
  std::mt19937 rng(20240307);
  std::string bytes;
  // Every byte except NUL, for the texts that may hold anything.
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::string formatChars = "%0123456789:.-*dDsSfFeEgGnNmMxXuUp ab";
  const std::string patternChars = "0#,.;E+-e'\"x 9";
  const std::string dateChars = "dDmMyYhHnNsSzZcaAmpP/:'\" .t";
  const std::string numberChars = "0123456789+-.,eE$xXaF ";
  const FormatSettings settings[] = {FormatSettings::English(), FormatSettings::French()};
  for (int i = 0; i < 3000; ++i) {
    const FormatSettings& fs = settings[i % 2];
    const std::string any = RandomText(rng, bytes);
    try {
      // A bad pattern may throw EConvertError, which is allowed; any other exception or a crash
      // fails the test.
      Format(RandomText(rng, formatChars), {1, 2.5, "s", -7, 1e300}, fs);
    } catch (const EConvertError&) {
    }
    FormatFloat(RandomText(rng, patternChars), i % 3 ? 1234.5678 * i : -0.0001 * i, fs);
    FormatDateTime(RandomText(rng, dateChars), 45000.123 + i, fs);
    FormatDateTime(any, 45000.5, fs);
    int32_t iv;
    int64_t lv;
    double dv;
    TDateTime tv;
    TryStrToInt(RandomText(rng, numberChars), iv);
    TryStrToInt64(any, lv);
    TryStrToFloat(RandomText(rng, numberChars), dv, fs);
    TryStrToFloatAnySeparator(any, dv);
    TryStrToDateTime(RandomText(rng, "0123456789/: ,aApPmM"), tv, fs);
  }
  // Reached only if all 3000 rounds returned, which is the whole claim of the test.
  SUCCEED();
}

}  // namespace
}  // namespace ovr
