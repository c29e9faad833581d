/*
 * Tests the link between a store and its encryptor by capturing what a save writes and loading
 * that document back. A store is filled with keys of several types, an encryptor naming keys,
 * sections or everything is linked to it, the save goes through an XML back-end whose hook keeps
 * the written bytes, and a fresh store loads them for a comparison of sorted key dumps. Two test
 * ciphers are used: one keeps the bytes and can fail on a chosen call, the other grows the data
 * with a trailer. Checks cover the plain values coming back after a save, recovery from failures,
 * and unlinking from either side.
 */
#include "store/RsEncryptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "store/RsCompressor.h"
#include "store/RsStorage.h"
#include "tests/store/StoreTestUtil.h"

namespace ovr {
namespace {

using test::LoadFromBytes;

// Leaves the bytes as they are; can be told to fail at its n-th encryption.
class IdentityEncryptor : public TrsEncryptor {
 public:
  // Counts every call and returns -1 on the call whose number equals failAt, so failAt = 3 fails
  // the third encryption; since calls is at least 1 after the increment, failAt 0 never fails.
  int EncryptBuffer(uint8_t*, int size) override { return ++calls == failAt ? -1 : size; }
  int DecryptBuffer(uint8_t*, int size) override { return size; }
  int CalcEncryptBufferSize(int size) override { return size; }
  int CalcDecryptBufferSize(int size) override { return size; }
  int calls = 0;
  int failAt = 0;
};

// XOR with 0x5A and a 4-byte length trailer: enciphered data is longer than the plain data.
class TrailerEncryptor : public TrsEncryptor {
 public:
  // Four extra bytes give EncryptBuffer room for the trailer after the data: 10 plain bytes need a
  // 14-byte buffer.
  int CalcEncryptBufferSize(int size) override { return size + 4; }
  // XOR with one byte is its own inverse, so DecryptBuffer undoes it with the same byte; the
  // trailer holds the plain length in host byte order.
  int EncryptBuffer(uint8_t* b, int size) override {
    for (int i = 0; i < size; ++i) b[i] ^= 0x5A;
    const uint32_t n = static_cast<uint32_t>(size);
    std::memcpy(b + size, &n, 4);
    return size + 4;
  }
  // Returns 0 when the buffer is shorter than the trailer or the trailer does not match the length
  // before it, so damaged or foreign data does not decipher; 14 bytes ending in the length 10 give
  // back 10 bytes.
  int DecryptBuffer(uint8_t* b, int size) override {
    if (size < 4) return 0;
    uint32_t n;
    std::memcpy(&n, b + size - 4, 4);
    if (n != static_cast<uint32_t>(size - 4)) return 0;
    for (int i = 0; i < size - 4; ++i) b[i] ^= 0x5A;
    return size - 4;
  }
};

// Every key with its full name, type, value text and options, and every section, sorted (section ids, and so
// the table order, change when sections come back from a stream).
std::vector<std::string> Content(TrsStorage& s) {
  std::vector<std::string> out = test::TreeLines(s);
  // Sorting makes the comparison independent of the table order that a load changes.
  std::sort(out.begin(), out.end());
  return out;
}

// What a save writes; the back-end is unlinked again also when the save fails.
std::string SaveToBytes(TrsStorage& s) {
  // The back-end lives only for this save; its hook rewinds the written stream and keeps all of
  // it.
  TrsXMLData d;
  std::string out;
  d.OnSaveToStream = [&out](TrsStreamData&, TrsStream& st, bool&) {
    st.SetPosition(0);
    out = st.ReadRest();
  };
  s.SetStorageData(&d);
  try {
    s.Save();
  } catch (...) {
    // Unlinked before rethrowing so the store is not left pointing at this local back-end once the
    // function ends.
    s.SetStorageData(nullptr);
    throw;
  }
  s.SetStorageData(nullptr);
  return out;
}

void Fill(TrsStorage& s) {
  // Keys of seven write types spread over two sections and the root, so encrypting a section or
  // everything covers mixed types.
  s.WriteInteger("Settings\\Param\\TypeCablage", 2000);
  s.WriteString("Settings\\Param\\Name", "plain text");
  s.WriteFloat("Settings\\Param\\Ratio", 2.5);
  s.WriteBoolean("Settings\\Comm\\Enabled", true);
  s.WriteInt64("Settings\\Comm\\Big", int64_t(1) << 40);
  const char bytes[] = {1, 2, 3, 4, 5};
  s.WriteBuffer("Settings\\Comm\\Bytes", bytes, 5);
  s.WritePoint("Top", {3, -4});
}

// A store filled, with an encryptor of the given kind linked, and what its save writes.
template <typename Encryptor>
struct Saved {
  explicit Saved(const std::vector<AnsiString>& keys, bool all = false) {
    Fill(store);
    encryptor.SetEncryptKeys(keys);
    encryptor.SetEncryptAll(all);
    encryptor.SetStorage(&store);
    // Taken after linking and before the save, so tests can check that the save put the plain
    // values back.
    before = Content(store);
    document = SaveToBytes(store);
  }
  TrsStorage store;
  // Declared after the store, so it is destroyed before the store.
  Encryptor encryptor;
  std::vector<std::string> before;
  std::string document;
};

// Loads a document into a fresh store, with an encryptor of the given kind when keys are given.
template <typename Encryptor>
std::vector<std::string> Loaded(const std::string& document, const std::vector<AnsiString>& keys,
                                bool all = false) {
  TrsStorage s;
  Encryptor e;
  e.SetEncryptKeys(keys);
  e.SetEncryptAll(all);
  // Linked before the load so enciphered entries are deciphered while the document is read.
  e.SetStorage(&s);
  LoadFromBytes(s, document);
  return Content(s);
}

std::vector<std::string> LoadedPlain(const std::string& document) {
  // With no encryptor, enciphered entries stay in their stored form, which lets tests see the raw
  // layout.
  TrsStorage s;
  LoadFromBytes(s, document);
  return Content(s);
}

TEST(Encryptor, AnEncipheredKeyIsTheBase64OfItsTypeAndValueSlot) {
  Saved<IdentityEncryptor> saved({"Settings\\Param\\TypeCablage"});
  // 03 00 and the 8 bytes of 2000 (D0 07 00 00 00 00 00 00).
  EXPECT_NE(saved.document.find("<TypeCablage>AwDQBwAAAAAAAA</TypeCablage>"), std::string::npos) << saved.document;
  EXPECT_NE(saved.document.find("<Name>plain text</Name>"), std::string::npos);
  EXPECT_EQ(Content(saved.store), saved.before) << "the store holds the plain values again after the save";
  // Loading with the same key listed deciphers the text back into an integer key.
  TrsStorage s;
  IdentityEncryptor e;
  e.SetEncryptKeys({"Settings\\Param\\TypeCablage"});
  e.SetStorage(&s);
  LoadFromBytes(s, saved.document);
  EXPECT_EQ(s.GetKeyType("Settings\\Param\\TypeCablage"), ktInteger);
  EXPECT_EQ(s.ReadInteger("Settings\\Param\\TypeCablage", 0), 2000);
  // The type comes from the deciphered record, not from the document text.
  EXPECT_EQ(e.LastKeyType(), ktInteger);
}

TEST(Encryptor, EveryTypeComesBackExactly) {
  // The document's own typing would turn these values into other types; the enciphered record keeps them.
  const std::vector<AnsiString> keys = {"Settings\\Param\\TypeCablage", "Settings\\Param\\Name",
                                        "Settings\\Param\\Ratio",       "Settings\\Comm\\Enabled",
                                        "Settings\\Comm\\Big",          "Settings\\Comm\\Bytes",
                                        "Top"};
  // The trailer cipher makes every enciphered value longer than its plain bytes, which exercises
  // the buffer sizing.
  Saved<TrailerEncryptor> saved(keys);
  EXPECT_EQ(saved.document.find("plain text"), std::string::npos);
  EXPECT_EQ(Content(saved.store), saved.before);
  EXPECT_EQ(Loaded<TrailerEncryptor>(saved.document, keys), saved.before);
}

TEST(Encryptor, EntriesNamingNothingAreSkipped) {
  // Entries naming no key or section are ignored instead of failing the save.
  Saved<IdentityEncryptor> saved({"No\\Such\\Thing", "Settings\\Param\\TypeCablage", "Nowhere"});
  EXPECT_NE(saved.document.find("<TypeCablage>AwDQBwAAAAAAAA</TypeCablage>"), std::string::npos);
  EXPECT_EQ(Content(saved.store), saved.before);
}

TEST(Encryptor, ASectionBecomesOneBlock) {
  Saved<TrailerEncryptor> saved({"Settings\\Param"});
  EXPECT_EQ(Content(saved.store), saved.before);
  std::vector<std::string> param;
  for (const std::string& line : LoadedPlain(saved.document))
    if (line.rfind("\\Settings\\Param\\", 0) == 0) param.push_back(line);
  ASSERT_EQ(param.size(), 1u);
  // The whole section is saved as a single key in place of its members.
  EXPECT_EQ(param[0].rfind("\\Settings\\Param\\rsEncryptedData 2 ", 0), 0u) << param[0];
  EXPECT_EQ(Loaded<TrailerEncryptor>(saved.document, {"Settings\\Param"}), saved.before);
  // A path with leading and trailing backslashes names the same section.
  EXPECT_EQ(Loaded<TrailerEncryptor>(saved.document, {"\\Settings\\Param\\"}), saved.before);
}

TEST(Encryptor, EncryptAllSavesOneBufferKeyInTheRoot) {
  Saved<IdentityEncryptor> saved({}, true);
  EXPECT_EQ(Content(saved.store), saved.before);
  const std::vector<std::string> raw = LoadedPlain(saved.document);
  ASSERT_EQ(raw.size(), 1u);
  // Its full name starts with two backslashes, the form of a key in the root.
  EXPECT_EQ(raw[0].rfind("\\\\rsEncryptedData 2 ", 0), 0u) << raw[0];
  EXPECT_EQ(Loaded<IdentityEncryptor>(saved.document, {}, true), saved.before);
}

TEST(Encryptor, NestedEntriesComeBackInEitherOrder) {
  for (const std::vector<AnsiString>& keys : {std::vector<AnsiString>{"Settings", "Settings\\Param\\Name"},
                                              std::vector<AnsiString>{"Settings\\Param\\Name", "Settings"}}) {
    // One entry lies inside the other; the test checks both orders of listing.
    Saved<TrailerEncryptor> saved(keys);
    EXPECT_EQ(Content(saved.store), saved.before);
    EXPECT_EQ(Loaded<TrailerEncryptor>(saved.document, keys), saved.before);
  }
}

TEST(Encryptor, PathsAreTakenFromTheRoot) {
  TrsStorage s;
  Fill(s);
  // The encryptor's paths are still taken from the real root, and the root section is set back
  // after the save.
  s.SetRootSection("Settings\\Comm");
  IdentityEncryptor e;
  e.SetEncryptKeys({"Settings\\Param\\TypeCablage"});
  e.SetStorage(&s);
  const std::string doc = SaveToBytes(s);
  EXPECT_NE(doc.find("<TypeCablage>AwDQBwAAAAAAAA</TypeCablage>"), std::string::npos);
  EXPECT_EQ(s.RootSection(), "Settings\\Comm");
}

TEST(Encryptor, APlainDocumentLoadsUnchanged) {
  TrsStorage s;
  Fill(s);
  const std::vector<std::string> plain = Content(s);
  const std::string doc = SaveToBytes(s);
  // The listed sections hold no enciphered data, so the load matches a plain one.
  EXPECT_EQ(Loaded<IdentityEncryptor>(doc, {"Settings\\Param", "Settings\\Comm"}), LoadedPlain(doc));
  EXPECT_EQ(Loaded<IdentityEncryptor>(doc, {}, true), LoadedPlain(doc));
}

TEST(Encryptor, WithoutACipherTheSaveFailsAndTheStoreStaysAsItWas) {
  TrsStorage s;
  Fill(s);
  const std::vector<std::string> before = Content(s);
  for (bool all : {false, true}) {
    // The base class has no cipher, so each save must throw with the message below.
    TrsEncryptor e;
    e.SetEncryptKeys({"Settings\\Param", "Top"});
    e.SetEncryptAll(all);
    e.SetStorage(&s);
    try {
      SaveToBytes(s);
      ADD_FAILURE() << "no error";
    } catch (const TrsException& x) {
      EXPECT_STREQ(x.what(), "TrsStorage set key value error: Can't encrypt: the encryptor has no cipher.");
    }
    // Checked for both modes: the failed save leaves every value as it was.
    EXPECT_EQ(Content(s), before);
  }
}

TEST(Encryptor, AFailureHalfWayRestoresWhatWasEnciphered) {
  TrsStorage s;
  Fill(s);
  const std::vector<std::string> before = Content(s);
  IdentityEncryptor e;
  // The third encryption fails after earlier entries are already enciphered; the throw must undo
  // them.
  e.failAt = 3;
  e.SetEncryptKeys({"Settings\\Param\\TypeCablage", "Settings\\Comm", "Top"});
  e.SetStorage(&s);
  EXPECT_THROW(SaveToBytes(s), TrsException);
  EXPECT_EQ(Content(s), before);
}

TEST(Encryptor, ADamagedBlockFailsTheLoad) {
  // A block that deciphers to no section stream.
  const std::string doc = test::Document(
      "<DOCUMENT>\r\n  <Settings>\r\n    <rsEncryptedData>01,02,03</rsEncryptedData>\r\n  </Settings>\r\n"
      "</DOCUMENT>\r\n");
  // A plain load sees the section and its block key as two lines.
  ASSERT_EQ(LoadedPlain(doc).size(), 2u);
  // With the encryptor the block must decipher to a section stream, and it does not, so the load
  // throws.
  EXPECT_THROW(Loaded<IdentityEncryptor>(doc, {"Settings"}), TrsException);
}

TEST(Encryptor, FreeValues) {
  TrsStorage s;
  TrailerEncryptor e;
  e.SetStorage(&s);
  // Enciphers a bare text without touching the store.
  const AnsiString secret = e.GetEncryptedValue("secret");
  EXPECT_NE(secret, "");
  EXPECT_EQ(e.GetDecryptedValue(secret), "secret");
  EXPECT_EQ(e.LastKeyType(), ktString);
  // Text that is not Base64 gives an empty result instead of an error.
  EXPECT_EQ(e.GetDecryptedValue("not Base64!"), "");
  EXPECT_EQ(e.GetDecryptedValue("AAAA"), "") << "deciphers to no record";
  s.WriteString("pass", secret);
  // Deciphers the stored value and compares it with the text, case-sensitively.
  EXPECT_TRUE(e.IsSameEncryptedKey("pass", "secret"));
  EXPECT_FALSE(e.IsSameEncryptedKey("pass", "Secret"));
  EXPECT_FALSE(e.IsSameEncryptedKey("missing", "secret"));
  EXPECT_EQ(e.GetEncryptedKey("missing"), "");
  EXPECT_FALSE(e.GetDecryptedKey("missing").has_value());
  s.WriteInteger("number", 5);
  EXPECT_FALSE(e.GetDecryptedKey("number").has_value()) << "only texts and byte strings are enciphered keys";
}

TEST(Encryptor, AnInactiveEncryptorDoesNothing) {
  TrsStorage s;
  Fill(s);
  TrsEncryptor e;  // no cipher: it would fail if it ran
  e.SetEncryptKeys({"Settings"});
  // Being inactive skips the encryption, so the missing cipher never raises.
  e.SetActive(false);
  e.SetStorage(&s);
  EXPECT_NE(SaveToBytes(s).find("plain text"), std::string::npos);
}

TEST(Encryptor, LinksAreUndoneOnEitherSide) {
  TrsStorage s;
  {
    IdentityEncryptor e;
    e.SetStorage(&s);
    // Linking from one side sets the pointers on both.
    EXPECT_EQ(s.Encryptor(), &e);
    EXPECT_EQ(e.Storage(), &s);
  }
  // Destroying the encryptor cleared the store's link.
  EXPECT_EQ(s.Encryptor(), nullptr);
  IdentityEncryptor e;
  {
    TrsStorage t;
    t.SetEncryptor(&e);
    EXPECT_EQ(e.Storage(), &t);
  }
  EXPECT_EQ(e.Storage(), nullptr);
  e.SetStorage(&s);
  // Unlinking with a null storage also clears the store's side.
  e.SetStorage(nullptr);
  EXPECT_EQ(s.Encryptor(), nullptr);
}

TEST(Compressor, DoesNothing) {
  TrsCompressor c;
  EXPECT_TRUE(c.Active());
  TrsMemoryStream in("data"), out;
  c.StreamComress(in, out);
  c.StreamDecompress(in, out);
  // Neither call writes anything to the output stream.
  EXPECT_EQ(out.Size(), 0u);
  EXPECT_FALSE(c.IsCompressed(in));
}

}  // namespace
}  // namespace ovr
