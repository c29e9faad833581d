/*
 * Tests the binary section stream that saves one section of a store, with its subsections and
 * keys, and loads it back under another path. A stream is a 32-bit section count and key count,
 * then each child section as a length-prefixed name followed by its own stream, then each key as a
 * name, a 16-bit type and its value. The tests check the exact bytes, round trips of every key
 * type, what a load replaces, and that damaged input or names too long for the format leave both
 * store and stream as they were.
 */
#include "store/RsSectionStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/RsStorage.h"
#include "tests/store/StoreTestUtil.h"

namespace ovr {
namespace {

using namespace std::string_literals;

// Writes the 32-bit value in little-endian byte order, the order the stream uses for counts and
// lengths.
std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
// A name is stored as one length byte followed by its bytes, so a name can have at most 255 bytes.
std::string Name(const std::string& n) { return std::string(1, char(n.size())) + n; }

// The section stream of a whole store (also a fingerprint of its content).
std::string Dump(TrsStorage& s, const AnsiString& path = "") {
  // Saving an empty or unknown path writes no bytes, so Dump of such a path is the empty string.
  TrsMemoryStream m;
  SectionSaveToStream(s, path, m);
  return m.Bytes();
}

std::vector<std::string> Keys(TrsStorage& s) { return test::KeyLines(s); }

// The expected bytes are built from the innermost section outwards: B holds only key x, A holds
// section B and key f, and the root holds section A and key r.
TEST(SectionStream, BytesOfASmallTree) {
  TrsStorage s;
  s.WriteInteger("A\\B\\x", 5);
  s.WriteFloat("A\\f", 2.5);
  s.WriteString("r", "hi");
  const std::string b = Le32(0) + Le32(1) + Name("x") + "\x03\x00"s + Le32(5);
  // The float value 2.5 is written as its 8-byte little-endian double.
  const std::string a = Le32(1) + Le32(1) + Name("B") + b + Name("f") + "\x04\x00"s +
                        std::string("\x00\x00\x00\x00\x00\x00\x04\x40", 8);
  // A text value is its 32-bit length followed by the bytes, with no terminating zero.
  const std::string root = Le32(1) + Le32(1) + Name("A") + a + Name("r") + "\x01\x00"s + Le32(2) + "hi";
  EXPECT_EQ(Dump(s), root);
  EXPECT_EQ(Dump(s, "A"), a);
  EXPECT_EQ(Dump(s, "\\A\\B"), b);
  EXPECT_EQ(Dump(s, "A\\Missing"), "") << "a section that is not found writes nothing";
  EXPECT_EQ(Dump(s, "A\\\\B"), "") << "an invalid path writes nothing";
  // A relative path starts at the current section.
  s.SetRootSection("A");
  EXPECT_EQ(Dump(s, "B"), b);
}

// Child sections come first and keys after, each in table order, which compares without case:
// "Alpha" before "zeta" and "K1" before "k2", whatever the order of writing.
TEST(SectionStream, ChildrenComeBeforeKeysInTableOrder) {
  TrsStorage s;
  s.WriteInteger("S\\k2", 2);
  s.WriteInteger("S\\K1", 1);
  s.SectionAdd("S\\zeta");
  s.SectionAdd("S\\Alpha");
  const std::string empty = Le32(0) + Le32(0);
  EXPECT_EQ(Dump(s, "S"), Le32(2) + Le32(2) + Name("Alpha") + empty + Name("zeta") + empty + Name("K1") +
                              "\x03\x00"s + Le32(1) + Name("k2") + "\x03\x00"s + Le32(2));
}

TEST(SectionStream, EveryTypeRoundTrips) {
  TrsStorage s;
  // The text holds a zero byte and a byte above 0x7F, so the length prefix, not a terminator, must
  // carry it through.
  s.WriteString("Src\\Text", "a\0b\xE9"s);
  s.WriteString("Src\\Empty", "");
  const char bytes[] = {0, 1, 2, 0};
  s.WriteBuffer("Src\\Bytes", bytes, 4);
  s.WriteInteger("Src\\Int", -7);
  s.WriteFloat("Src\\Float", -1.25e300);
  s.WriteCurrency("Src\\Money", -123456789012345);
  s.WriteDateTime("Src\\When", 45000.75);
  s.WriteBoolean("Src\\Yes", true);
  s.WriteBoolean("Src\\No", false);
  s.WritePoint("Src\\Pt", {-3, 4});
  s.WriteInt64("Src\\Big", -(int64_t(1) << 62));
  s.WritePointer("Src\\Ptr", reinterpret_cast<void*>(uintptr_t{0x12345678}));
  // Adding a key without writing a value leaves it with the none type, which must round trip as
  // well.
  s.KeyFindAddItem("Src\\Nothing", true);
  s.WriteInteger("Src\\Deep\\Deeper\\n", 1);
  TrsMemoryStream m;
  SectionSaveToStream(s, "Src", m);
  m.SetPosition(0);
  SectionLoadFromStream(s, "Copy", m);
  // A load reads exactly the bytes the save wrote, so the stream ends where the section stream
  // ends.
  EXPECT_EQ(m.Position(), m.Size());
  EXPECT_EQ(Dump(s, "Copy"), Dump(s, "Src"));
  const struct {
    const char* name;
    uint16_t type;
  } expected[] = {{"Text", ktString}, {"Empty", ktString}, {"Bytes", ktBuffer}, {"Int", ktInteger},
                  {"Float", ktFloat}, {"Money", ktCurrency}, {"When", ktDateTime}, {"Yes", ktBoolean},
                  {"No", ktBoolean}, {"Pt", ktPoint}, {"Big", ktInt64}, {"Ptr", ktPointer},
                  {"Nothing", ktNone}};
  for (const auto& e : expected) {
    const AnsiString src = AnsiString("Src\\") + e.name, copy = AnsiString("Copy\\") + e.name;
    ASSERT_EQ(s.GetKeyType(copy), e.type) << e.name;
    // KeyFindAddItem with false only looks the key up and makes it the key the wrapper refers to,
    // so the source value is copied before the copy is looked up for the compare.
    ASSERT_GE(s.KeyFindAddItem(src, false), 0);
    TrsKeyValue v;
    s.KeyWrapper().AssignValueTo(v);
    ASSERT_GE(s.KeyFindAddItem(copy, false), 0);
    EXPECT_TRUE(s.KeyWrapper().EqualValue(v)) << e.name;
  }
  EXPECT_EQ(s.ReadString("Copy\\Text", ""), "a\0b\xE9"s);
  EXPECT_EQ(s.ReadInteger("Copy\\Deep\\Deeper\\n", 0), 1);
}

// A load first empties the target section, so its old keys and subsections do not survive, and the
// current section is set back to what it was before the call.
TEST(SectionStream, LoadEmptiesTheSectionAndRestoresTheCurrentOne) {
  TrsStorage s;
  s.WriteInteger("From\\a", 1);
  s.WriteInteger("To\\old", 9);
  s.WriteInteger("To\\Sub\\old", 9);
  s.WriteInteger("Elsewhere\\k", 3);
  TrsMemoryStream m;
  SectionSaveToStream(s, "From", m);
  // Bytes after the section stream stay unread and must still be readable after the load.
  m.Write("trailing", 8);
  m.SetPosition(0);
  s.SetRootSection("Elsewhere");
  SectionLoadFromStream(s, "To", m);
  EXPECT_EQ(s.RootSection(), "Elsewhere");
  EXPECT_EQ(s.ReadInteger("\\To\\a", 0), 1);
  EXPECT_FALSE(s.KeyExist("\\To\\old"));
  EXPECT_FALSE(s.SectionExist("\\To\\Sub"));
  EXPECT_EQ(m.ReadRest(), "trailing") << "the stream is left after the section stream";
  // A stream without bytes left creates and empties the section.
  SectionLoadFromStream(s, "New\\Section", m);
  EXPECT_TRUE(s.SectionExist("\\New\\Section"));
  SectionLoadFromStream(s, "To", m);
  EXPECT_FALSE(s.KeyExist("\\To\\a"));
  EXPECT_EQ(s.RootSection(), "Elsewhere");
}

TEST(SectionStream, LoadIntoTheRoot) {
  TrsStorage s;
  s.WriteInteger("A\\x", 1);
  s.WriteInteger("B\\y", 2);
  TrsMemoryStream m;
  SectionSaveToStream(s, "A", m);
  m.SetPosition(0);
  SectionLoadFromStream(s, "", m);
  // An empty path loads into the root and replaces the whole tree: section B and its key are gone,
  // and only the key from A is left, now at the root.
  EXPECT_EQ(Keys(s), (std::vector<std::string>{"\\\\x 3 1 0"}));
}

// A stream with every kind of content, to damage.
std::string SampleStream() {
  TrsStorage s;
  s.WriteString("S\\T\\text", "hello");
  s.WriteInteger("S\\T\\n", 3);
  s.WritePoint("S\\p", {1, 2});
  s.WriteInt64("S\\big", 1);
  return Dump(s);
}

TEST(SectionStream, DamagedStreamsChangeNothing) {
  const std::string good = SampleStream();
  // A key table with no sections and one key named "k", to which each case appends a damaged type
  // or value.
  const std::string keyOnly = Le32(0) + Le32(1) + Name("k");
  // Each case fails on one check: lengths and counts larger than the bytes left, an unknown type,
  // empty names, names holding a separator, and names repeated without regard to case, such as "k"
  // and "K".
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"huge text length", keyOnly + "\x01\x00"s + Le32(0xFFFFFFF0) + "abc"},
      {"text longer than the rest", keyOnly + "\x01\x00"s + Le32(4) + "abc"},
      {"unknown type", keyOnly + "\x0B\x00"s + Le32(0)},
      {"huge section count", Le32(0xFFFFFFFF) + Le32(0) + Name("a") + Le32(0) + Le32(0)},
      {"huge key count", Le32(0) + Le32(0x40000000) + Name("k") + "\x00\x00"s},
      {"empty key name", Le32(0) + Le32(1) + Name("") + "\x00\x00"s},
      {"empty section name", Le32(1) + Le32(0) + Name("") + Le32(0) + Le32(0)},
      {"separator in a key name", Le32(0) + Le32(1) + Name("a\\b") + "\x00\x00"s},
      {"separator in a section name", Le32(1) + Le32(0) + Name("a/b") + Le32(0) + Le32(0)},
      {"key given twice", Le32(0) + Le32(2) + Name("k") + "\x00\x00"s + Name("K") + "\x00\x00"s},
      {"section given twice", Le32(2) + Le32(0) + Name("s") + Le32(0) + Le32(0) + Name("S") + Le32(0) + Le32(0)},
      {"counts cut short", Le32(0).substr(0, 3)},
  };
  TrsStorage s;
  s.WriteInteger("Target\\keep", 1);
  s.WriteInteger("Other\\keep", 2);
  s.SetRootSection("Other");
  const std::string before = Dump(s);
  // A damaged stream must throw, put the stream position back to where the load started, leave the
  // tree byte-for-byte as it was and keep the current section.
  const auto check = [&](const std::string& bytes, const std::string& what) {
    TrsMemoryStream m(bytes);
    EXPECT_THROW(SectionLoadFromStream(s, "Target", m), TrsException) << what;
    EXPECT_EQ(m.Position(), 0u) << what;
    EXPECT_EQ(Dump(s), before) << what;
    EXPECT_EQ(s.RootSection(), "Other") << what;
  };
  for (const auto& [what, bytes] : cases) check(bytes, what);
  // Every shorter prefix of a valid stream is also damaged input, from one byte up to one byte
  // short of the whole.
  for (size_t cut = 1; cut < good.size(); ++cut) check(good.substr(0, cut), "cut at " + std::to_string(cut));
  try {
    TrsMemoryStream m(cases[0].second);
    SectionLoadFromStream(s, "Target", m);
  } catch (const TrsException& e) {
    // rfind with position 0 tests that the message starts with the group prefix followed by the
    // damage text.
    EXPECT_EQ(std::string(e.what()).rfind("TrsStorage get key value error: Damaged section stream:", 0), 0u)
        << e.what();
  }
}

// An invalid path makes the load return without throwing, without reading from the stream and
// without changing the store.
TEST(SectionStream, AnInvalidLoadPathChangesNothing) {
  TrsStorage s;
  s.WriteInteger("A\\x", 1);
  s.SetRootSection("A");
  const std::string before = Dump(s);
  TrsMemoryStream m(SampleStream());
  SectionLoadFromStream(s, "A\\\\B", m);
  EXPECT_EQ(Dump(s), before);
  EXPECT_EQ(m.Position(), 0u);
  EXPECT_EQ(s.RootSection(), "A");
}

TEST(SectionStream, NamesTheFormatCannotHoldAreRefusedBeforeWriting) {
  TrsStorage s;
  s.WriteInteger("S\\" + std::string(255, 'k'), 1);
  // The 280 bytes are the root counts (8), the name "S" (2), the counts of S (8), the length byte
  // and 255 name bytes (256), the type (2) and the integer (4).
  EXPECT_EQ(Dump(s).size(), 8u + 2 + 8 + 1 + 255 + 2 + 4) << "255 bytes fit";
  s.WriteInteger("S\\" + std::string(256, 'k'), 1);
  TrsMemoryStream m("unchanged");
  // The position is at the end, so any byte the save wrote would be appended; the unchanged
  // content shows the check runs before the first byte is written.
  m.SetPosition(m.Size());
  EXPECT_THROW(SectionSaveToStream(s, "", m), TrsException);
  EXPECT_EQ(m.Bytes(), "unchanged");

  TrsStorage t;
  t.SectionAdd(std::string(256, 's'));
  EXPECT_THROW(Dump(t), TrsException);

  TrsStorage u;
  u.WriteInteger("S\\odd", 1);
  // A key type with no value layout in the stream format also makes the save throw.
  u.SetKeyType("S\\odd", 42);
  EXPECT_THROW(Dump(u), TrsException) << "a type without a value layout";
}

}  // namespace
}  // namespace ovr
