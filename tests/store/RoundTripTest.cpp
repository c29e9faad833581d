/*
 * Checks that TrsStorage saves and loads byte for byte against a fixture file under French and
 * English format settings, and that randomly built trees survive a save and reload.
 * WriteConfiguration fills a store with a fixed configuration. Its saved bytes, the bytes from
 * loading and saving again, and a file written through TrsXMLData must all equal
 * configuration-fr.ovx. TreeMaker builds a random tree from a seeded mt19937. CheckRoundTrip saves
 * that tree, reloads it, saves it again and compares each key's text form with the original.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "store/RsStorage.h"
#include "store/RsXmlData.h"
#include "tests/common/TestEnv.h"
#include "tests/store/StoreTestUtil.h"

namespace ovr {
namespace {

using test::LoadFromBytes;
using test::SaveToBytes;

std::string Fixture(const std::string& name) {
  std::string bytes;
  // If the read fails, the expectation fails but an empty string is returned, so the later byte
  // comparisons also fail instead of the test stopping here.
  EXPECT_TRUE(ReadFileBytes(test::SourceDir() + "/tests/data/store/" + name, bytes)) << name;
  return bytes;
}

// A complete configuration as the configuration records write it, in their order.
void WriteConfiguration(TrsStorage& s) {
  const std::string p = "Settings\\Param\\";
  s.WriteInteger(p + "TypeCablage", 2003);
  s.WriteInteger(p + "TPPrimaire", 20000);
  s.WriteInteger(p + "TPSecondaire", 100);
  s.WriteInteger(p + "TCPrimaire", 500);
  s.WriteInteger(p + "TCSecondaire", 5);
  s.WriteInteger(p + "FrqReseau", 101);
  s.WriteInteger(p + "SchBranchement", 3012);
  s.WriteBoolean(p + "FlagRc3", true);
  const std::string d = "Settings\\Description\\";
  s.WriteInteger(d + "LimitationFreqReseau", 0);
  s.WriteString(d + "NumeroAppareil", "0042");
  s.WriteInteger(d + "CarteAlim", 4040);
  s.WriteString(d + "VersionFirmware", "1.20");
  s.WriteInteger(d + "Model", 1003);
  s.WriteInteger(d + "OutputType", 1101);
  s.KeyDelete("Settings\\Comm");
  s.WriteInteger("Settings\\Comm\\TypeComm", 4052);
  const std::string r = "Settings\\Comm\\RS485\\";
  s.WriteInteger(r + "Adresse", 17);
  s.WriteInteger(r + "Vitesse", 4006);
  s.WriteInteger(r + "Parite", 4062);
  s.WriteInteger(r + "NumbStopBit", 0);
  s.WriteInteger(r + "TpsReponse", 100);
  struct Channel {
    int grandeur, tps, fct;
    float min, cass, max;
    int minQ, cassQ, maxQ;
    float sMin, sCass, sMax;
    int depMin, depMax;
  };
  // The fields are listed in struct order: grandeur, tps, fct, then min, cass and max as floats,
  // their Quad integers, sMin, sCass and sMax, and depMin and depMax.
  const Channel channels[4] = {
      {3100, 3402, 3300, 0, 50, 100, 0, 0, 0, 4, 12, 20, 0, 20},
      {3112, 3400, 3301, -1.5f, 0.8f, 2.5f, 1, 0, 2, -20, 0, 20, 10, 10},
      {3140, 3413, 3302, 0.5f, 1, 0.5f, 1, 0, 0, 0, 5, 10, 0, 0},
      {1000, 3401, 3300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (int i = 0; i < 4; ++i) {
    const Channel& c = channels[i];
    const std::string v = "Settings\\Channel" + std::to_string(i + 1) + "\\";
    s.WriteInteger(v + "Grandeur", c.grandeur);
    s.WriteInteger(v + "TpsReponse", c.tps);
    s.WriteInteger(v + "FctTransfert", c.fct);
    s.WriteFloat(v + "EtendueMesureMin", c.min);
    s.WriteInteger(v + "EtendueMesureMinQuad", c.minQ);
    s.WriteFloat(v + "EtendueMesureCass", c.cass);
    s.WriteInteger(v + "EtendueMesureCassQuad", c.cassQ);
    s.WriteFloat(v + "EtendueMesureMax", c.max);
    s.WriteInteger(v + "EtendueMesureMaxQuad", c.maxQ);
    s.WriteFloat(v + "EtendueSortieMin", c.sMin);
    s.WriteFloat(v + "EtendueSortieCass", c.sCass);
    s.WriteFloat(v + "EtendueSortieMax", c.sMax);
    s.WriteInteger(v + "DepassementMin", c.depMin);
    s.WriteInteger(v + "DepassementMax", c.depMax);
  }
}

TEST(RoundTrip, ACompleteConfigurationUnderFrenchSettings) {
  // The scope object keeps these settings in force until the end of the test. French and English
  // are the two decimal-separator styles these tests run under.
  ScopedFormatSettings french(FormatSettings::French());
  const std::string golden = Fixture("configuration-fr.ovx");
  TrsStorage s;
  WriteConfiguration(s);
  EXPECT_EQ(SaveToBytes(s), golden);

  TrsStorage t;
  LoadFromBytes(t, golden);
  // This pins that loading keeps everything the save needs, including float spelling and key
  // order.
  EXPECT_EQ(SaveToBytes(t), golden) << "load then save gives identical bytes";
  EXPECT_EQ(t.GetKeyType("Settings\\Channel2\\EtendueMesureMax"), ktFloat);
  // 0.8f widened to double is not exactly 0.8, so this checks that the float's exact value
  // survives the text form.
  EXPECT_EQ(t.ReadFloat("Settings\\Channel2\\EtendueMesureCass", 0), static_cast<double>(0.8f));
  // Channel1's maximum was written with WriteFloat as 100, but after loading its type is
  // ktInteger; ReadFloat still returns 100.0.
  EXPECT_EQ(t.GetKeyType("Settings\\Channel1\\EtendueMesureMax"), ktInteger);
  EXPECT_EQ(t.ReadFloat("Settings\\Channel1\\EtendueMesureMax", 0), 100.0);
  EXPECT_EQ(t.ReadString("Settings\\Description\\NumeroAppareil", ""), "0042");
  EXPECT_EQ(t.ReadString("Settings\\Description\\VersionFirmware", ""), "1.20");
  EXPECT_TRUE(t.ReadBoolean("Settings\\Param\\FlagRc3", false));
}

TEST(RoundTrip, AFrenchConfigurationOpensUnderEnglishSettings) {
  ScopedFormatSettings english(FormatSettings::English());
  const std::string golden = Fixture("configuration-fr.ovx");
  TrsStorage t;
  LoadFromBytes(t, golden);
  EXPECT_EQ(t.ReadFloat("Settings\\Channel2\\EtendueMesureMax", 0), 2.5);
  EXPECT_EQ(t.ReadFloat("Settings\\Channel2\\EtendueMesureMin", 0), -1.5);
  EXPECT_EQ(t.ReadFloat("Settings\\Channel2\\EtendueMesureCass", 0), static_cast<double>(0.8f));
  EXPECT_EQ(t.ReadFloat("Settings\\Channel3\\EtendueMesureMin", 0), 0.5);
  EXPECT_EQ(t.ReadString("Settings\\Description\\VersionFirmware", ""), "1.20");
  // Loading and saving under English settings gives the French fixture unchanged, so neither step
  // depends on the current separator.
  EXPECT_EQ(SaveToBytes(t), golden) << "the file bytes do not change";
}

TEST(RoundTrip, TheConfigurationThroughAFile) {
  ScopedFormatSettings french(FormatSettings::French());
  test::TempDir dir;
  TrsXMLData d;
  d.SetFileDir(fdCustom);
  d.SetOptions(0);
  d.SetFileName(dir.file("cfg.ovx"));
  TrsStorage s;
  s.SetStorageData(&d);
  WriteConfiguration(s);
  // Save writes through the attached TrsXMLData to cfg.ovx, whose bytes must match the fixture
  // that SaveToBytes is checked against.
  s.Save();
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.file("cfg.ovx"), bytes));
  EXPECT_EQ(bytes, Fixture("configuration-fr.ovx"));
}

// ---- random trees ----------------------------------------------------------------------------------------------

class TreeMaker {
 public:
  explicit TreeMaker(uint32_t seed) : rng_(seed) {}

  void Fill(TrsStorage& s) {
    // The empty entry stands for the top level. Every new section picks its parent from those made
    // before it, so nesting depth is random and each path starts with a backslash.
    std::vector<std::string> sections{""};
    const int nSections = Pick(0, 12);
    for (int i = 0; i < nSections; ++i) {
      const std::string parent = sections[static_cast<size_t>(Pick(0, static_cast<int>(sections.size()) - 1))];
      sections.push_back(parent + "\\" + Name());
    }
    const int nKeys = Pick(0, 40);
    for (int i = 0; i < nKeys; ++i) {
      const std::string path = sections[static_cast<size_t>(Pick(0, static_cast<int>(sections.size()) - 1))] +
                               "\\" + Name();
      WriteValue(s, path);
      // Values 0, 1 and 2 set options, so about three keys in ten get one of the three option
      // sets, and the rest keep none.
      const int o = Pick(0, 9);
      if (o == 0) s.SetKeyOptions(path, koAttribute);
      if (o == 1) s.SetKeyOptions(path, koValueAttribute);
      if (o == 2) s.SetKeyOptions(path, koValueAttribute | koNoValueAttribute);
    }
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string Name() {
    static const char* fixed[] = {"value", "Param", "Channel1", "a'b", "x\"y", "&n", "\xE9t\xE9", "DOCUMENT_"};
    // In one case out of six, a fixed name is used that contains quotes, an ampersand or bytes
    // above 127.
    if (Pick(0, 5) == 0) return fixed[Pick(0, 7)];
    static const char chars[] = "abcXYZ019_.-:\xE0\xFF";
    std::string n;
    const int len = Pick(1, 6);
    // sizeof chars counts the terminating NUL, so the highest index, sizeof chars - 2, is the last
    // real character; a NUL never enters a name.
    for (int i = 0; i < len; ++i) n.push_back(chars[Pick(0, static_cast<int>(sizeof chars) - 2)]);
    // A name never starts with '.' or '-'.
    if (n[0] == '.' || n[0] == '-') n[0] = 'k';
    return n;
  }

  std::string Text() {
    static const char* fixed[] = {"", "007", "1.10", "2,5", "12,34", "True", "(3,-4)", "AB,CD", " 5 ", "1E5",
                                  "192.168.0.1", "99999999999999999999", "<&>\"'", "a\tb\r\nc", "]]>", "-0"};
    // One text in three comes from the fixed list: numbers in both separator styles, markup
    // characters, line breaks and "]]>". The rest are 0 to 30 random bytes, zero included, which
    // the saved form must still not contain.
    if (Pick(0, 2) == 0) return fixed[Pick(0, 15)];
    std::string t;
    const int len = Pick(0, 30);
    for (int i = 0; i < len; ++i) t.push_back(static_cast<char>(Pick(0, 255)));
    return t;
  }

  void WriteValue(TrsStorage& s, const std::string& path) {
    // Pick(0, 10) has 11 outcomes; the default case is outcome 10 and writes two texts joined
    // together.
    switch (Pick(0, 10)) {
      case 0: s.WriteString(path, Text()); break;
      case 1: {
        std::string b;
        const int len = Pick(0, 70);
        for (int i = 0; i < len; ++i) b.push_back(static_cast<char>(Pick(0, 255)));
        s.WriteBuffer(path, b.data(), static_cast<int>(b.size()));
        break;
      }
      case 2: s.WriteInteger(path, static_cast<int32_t>(rng_())); break;
      case 3: {
        const double v = std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
        // One value in four is rounded to a whole number, and about half of the rest are scaled by
        // 1e-9 to get very small magnitudes.
        s.WriteFloat(path, Pick(0, 3) == 0 ? std::round(v) : (Pick(0, 1) ? v : v * 1e-9));
        break;
      }
      // rng_() is below 2^32, so multiplying by -7919 gives negative amounts down to about
      // -3.4e13.
      case 4: s.WriteCurrency(path, static_cast<int64_t>(rng_()) * (Pick(0, 1) ? 1 : -7919)); break;
      case 5: s.WriteDateTime(path, std::uniform_real_distribution<double>(0, 80000)(rng_)); break;
      case 6: s.WriteBoolean(path, Pick(0, 1) == 1); break;
      case 7: s.WritePoint(path, {Pick(-100000, 100000), Pick(-5, 5)}); break;
      // rng_() is below 2^32, so the shift stays below 2^63 and the value is never negative.
      case 8: s.WriteInt64(path, (static_cast<int64_t>(rng_()) << 31) ^ rng_()); break;
      case 9: s.WriteString(path, ""); break;
      default: s.WriteString(path, Text() + Text()); break;
    }
  }

  std::mt19937 rng_;
};

std::string PathOf(TrsStorage& s, int row) {
  // This moves the key wrapper's current index as a side effect; a key at the top level gives just
  // "\Name".
  s.KeyWrapper().SetCurrentIndex(row);
  const std::string section = s.KeyWrapper().GetSectionFullName();
  return (section.empty() ? "" : "\\" + section) + "\\" + s.KeyWrapper().GetName();
}

void CheckRoundTrip(const FormatSettings& fs, uint32_t seed) {
  ScopedFormatSettings settings(fs);
  TrsStorage original;
  TreeMaker(seed).Fill(original);
  const std::string first = SaveToBytes(original);
  // The saved text has no NUL byte, even when strings and buffers contain zeros.
  ASSERT_EQ(first.find('\0'), std::string::npos);
  TrsStorage reloaded;
  ASSERT_NO_THROW(LoadFromBytes(reloaded, first)) << first;
  // A second save must match the first exactly before single keys are compared.
  ASSERT_EQ(SaveToBytes(reloaded), first);
  ASSERT_EQ(reloaded.KeyTableCount(), original.KeyTableCount()) << first;
  for (int i = 0; i < original.KeyTableCount(); ++i) {
    const std::string path = PathOf(original, i);
    const TrsKeyItem& key = *original.GetKeyItem(i);
    original.KeyWrapper().SetCurrentIndex(i);
    const std::string text = original.KeyWrapper().GetAsString();
    ASSERT_TRUE(reloaded.KeyExist(path)) << path;
    const std::string back = reloaded.ReadString(path, "<missing>");
    // Buffer text is decoded with HexStrToBinBuf and compared with the raw Data, not with
    // GetAsString.
    if (key.Value.KeyType == ktBuffer) {
      // a long byte string keeps the line breaks the writer gave it
      EXPECT_EQ(HexStrToBinBuf(back), key.Value.Data) << path;
    } else {
      EXPECT_EQ(back, text) << path;
    }
  }
}

TEST(RoundTrip, RandomTreesUnderBothSeparators) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    // An ASSERT inside CheckRoundTrip only leaves that call, so the loop goes on. Each call
    // reseeds TreeMaker, so both settings save the same tree.
    CheckRoundTrip(FormatSettings::English(), seed);
    CheckRoundTrip(FormatSettings::French(), seed);
  }
}

}  // namespace
}  // namespace ovr
