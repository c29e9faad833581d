/*
 * Tests how store keys convert between value types when read, how texts follow the format settings
 * passed in, and what the key wrapper reports for the selected key. A grid test writes one key of
 * each source type and reads it through every typed reader, recording either the value as text or
 * the kind of error through Outcome, so allowed conversions and refusals are checked together.
 * Further tests pin rounding, range checks, currency texts, buffer and stream copies, value
 * equality, variants and the binary array format with its refusal of damaged buffers. KeyWrapper
 * calls act on the key last selected with KeyFindAddItem.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "store/RsStorage.h"

namespace ovr {
namespace {

// Its full name appears in error texts with a leading backslash.
const char kKey[] = "Settings\\Param\\TypeCablage";

// What a read gives: a value text, or the kind of error it raises.
std::string Outcome(const std::function<std::string()>& read) {
  // Only these two exception types are turned into texts; any other propagates and fails the test.
  // A TrsException keeps its message so a grid cell can name the exact error.
  try {
    return read();
  } catch (const TrsException& e) {
    return std::string("TrsException: ") + e.what();
  } catch (const EConvertError&) {
    return "EConvertError";
  }
}

std::string D(double v) {
  char b[64];
  // Seventeen significant digits print a double exactly enough to tell values apart, while 1.5
  // still prints as "1.5".
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}

// A store holding one key of each source type.
struct Sources {
  TrsStorage s;
  Sources() {
    // A key with no type is made by writing a text, selecting the key, clearing its value and
    // setting ktNone through the wrapper.
    s.WriteString("k\\none", "x");
    s.KeyFindAddItem("k\\none", false);
    s.KeyWrapper().Clear();
    s.KeyWrapper().SetKeyType(ktNone);
    s.WriteString("k\\string", "42");
    s.WriteBuffer("k\\buffer8", "\x00\x00\x00\x00\x00\x00\xF8\x3F", 8);  // 1.5 as a double
    s.WriteBuffer("k\\buffer4", "\x07\x00\x00\x00", 4);
    s.WriteBuffer("k\\buffer2", "\x12\x34", 2);
    s.WriteInteger("k\\integer", -7);
    s.WriteFloat("k\\float", 2.5);
    // Currency values are scaled by 10000, so 15000 reads as 1.5.
    s.WriteCurrency("k\\currency", 15000);
    s.WriteDateTime("k\\datetime", 3.5);
    s.WriteBoolean("k\\boolean", true);
    s.WritePoint("k\\point", {3, -4});
    // 2^32 + 5 = 4294967301; as an integer only the low 32 bits, 5, are kept.
    s.WriteInt64("k\\int64", (int64_t{1} << 32) + 5);
    s.WritePointer("k\\pointer", reinterpret_cast<void*>(intptr_t{1234}));
  }
};

std::string ErrorText(const char* key, const char* word) {
  return std::string("TrsException: TrsStorage get key value error: Can't read value of key \"\\k\\") + key +
         "\" as " + word + " type.";
}

TEST(KeyConversions, SourceTypeByRead) {
  // French settings make the decimal separator a comma, as the string column shows ("2,5").
  ScopedFormatSettings french(FormatSettings::French());
  Sources src;
  TrsStorage& s = src.s;
  // Each reader prefixes the section and passes a default (99, "def", false) that would show if a
  // read fell back to it.
  auto str = [&](const char* k) { return Outcome([&] { return s.ReadString(std::string("k\\") + k, "def"); }); };
  auto integer = [&](const char* k) {
    return Outcome([&] { return std::to_string(s.ReadInteger(std::string("k\\") + k, 99)); });
  };
  auto int64 = [&](const char* k) {
    return Outcome([&] { return std::to_string(s.ReadInt64(std::string("k\\") + k, 99)); });
  };
  auto flt = [&](const char* k) { return Outcome([&] { return D(s.ReadFloat(std::string("k\\") + k, 99)); }); };
  auto cur = [&](const char* k) {
    return Outcome([&] { return std::to_string(s.ReadCurrency(std::string("k\\") + k, 99)); });
  };
  auto dt = [&](const char* k) { return Outcome([&] { return D(s.ReadDateTime(std::string("k\\") + k, 99)); }); };
  auto boolean = [&](const char* k) {
    return Outcome([&] { return std::string(s.ReadBoolean(std::string("k\\") + k, false) ? "true" : "false"); });
  };
  auto point = [&](const char* k) {
    return Outcome([&] {
      // Starts at 11,12 so a reader that sets the point, as for the typeless key's "0,0", is
      // visible.
      TrsPoint p{11, 12};
      s.ReadPoint(std::string("k\\") + k, p);
      return std::to_string(p.x) + "," + std::to_string(p.y);
    });
  };

  // One row per source key; columns follow the readers: string, integer, Int64, float, currency,
  // DateTime, boolean, point. Worked cells: text "42" as currency is 42 × 10000 = 420000; float
  // 2.5 as integer rounds half to even to 2; currency 15000 (1.5) as integer rounds to 2; int64
  // 4294967301 as currency is 42949673010000.
  const struct {
    const char* key;
    std::string asString, asInteger, asInt64, asFloat, asCurrency, asDateTime, asBoolean, asPoint;
  } rows[] = {
      {"none", "", "0", "0", "0", "0", "0", "false", "0,0"},
      {"string", "42", "42", "42", "42", "420000", "EConvertError", ErrorText("string", "boolean"),
       ErrorText("string", "point")},
      {"buffer8", "00,00,00,00,00,00,F8,3F", ErrorText("buffer8", "integer"), "4609434218613702656", "1.5",
       "4609434218613702656", "1.5", ErrorText("buffer8", "boolean"), ErrorText("buffer8", "point")},
      {"buffer4", "07,00,00,00", "7", ErrorText("buffer4", "Int64"), ErrorText("buffer4", "float"),
       ErrorText("buffer4", "currency"), ErrorText("buffer4", "DateTime"), ErrorText("buffer4", "boolean"),
       ErrorText("buffer4", "point")},
      {"integer", "-7", "-7", "-7", "-7", "-70000", "-7", "true", ErrorText("integer", "point")},
      {"float", "2,5", "2", "2", "2.5", "25000", "2.5", "true", ErrorText("float", "point")},
      {"currency", "1,5", "2", "2", "1.5", "15000", ErrorText("currency", "DateTime"), "true",
       ErrorText("currency", "point")},
      {"datetime", "02/01/1900 12:00:00", "4", ErrorText("datetime", "Int64"), ErrorText("datetime", "float"),
       ErrorText("datetime", "currency"), "3.5", ErrorText("datetime", "boolean"), ErrorText("datetime", "point")},
      {"boolean", "True", "1", ErrorText("boolean", "Int64"), ErrorText("boolean", "float"),
       ErrorText("boolean", "currency"), ErrorText("boolean", "DateTime"), "true", ErrorText("boolean", "point")},
      {"point", "(3,-4)", ErrorText("point", "integer"), ErrorText("point", "Int64"), ErrorText("point", "float"),
       ErrorText("point", "currency"), ErrorText("point", "DateTime"), ErrorText("point", "boolean"), "3,-4"},
      {"int64", "4294967301", "5", "4294967301", "4294967301", "42949673010000", "4294967301", "true",
       ErrorText("int64", "point")},
      {"pointer", "1234", ErrorText("pointer", "integer"), ErrorText("pointer", "Int64"),
       ErrorText("pointer", "float"), ErrorText("pointer", "currency"), ErrorText("pointer", "DateTime"),
       ErrorText("pointer", "boolean"), ErrorText("pointer", "point")},
  };
  for (const auto& r : rows) {
    // Labels every failure with the row's key.
    SCOPED_TRACE(r.key);
    EXPECT_EQ(str(r.key), r.asString);
    EXPECT_EQ(integer(r.key), r.asInteger);
    EXPECT_EQ(int64(r.key), r.asInt64);
    EXPECT_EQ(flt(r.key), r.asFloat);
    EXPECT_EQ(cur(r.key), r.asCurrency);
    EXPECT_EQ(dt(r.key), r.asDateTime);
    EXPECT_EQ(boolean(r.key), r.asBoolean);
    EXPECT_EQ(point(r.key), r.asPoint);
  }
  EXPECT_EQ(s.ReadInteger("k\\missing", 99), 99) << "a missing key gives the default, never an error";
}

TEST(KeyConversions, EdgeCasesOfReads) {
  TrsStorage s;
  s.WriteBoolean(kKey, true);
  // True reads as 1 and as the text "True".
  EXPECT_EQ(s.ReadInteger(kKey, 0), 1);
  EXPECT_EQ(s.ReadString(kKey, ""), "True");
  s.WriteString(kKey, "true");
  // Texts are matched without regard to case; other words such as "yes" raise with the key's full
  // name.
  EXPECT_TRUE(s.ReadBoolean(kKey, false));
  s.WriteString(kKey, "FALSE");
  EXPECT_FALSE(s.ReadBoolean(kKey, true));
  s.WriteString(kKey, "yes");
  try {
    s.ReadBoolean(kKey, false);
    FAIL();
  } catch (const TrsException& e) {
    EXPECT_STREQ(e.what(),
                 "TrsStorage get key value error: Can't read value of key \"\\Settings\\Param\\TypeCablage\" as "
                 "boolean type.");
  }
  s.WriteFloat(kKey, 2.5);
  // Float to integer rounds half to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  EXPECT_EQ(s.ReadInteger(kKey, 0), 2);
  s.WriteFloat(kKey, 3.5);
  EXPECT_EQ(s.ReadInteger(kKey, 0), 4);
  s.WriteFloat(kKey, -2.5);
  EXPECT_EQ(s.ReadInteger(kKey, 0), -2);
  s.WriteInt64(kKey, (int64_t{1} << 32) + 5);
  // Int64 to integer keeps the low 32 bits: 2^32 + 5 gives 5.
  EXPECT_EQ(s.ReadInteger(kKey, 0), 5);
  s.WriteFloat(kKey, 1.5);
  // 1.5 becomes 15000 currency units.
  EXPECT_EQ(s.ReadCurrency(kKey, 0), 15000);
  s.WriteCurrency(kKey, 25000);
  EXPECT_EQ(s.ReadInteger(kKey, 0), 2) << "2.5 rounds to even";
  // -35000 units is -3.5, which rounds half to even to -4.
  s.WriteCurrency(kKey, -35000);
  EXPECT_EQ(s.ReadInt64(kKey, 0), -4);
  s.WriteString(kKey, "text");
  // Writing another type replaces the key's type as well as its value.
  s.WriteInteger(kKey, 12);
  EXPECT_EQ(s.GetKeyType(kKey), ktInteger);
  EXPECT_EQ(s.ReadString(kKey, ""), "12");
}

TEST(KeyConversions, OutOfRangeNumbersRaiseInsteadOfWrapping) {
  TrsStorage s;
  // Values beyond the 32-bit range, NaN and infinity raise instead of wrapping.
  for (double v : {3e9, -3e9, 1e300, double(NAN), double(INFINITY)}) {
    s.WriteFloat(kKey, v);
    EXPECT_THROW(s.ReadInteger(kKey, 0), TrsException) << v;
  }
  // 1e19 is above the Int64 maximum of about 9.22e18.
  for (double v : {1e19, -1e300, double(NAN)}) {
    s.WriteFloat(kKey, v);
    EXPECT_THROW(s.ReadInt64(kKey, 0), TrsException) << v;
    EXPECT_THROW(s.ReadCurrency(kKey, 0), TrsException) << v;
  }
  s.WriteFloat(kKey, 2147483647.0);
  // The 32-bit maximum itself is still accepted.
  EXPECT_EQ(s.ReadInteger(kKey, 0), 2147483647);
  s.WriteDateTime(kKey, 1e12);
  EXPECT_THROW(s.ReadInteger(kKey, 0), TrsException);
  // Three billion in currency units exceeds the 32-bit range once divided back by 10000.
  s.WriteCurrency(kKey, int64_t{3000000000} * 10000);
  EXPECT_THROW(s.ReadInteger(kKey, 0), TrsException);
  // 2^60 times 10000 does not fit in 64 bits, so the currency read raises.
  s.WriteInt64(kKey, int64_t{1} << 60);
  EXPECT_THROW(s.ReadCurrency(kKey, 0), TrsException);
}

TEST(KeyConversions, TextsUseTheSeparatorPassedIn) {
  TrsStorage s;
  s.WriteFloat(kKey, 2.5);
  s.KeyFindAddItem(kKey, false);
  // The same value gives a comma or a dot according to the settings passed to GetAsString.
  EXPECT_EQ(s.KeyWrapper().GetAsString(FormatSettings::French()), "2,5");
  EXPECT_EQ(s.KeyWrapper().GetAsString(FormatSettings::English()), "2.5");
  s.WriteFloat(kKey, 5);
  s.KeyFindAddItem(kKey, false);
  // A whole float prints with no separator.
  EXPECT_EQ(s.KeyWrapper().GetAsString(FormatSettings::French()), "5");
  s.WriteFloat(kKey, 1e20);
  s.KeyFindAddItem(kKey, false);
  EXPECT_EQ(s.KeyWrapper().GetAsString(FormatSettings::English()), "1E20");
  s.WriteString(kKey, "2,5");
  s.KeyFindAddItem(kKey, false);
  // Parsing follows the passed separator, so the French comma reads as 2.5.
  EXPECT_EQ(s.KeyWrapper().GetAsFloat(FormatSettings::French()), 2.5);
  EXPECT_THROW(s.KeyWrapper().GetAsFloat(FormatSettings::English()), EConvertError)
      << "a text written by the program follows the separator strictly";
}

TEST(KeyConversions, CurrencyTexts) {
  const FormatSettings fr = FormatSettings::French();
  // With the scale of 10000, 15000 prints "1,5" and -1 prints "-0,0001".
  EXPECT_EQ(CurrencyToText(15000, fr), "1,5");
  EXPECT_EQ(CurrencyToText(-1, fr), "-0,0001");
  EXPECT_EQ(CurrencyToText(0, fr), "0");
  // The lowest value prints exactly, with all four decimals.
  EXPECT_EQ(CurrencyToText(INT64_MIN, FormatSettings::English()), "-922337203685477.5808");
  EXPECT_EQ(TextToCurrency("1,5", fr), 15000);
  // Leading space is accepted; the magnitude here is INT64_MAX units.
  EXPECT_EQ(TextToCurrency(" -922337203685477,5807", fr), -INT64_MAX);
  // 0,00005 is half a unit and rounds to even 0; 0,00015 is 1.5 units and rounds to 2.
  EXPECT_EQ(TextToCurrency("0,00005", fr), 0) << "half to even";
  EXPECT_EQ(TextToCurrency("0,00015", fr), 2);
  // An exponent is accepted: 1E2 is 100, stored as 1000000 units.
  EXPECT_EQ(TextToCurrency("1E2", fr), 1000000);
  // Digits past the fourth decimal only round, even after a hundred zeros.
  EXPECT_EQ(TextToCurrency("0," + std::string(100, '0') + "1", fr), 0);
  // Leading zeros do not count toward the number's size.
  EXPECT_EQ(TextToCurrency(std::string(50, '0') + "12,5", fr), 125000);
  // Under French settings a dot is refused.
  EXPECT_THROW(TextToCurrency("1.5", fr), EConvertError);
  // Eighteen digits times 10000 do not fit in 64 bits.
  EXPECT_THROW(TextToCurrency("999999999999999999", fr), EConvertError);
}

TEST(KeyWrapper, NamesOfTheCurrentKey) {
  TrsStorage s;
  s.WriteInteger(kKey, 1);
  s.WriteInteger("\\RootKey", 1);
  // The wrapper reports on the key this call selects.
  s.KeyFindAddItem(kKey, false);
  TrsKeyWrapper& w = s.KeyWrapper();
  EXPECT_EQ(w.GetName(), "TypeCablage");
  EXPECT_EQ(w.GetSectionName(), "Param");
  EXPECT_EQ(w.GetSectionFullName(), "Settings\\Param");
  // The level counts the sections above the key: Settings and Param make 2.
  EXPECT_EQ(w.GetSectionLevel(), 2);
  EXPECT_EQ(w.GetFullName(), "\\Settings\\Param\\TypeCablage");
  s.KeyFindAddItem("\\RootKey", false);
  // A key in the root has a full name starting with two backslashes and an empty section name.
  EXPECT_EQ(w.GetFullName(), "\\\\RootKey");
  EXPECT_EQ(w.GetSectionName(), "");
}

TEST(KeyWrapper, BuffersStreamsAndPointers) {
  TrsStorage s;
  s.WriteBuffer("b", "0123456789", 10);
  char out[16] = {};
  EXPECT_EQ(s.ReadBuffer("b", out, 0), 10) << "size 0 copies nothing and gives the length";
  EXPECT_EQ(out[0], 0);
  // Copies at most the given size and returns it.
  EXPECT_EQ(s.ReadBuffer("b", out, 4), 4);
  EXPECT_EQ(std::string(out, 4), "0123");
  // A missing key or a key that is not a buffer gives 0 rather than raising.
  EXPECT_EQ(s.ReadBuffer("missing", out, 4), 0);
  s.WriteInteger("i", 1);
  EXPECT_EQ(s.ReadBuffer("i", out, 4), 0);

  TrsMemoryStream in(std::string("abc\0def", 7));
  // The position is moved, yet all 7 bytes are stored, so WriteStream takes the whole stream.
  in.SetPosition(5);
  s.WriteStream("st", in);
  EXPECT_EQ(s.GetKeyType("st"), ktBuffer);
  TrsMemoryStream got;
  EXPECT_EQ(s.ReadStream("st", got), 7);
  EXPECT_EQ(got.Bytes(), std::string("abc\0def", 7));

  s.WriteString("t", "hello");
  // On a text key ReadPointer gives the text's characters.
  EXPECT_EQ(std::string(static_cast<const char*>(s.ReadPointer("t", nullptr))), "hello");
  s.WriteInteger("i", 77);
  // On an integer key the number itself comes back as the pointer.
  EXPECT_EQ(reinterpret_cast<intptr_t>(s.ReadPointer("i", nullptr)), 77);
}

TEST(KeyWrapper, EqualValue) {
  TrsStorage s;
  TrsKeyValue v;
  s.WriteBuffer("a", "\x01\x02", 2);
  s.WriteBuffer("b", "\x01\x02\x03", 3);
  s.KeyFindAddItem("b", false);
  s.KeyWrapper().AssignValueTo(v);
  s.KeyFindAddItem("a", false);
  // Buffers of different length are unequal.
  EXPECT_FALSE(s.KeyWrapper().EqualValue(v));
  s.WriteDateTime("d1", 10.0);
  // Half a millisecond apart, the two times still compare equal.
  s.WriteDateTime("d2", 10.0 + 0.5 / 86400000.0);
  s.KeyFindAddItem("d2", false);
  s.KeyWrapper().AssignValueTo(v);
  s.KeyFindAddItem("d1", false);
  EXPECT_TRUE(s.KeyWrapper().EqualValue(v));
  s.WriteString("s1", "A");
  s.WriteString("s2", "a");
  s.KeyFindAddItem("s2", false);
  s.KeyWrapper().AssignValueTo(v);
  s.KeyFindAddItem("s1", false);
  EXPECT_FALSE(s.KeyWrapper().EqualValue(v)) << "texts compare case-sensitively";
  s.WriteInteger("i", 5);
  s.KeyFindAddItem("i", false);
  // The stored value is a text, so an integer key differs by type.
  EXPECT_FALSE(s.KeyWrapper().EqualValue(v)) << "another type";
  s.KeyWrapper().AssignValueTo(v);
  // After copying its own value the key compares equal.
  EXPECT_TRUE(s.KeyWrapper().EqualValue(v));
}

TEST(KeyWrapper, VariantsAndArrays) {
  TrsStorage s;
  // A small integer variant is stored as an integer key, a single as a float.
  s.SetValue("v", TrsVariant::Smallint(-3));
  EXPECT_EQ(s.GetKeyType("v"), ktInteger);
  s.SetValue("v", TrsVariant::Single(1.5f));
  EXPECT_EQ(s.GetKeyType("v"), ktFloat);
  s.SetValue("v", TrsVariant::String("x"));
  EXPECT_EQ(s.GetValue("v").S, "x");
  s.SetValue("v", TrsVariant::Null());
  // A null variant leaves the key typeless.
  EXPECT_EQ(s.GetKeyType("v"), ktNone);
  s.SetValue("v", TrsVariant::Int64(1));
  EXPECT_EQ(s.GetValue("v").VType, varInt64);
  s.SetValue("v", TrsVariant::Array({}));
  EXPECT_EQ(s.GetKeyType("v"), ktInt64) << "a kind the store does not hold clears the value and keeps the type";
  // The cleared value reads as 0, not as the default 9.
  EXPECT_EQ(s.ReadInt64("v", 9), 0);
  s.WritePoint("p", {1, 2});
  // A point has no variant form, so the value comes back empty, as for a missing key.
  EXPECT_TRUE(s.GetValue("p").IsEmpty());
  EXPECT_TRUE(s.GetValue("missing").IsEmpty());

  // Nine element kinds, each of which must come back with the same kind and value fields.
  const TrsVariant array = TrsVariant::Array({TrsVariant::Smallint(-2), TrsVariant::Integer(70000),
                                              TrsVariant::Single(0.5f), TrsVariant::Double(2.25),
                                              TrsVariant::Currency(15000), TrsVariant::Date(3.5),
                                              TrsVariant::Boolean(true), TrsVariant::Byte(200),
                                              TrsVariant::String("abc")});
  s.WriteArray("a", array);
  EXPECT_EQ(s.GetKeyType("a"), ktBuffer);
  TrsVariant back;
  ASSERT_TRUE(s.ReadArray("a", back));
  ASSERT_EQ(back.Items.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(back.Items[i].VType, array.Items[i].VType) << i;
    EXPECT_EQ(back.Items[i].I, array.Items[i].I) << i;
    EXPECT_EQ(back.Items[i].D, array.Items[i].D) << i;
    EXPECT_EQ(back.Items[i].S, array.Items[i].S) << i;
  }
  EXPECT_FALSE(s.ReadArray("missing", back));
  // A null element cannot be written into an array buffer.
  EXPECT_THROW(s.WriteArray("a", TrsVariant::Array({TrsVariant::Null()})), TrsException);
  s.WriteBuffer("e", "", 0);
  // An empty buffer reads as an empty array.
  ASSERT_TRUE(s.ReadArray("e", back));
  EXPECT_TRUE(back.IsEmpty());
  s.WriteInteger("i", 1);
  // Unlike ReadBuffer, reading a non-buffer key as an array raises.
  EXPECT_THROW(s.ReadArray("i", back), TrsException);
}

TEST(KeyWrapper, DamagedArrayBuffersAreRefused) {
  TrsStorage s;
  const std::string cases[] = {
      std::string("\x01\x00\x00", 3),                                  // short count
      std::string("\xFF\xFF\xFF\x7F\x03\x00\x00\x00\x01", 9),          // count beyond the bytes
      std::string("\x01\x00\x00\x00\x03\x00\x00\x00\x01", 9),          // truncated integer
      std::string("\x01\x00\x00\x00\x00\x01\x00\x00\xFF\xFF\xFF\x7F", 12),  // text longer than the buffer
      std::string("\x01\x00\x00\x00\x09\x00\x00\x00\x01", 9),          // unknown kind
  };
  for (const std::string& c : cases) {
    // The same key is rewritten for each case, and every read must raise.
    s.WriteBuffer("a", c.data(), static_cast<int>(c.size()));
    TrsVariant v;
    EXPECT_THROW(s.ReadArray("a", v), TrsException);
  }
}

}  // namespace
}  // namespace ovr
