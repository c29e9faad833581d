/*
 * Tests how a device configuration, made of the Param, Description and Comm records and four
 * channel records, is saved to and loaded from a TrsStorage key tree and an XML file. Save writes
 * each record under a section of the given root, leaves out the comm part the card does not use,
 * and clears the modified flags. Load gives every missing key its default and refuses values a
 * field cannot hold. If any value cannot be read, it throws and changes nothing. The file tests
 * compare against a reference file written under French number settings, and read it back under
 * both decimal separators.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>

#include "model/ConfigFileIo.h"
#include "model/Diagrams.h"
#include "model/TStrCfgIhm.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "store/RsStorage.h"
#include "store/RsXmlData.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// A configuration that differs from the defaults in every record.
}  // namespace
TStrCfgIhm Sample() {
  TStrCfgIhm cfg;
  // Network type 2002 with diagram 3026 is a pair that model 1014 is offered; the first ConfigFile
  // test checks this.
  cfg.Param.SetTypeCablage(2002);
  cfg.Param.SetTPPrimaire(20000);
  cfg.Param.SetTPSecondaire(110);
  cfg.Param.SetTCPrimaire(150);
  cfg.Param.SetTCSecondaire(1);
  cfg.Param.SetFrqReseau(101);
  cfg.Param.SetSchBranchement(3026);
  cfg.Param.SetFlagRc3(true);
  cfg.Description.SetModel(1014);
  cfg.Description.SetLimitationFreqReseau(2);
  cfg.Description.SetNumeroAppareil("0042-\xE9t\xE9");  // "été" in the 8-bit code page
  cfg.Description.SetCarteAlim(4041);
  cfg.Description.SetVersionFirmware("1.12");
  cfg.Description.SetOutputType(1104);
  cfg.Comm.RS485.SetAdresse(17);
  cfg.Comm.RS485.SetVitesse(4003);
  cfg.Comm.RS485.SetParite(4061);
  cfg.Comm.RS485.SetNumbStopBit(1);
  cfg.Comm.RS485.SetTpsReponse(250);
  for (int i = 0; i < 4; ++i) {
    TStrVoieX& v = *cfg.GetVoie(i);
    // Init runs before the setters, so any value it sets is replaced by the ones below.
    v.Init(1104);
    // Channels 1 to 3 get quantities 3100 to 3102 and channel 4 gets 3121. Channel 4 also has its
    // own minimum, maximum and quadrant values, so a channel mixed up with another shows a
    // difference.
    v.SetGrandeur(i == 3 ? 3121 : 3100 + i);
    v.SetTpsReponse(3404);
    v.SetFctTransfert(i == 1 ? 3302 : 3300);
    v.SetEtendueMesureMin(i == 3 ? 0.5f : 0.0f);
    v.SetEtendueMesureMinQuad(i == 3 ? 1 : 0);
    v.SetEtendueMesureCass(12.5f);
    v.SetEtendueMesureMax(i == 3 ? 0.8f : 2.25f + static_cast<float>(i));
    v.SetEtendueMesureMaxQuad(i == 3 ? 0 : 1);
    v.SetEtendueSortieMin(0.5f);
    v.SetEtendueSortieCass(5);
    v.SetEtendueSortieMax(10);
    v.SetDepassementMin(10 + i);
    v.SetDepassementMax(15);
  }
  return cfg;
}
namespace {

// Compares the fields that Save and Load carry, including all four channels. Modified flags are
// not compared, so each test checks IsModified on its own.
void ExpectSameRecords(const TStrCfgIhm& a, const TStrCfgIhm& b) {
  EXPECT_EQ(a.Param.TypeCablage(), b.Param.TypeCablage());
  EXPECT_EQ(a.Param.TPPrimaire(), b.Param.TPPrimaire());
  EXPECT_EQ(a.Param.TPSecondaire(), b.Param.TPSecondaire());
  EXPECT_EQ(a.Param.TCPrimaire(), b.Param.TCPrimaire());
  EXPECT_EQ(a.Param.TCSecondaire(), b.Param.TCSecondaire());
  EXPECT_EQ(a.Param.FrqReseau(), b.Param.FrqReseau());
  EXPECT_EQ(a.Param.SchBranchement(), b.Param.SchBranchement());
  EXPECT_EQ(a.Param.FlagRc3(), b.Param.FlagRc3());
  EXPECT_EQ(a.Description.LimitationFreqReseau(), b.Description.LimitationFreqReseau());
  EXPECT_EQ(a.Description.NumeroAppareil(), b.Description.NumeroAppareil());
  EXPECT_EQ(a.Description.CarteAlim(), b.Description.CarteAlim());
  EXPECT_EQ(a.Description.VersionFirmware(), b.Description.VersionFirmware());
  EXPECT_EQ(a.Description.Model(), b.Description.Model());
  EXPECT_EQ(a.Description.OutputType(), b.Description.OutputType());
  EXPECT_EQ(a.Comm.TypeComm(), b.Comm.TypeComm());
  EXPECT_EQ(a.Comm.RS485.Adresse(), b.Comm.RS485.Adresse());
  EXPECT_EQ(a.Comm.RS485.Vitesse(), b.Comm.RS485.Vitesse());
  EXPECT_EQ(a.Comm.RS485.Parite(), b.Comm.RS485.Parite());
  EXPECT_EQ(a.Comm.RS485.NumbStopBit(), b.Comm.RS485.NumbStopBit());
  EXPECT_EQ(a.Comm.RS485.TpsReponse(), b.Comm.RS485.TpsReponse());
  EXPECT_EQ(a.Comm.Ethernet.AdrIP(), b.Comm.Ethernet.AdrIP());
  EXPECT_EQ(a.Comm.Ethernet.Masque(), b.Comm.Ethernet.Masque());
  EXPECT_EQ(a.Comm.Ethernet.AdrPass(), b.Comm.Ethernet.AdrPass());
  EXPECT_EQ(a.Comm.Ethernet.PortEcoute(), b.Comm.Ethernet.PortEcoute());
  for (int i = 0; i < 4; ++i) {
    const TStrVoieX& x = *a.GetVoie(i);
    const TStrVoieX& y = *b.GetVoie(i);
    EXPECT_EQ(x.Grandeur(), y.Grandeur()) << i;
    EXPECT_EQ(x.TpsReponse(), y.TpsReponse()) << i;
    EXPECT_EQ(x.FctTransfert(), y.FctTransfert()) << i;
    EXPECT_EQ(x.EtendueMesureMin(), y.EtendueMesureMin()) << i;
    EXPECT_EQ(x.EtendueMesureMinQuad(), y.EtendueMesureMinQuad()) << i;
    EXPECT_EQ(x.EtendueMesureCass(), y.EtendueMesureCass()) << i;
    EXPECT_EQ(x.EtendueMesureCassQuad(), y.EtendueMesureCassQuad()) << i;
    EXPECT_EQ(x.EtendueMesureMax(), y.EtendueMesureMax()) << i;
    EXPECT_EQ(x.EtendueMesureMaxQuad(), y.EtendueMesureMaxQuad()) << i;
    EXPECT_EQ(x.EtendueSortieMin(), y.EtendueSortieMin()) << i;
    EXPECT_EQ(x.EtendueSortieCass(), y.EtendueSortieCass()) << i;
    EXPECT_EQ(x.EtendueSortieMax(), y.EtendueSortieMax()) << i;
    EXPECT_EQ(x.DepassementMin(), y.DepassementMin()) << i;
    EXPECT_EQ(x.DepassementMax(), y.DepassementMax()) << i;
  }
}

// Each field becomes a typed key whose path is the root, the record section and the field name,
// joined by backslashes.
TEST(ConfigStore, SaveWritesTypedKeysAndClearsTheFlags) {
  TrsStorage store;
  TStrCfgIhm cfg = Sample();
  // Setters mark their record modified, so a freshly built Sample has to be modified before Save.
  ASSERT_TRUE(cfg.IsModified());
  cfg.Save(store, "Settings");
  EXPECT_FALSE(cfg.IsModified());
  EXPECT_EQ(store.ReadInteger("Settings\\Param\\TypeCablage", 0), 2002);
  EXPECT_EQ(store.ReadInteger("Settings\\Param\\SchBranchement", 0), 3026);
  EXPECT_TRUE(store.ReadBoolean("Settings\\Param\\FlagRc3", false));
  EXPECT_EQ(store.ReadString("Settings\\Description\\VersionFirmware", ""), "1.12");
  EXPECT_EQ(store.ReadInteger("Settings\\Description\\LimitationFreqReseau", 0), 2);
  // TypeComm was never set, so 4052 is its default. With that card, Save writes RS485 and no
  // Ethernet section.
  EXPECT_EQ(store.ReadInteger("Settings\\Comm\\TypeComm", 0), 4052);
  EXPECT_EQ(store.ReadInteger("Settings\\Comm\\RS485\\Adresse", 0), 17);
  EXPECT_FALSE(store.SectionExist("Settings\\Comm\\Ethernet"));
  // Single-precision values are kept as the double equal to them.
  EXPECT_EQ(store.ReadFloat("Settings\\Channel4\\EtendueMesureMax", 0), static_cast<double>(0.8f));
  EXPECT_EQ(store.ReadInteger("Settings\\Channel4\\EtendueMesureMinQuad", 0), 1);
  EXPECT_EQ(store.ReadInteger("Settings\\Channel2\\FctTransfert", 0), 3302);
  // Flags and faults are never stored.
  EXPECT_FALSE(store.KeyExist("Settings\\Param\\Modified"));
  EXPECT_FALSE(store.KeyExist("Settings\\Comm\\CommCardFault"));
  EXPECT_FALSE(store.KeyExist("Settings\\Channel1\\CardFault"));
}

TEST(ConfigStore, RoundTripGivesTheSameRecords) {
  TrsStorage store;
  TStrCfgIhm saved = Sample();
  saved.Save(store, "Settings");
  TStrCfgIhm loaded;
  // This change marks the channel modified. The IsModified check below therefore shows that Load
  // clears the flags.
  loaded.GetVoie(0)->SetGrandeur(3125);
  loaded.Load(store, "Settings");
  EXPECT_FALSE(loaded.IsModified());
  ExpectSameRecords(loaded, saved);
}

TEST(ConfigStore, EthernetCardWritesOnlyItsPart) {
  TrsStorage store;
  TStrCfgIhm cfg;
  // With card 4051, only the Ethernet part is saved, so the RS485 address 9 never reaches the
  // tree.
  cfg.Comm.SetTypeComm(4051);
  cfg.Comm.RS485.SetAdresse(9);
  cfg.Comm.Ethernet.SetAdrIP("10.1.2.3");
  cfg.Save(store, "Settings");
  EXPECT_TRUE(store.SectionExist("Settings\\Comm\\Ethernet"));
  EXPECT_FALSE(store.SectionExist("Settings\\Comm\\RS485"));

  TStrCfgIhm loaded;
  loaded.Load(store, "Settings");
  EXPECT_EQ(loaded.Comm.TypeComm(), 4051);
  EXPECT_EQ(loaded.Comm.Ethernet.AdrIP(), "10.1.2.3");
  // The RS485 part has no section to read, so it takes its defaults: address 1, speed 4006, parity
  // 4062, stop bits 0, response time 100.
  EXPECT_EQ(loaded.Comm.RS485.Adresse(), 1);
  EXPECT_EQ(loaded.Comm.RS485.Vitesse(), 4006);
  EXPECT_EQ(loaded.Comm.RS485.Parite(), 4062);
  EXPECT_EQ(loaded.Comm.RS485.NumbStopBit(), 0);
  EXPECT_EQ(loaded.Comm.RS485.TpsReponse(), 100);
}

TEST(ConfigStore, CardSwitchKeepsTheEarlierPartInTheTree) {
  TrsStorage store;
  TStrCfgIhm cfg;
  cfg.Comm.RS485.SetAdresse(5);
  cfg.Save(store, "Settings");
  cfg.Comm.SetTypeComm(4051);
  cfg.Comm.Ethernet.SetPortEcoute(1502);
  cfg.Save(store, "Settings");
  // The second Save writes to the same root but does not remove the RS485 section saved before the
  // card changed.
  EXPECT_TRUE(store.SectionExist("Settings\\Comm\\RS485"));
  EXPECT_TRUE(store.SectionExist("Settings\\Comm\\Ethernet"));

  TStrCfgIhm loaded;
  loaded.Load(store, "Settings");
  EXPECT_EQ(loaded.Comm.Ethernet.PortEcoute(), 1502);
  EXPECT_EQ(loaded.Comm.RS485.Adresse(), 1);  // not read: the card is Ethernet
}

TEST(ConfigStore, TypeCommDecidesWhichPartLoads) {
  // For card 4050, and for 1000, which is not a card, Load reads neither sub-section. Both parts
  // go back to their defaults, neither kept (44) nor taken from the tree (33).
  for (int32_t card : {4050, 1000}) {
    TrsStorage store;
    store.WriteInteger("Settings\\Comm\\TypeComm", card);
    store.WriteInteger("Settings\\Comm\\RS485\\Adresse", 33);
    store.WriteString("Settings\\Comm\\Ethernet\\AdrIP", "10.9.9.9");
    TStrComm comm;
    comm.RS485.SetAdresse(44);
    comm.Load(store, "Settings\\Comm");
    EXPECT_EQ(comm.TypeComm(), card);  // not checked on load
    EXPECT_EQ(comm.RS485.Adresse(), 1);
    EXPECT_EQ(comm.Ethernet.AdrIP(), "192.168.0.1");
    EXPECT_FALSE(comm.IsModified());
  }
}

TEST(ConfigStore, ModifiedOfTheCommPartFollowsTheCard) {
  TrsStorage store;
  // The store is shared across cards, and each Save clears the flags first. RS485 changes count
  // only with card 4052, Ethernet changes count with 4051, and with 4050 neither counts.
  for (int32_t card : {4050, 4051, 4052}) {
    TStrComm comm;
    comm.SetTypeComm(card);
    comm.Save(store, "Settings\\Comm");
    ASSERT_FALSE(comm.IsModified());
    comm.RS485.SetAdresse(3);
    EXPECT_EQ(comm.IsModified(), card == 4052) << card;
    comm.Ethernet.SetAdrPass("10.0.0.254");
    EXPECT_EQ(comm.IsModified(), card != 4050) << card;
  }
}

TEST(ConfigStore, MissingKeysAndSectionsTakeTheDefaults) {
  TrsStorage store;
  store.WriteInteger("Settings\\Param\\TPPrimaire", 690);
  store.WriteInteger("Settings\\Channel1\\Grandeur", 3106);
  // Starting from Sample shows that a key missing from the tree resets its field to the default
  // instead of keeping the value held before Load.
  TStrCfgIhm cfg = Sample();
  cfg.Load(store, "Settings");
  EXPECT_EQ(cfg.Param.TPPrimaire(), 690);
  EXPECT_EQ(cfg.Param.TypeCablage(), 2000);
  EXPECT_EQ(cfg.Description.Model(), 1000);
  EXPECT_EQ(cfg.Comm.TypeComm(), 4052);
  EXPECT_EQ(cfg.GetVoie(0)->Grandeur(), 3106);
  EXPECT_EQ(cfg.GetVoie(0)->EtendueSortieMax(), 20.0f);
  // The expected configuration is the defaults plus the two keys written above.
  ExpectSameRecords(cfg, [] {
    TStrCfgIhm d;
    d.Param.SetTPPrimaire(690);
    d.GetVoie(0)->SetGrandeur(3106);
    return d;
  }());
  // Load leaves no flag set, even though it changed most fields.
  EXPECT_FALSE(cfg.IsModified());
}

TEST(ConfigStore, AFailingLoadLeavesTheConfigurationAsItWas) {
  TrsStorage store;
  Sample().Save(store, "Settings");
  store.WriteString("Settings\\Channel3\\Grandeur", "abc");  // no integer
  TStrCfgIhm cfg;
  cfg.Param.SetTPPrimaire(1234);
  cfg.GetVoie(3)->SetGrandeur(3125);
  // Load throws on the unreadable key and applies nothing, not even the keys it could read.
  // TypeCablage stays 2000 instead of the stored 2002, channel 1 keeps 1000 instead of 3100, and
  // the modified flags stay as they were.
  EXPECT_ANY_THROW(cfg.Load(store, "Settings"));
  EXPECT_EQ(cfg.Param.TPPrimaire(), 1234);
  EXPECT_EQ(cfg.Param.TypeCablage(), 2000);
  EXPECT_EQ(cfg.GetVoie(3)->Grandeur(), 3125);
  EXPECT_EQ(cfg.GetVoie(0)->Grandeur(), 1000);
  EXPECT_TRUE(cfg.Param.Modified());
  EXPECT_TRUE(cfg.GetVoie(3)->Modified());
  EXPECT_FALSE(cfg.Description.Modified());

  // A single record behaves the same.
  TStrVoieX voie;
  voie.SetDepassementMax(7);
  // A single channel record is loaded all or nothing as well: DepassementMax keeps 7 and the
  // record stays modified.
  EXPECT_ANY_THROW(voie.Load(store, "Settings\\Channel3"));
  EXPECT_EQ(voie.DepassementMax(), 7);
  EXPECT_TRUE(voie.Modified());
}

// A value is taken when it rounds to a float; beyond the largest float by more than rounding, it is refused.
TEST(ConfigStore, FloatsAreTakenWhenTheyRoundToASingle) {
  const struct {
    double stored;
    float loaded;  // 20: refused, the field keeps its value
  } cases[] = {
      {3.40282346638529e38, FLT_MAX},   {-3.40282346638529e38, -FLT_MAX}, {3.4028235e38, FLT_MAX},
      {3.4028236e38, 20.0f},            {-3.4028236e38, 20.0f},           {1e39, 20.0f},
      {1e-50, 0.0f},                    {1.5, 1.5f},
  };
  // Each case loads into a fresh configuration whose EtendueSortieMax defaults to 20, so 20 marks
  // a refused value. For example, 3.4028235e38 lies just above FLT_MAX but rounds to it and is
  // taken, while 3.4028236e38 does not and is refused.
  for (const auto& c : cases) {
    TrsStorage store;
    store.WriteFloat("Settings\\Channel1\\EtendueSortieMax", c.stored);
    TStrCfgIhm cfg;
    cfg.Load(store, "Settings");
    EXPECT_EQ(cfg.GetVoie(0)->EtendueSortieMax(), c.loaded) << c.stored;
  }
}

// A stored value the field cannot hold is refused, and the field keeps its default. That applies
// to 300 for LimitationFreqReseau and to 1e300 and -1e39 for floats. A value that fits, such as
// 2.5, is taken.
TEST(ConfigStore, ValuesARecordCannotHoldAreRefused) {
  TrsStorage store;
  store.WriteInteger("Settings\\Description\\LimitationFreqReseau", 300);
  store.WriteFloat("Settings\\Channel1\\EtendueMesureMax", 1e300);
  store.WriteFloat("Settings\\Channel1\\EtendueSortieMax", -1e39);
  store.WriteFloat("Settings\\Channel1\\EtendueMesureMin", 2.5);
  TStrCfgIhm cfg;
  cfg.Load(store, "Settings");
  EXPECT_EQ(cfg.Description.LimitationFreqReseau(), 0);
  EXPECT_EQ(cfg.GetVoie(0)->EtendueMesureMax(), 5.0f);
  EXPECT_EQ(cfg.GetVoie(0)->EtendueSortieMax(), 20.0f);
  EXPECT_EQ(cfg.GetVoie(0)->EtendueMesureMin(), 2.5f);
  // Limitations 0, 1 and 3 are each taken as stored. Reusing cfg shows that each Load replaces the
  // value read before.
  for (int32_t limitation : {0, 1, 3}) {
    store.WriteInteger("Settings\\Description\\LimitationFreqReseau", limitation);
    cfg.Load(store, "Settings");
    EXPECT_EQ(cfg.Description.LimitationFreqReseau(), limitation);
  }
}

}  // namespace
}  // namespace ovr

namespace ovr {
namespace {

// Reads in binary mode so that line ends and 8-bit bytes compare exactly. A file that cannot be
// opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes the text unchanged in binary mode, so the hand-written files get exactly these bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// SaveConfigFile writes to the file name set on the store's XML part, so it is set before the
// call.
void SaveFile(TStrCfgIhm& cfg, const std::string& path) {
  ConfigFileStore file;
  file.xml.SetFileName(path);
  SaveConfigFile(file, cfg);
}

// LoadConfigFile takes the path itself, so a fresh store needs no setup.
void LoadFile(TStrCfgIhm& cfg, const std::string& path) {
  ConfigFileStore file;
  LoadConfigFile(file, path, cfg);
}

// The message of the exception `action` raises ("" when it raises none).
template <class F>
std::string ErrorOf(F action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

// The reference file is read from the source tree, so the test finds it wherever it is built.
std::string GoldenFile() { return test::SourceDir() + "/tests/data/model/sample-fr.ovx"; }

TEST(ConfigFile, TheSampleIsAConfigurationADeviceCanHold) {
  // Its diagram is in the list the model offers for its network type, so that the metrology editor keeps it.
  const TStrCfgIhm cfg = Sample();
  VectorItemList diagrams;
  // The position is the network type minus 2000, the inverse of GetNetworkTypeOfDiagram: 2002
  // gives position 2, whose long list holds 3026.
  FillDiagramList(diagrams, cfg.Description.Model(), cfg.Param.TypeCablage() - 2000);
  const std::vector<int32_t> ids = diagrams.Objects();
  EXPECT_NE(std::find(ids.begin(), ids.end(), cfg.Param.SchBranchement()), ids.end());
  EXPECT_EQ(GetNetworkTypeOfDiagram(cfg.Param.SchBranchement()), cfg.Param.TypeCablage());
}

TEST(ConfigFile, WrittenUnderFrenchSettingsGivesTheGoldenBytes) {
  // The byte comparison fixes French number settings, the ones the test name gives for the
  // reference file.
  ScopedFormatSettings french(FormatSettings::French());
  test::TempDir dir;
  TStrCfgIhm cfg = Sample();
  SaveFile(cfg, dir.file("sample.ovx"));
  EXPECT_FALSE(cfg.IsModified());
  const std::string golden = ReadBytes(GoldenFile());
  // ReadBytes returns empty for a file it cannot open, so this stops the test rather than
  // comparing against nothing.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(ReadBytes(dir.file("sample.ovx")), golden);
}

TEST(ConfigFile, GoldenFileReadsTheSameUnderBothSeparators) {
  for (const FormatSettings& fs : {FormatSettings::French(), FormatSettings::English()}) {
    ScopedFormatSettings settings(fs);
    TStrCfgIhm cfg;
    // This change must be replaced by the load and its flag cleared.
    cfg.GetVoie(1)->SetGrandeur(3125);
    LoadFile(cfg, GoldenFile());
    EXPECT_FALSE(cfg.IsModified());
    ExpectSameRecords(cfg, Sample());
  }
}

// Save, load and save again must give identical bytes under either setting, so writing and reading
// undo each other for the sample.
TEST(ConfigFile, SavedAndReopenedGivesTheSameBytes) {
  for (const FormatSettings& fs : {FormatSettings::French(), FormatSettings::English()}) {
    ScopedFormatSettings settings(fs);
    test::TempDir dir;
    TStrCfgIhm first = Sample();
    SaveFile(first, dir.file("first.ovx"));
    TStrCfgIhm reopened;
    LoadFile(reopened, dir.file("first.ovx"));
    ExpectSameRecords(reopened, first);
    SaveFile(reopened, dir.file("second.ovx"));
    EXPECT_EQ(ReadBytes(dir.file("second.ovx")), ReadBytes(dir.file("first.ovx")));
  }
}

// A device may hold any float in a channel; the file keeps it with 15 digits, which for the largest floats is a
// text just beyond their range. It comes back as the float it was.
TEST(ConfigFile, FloatsAtTheEndsOfTheirRangeComeBackFromTheFile) {
  // The cases are: the largest float and the one just below it, the smallest normal float, the
  // negated smallest subnormal, a value with no exact decimal form, and negative zero. SortieMin
  // takes the negated value so that both signs go through the file.
  const float cases[] = {FLT_MAX, -FLT_MAX, std::nextafter(FLT_MAX, 0.0f), FLT_MIN, -FLT_TRUE_MIN, 0.1f, -0.0f};
  for (const FormatSettings& fs : {FormatSettings::French(), FormatSettings::English()}) {
    ScopedFormatSettings settings(fs);
    for (float value : cases) {
      test::TempDir dir;
      TStrCfgIhm first;
      TStrVoieX& v = *first.GetVoie(0);
      v.SetEtendueMesureMin(value);
      v.SetEtendueMesureCass(value);
      v.SetEtendueMesureMax(value);
      v.SetEtendueSortieMin(-value);
      v.SetEtendueSortieCass(value);
      v.SetEtendueSortieMax(value);
      SaveFile(first, dir.file("edge.ovx"));
      TStrCfgIhm reopened;
      LoadFile(reopened, dir.file("edge.ovx"));
      ExpectSameRecords(reopened, first);
    }
  }
}

TEST(ConfigFile, HandWrittenFileWithMissingKeysAndSections) {
  ScopedFormatSettings english(FormatSettings::English());
  test::TempDir dir;
  // The file has no Param, Channel2, Channel3 or RS485 section and only some keys elsewhere.
  // Channel 4 uses a comma although English settings are active.
  WriteBytes(dir.file("hand.ovx"),
             "<?xml version=\"1.0\" ?>\n"
             "<DOCUMENT>\n"
             "  <Settings>\n"
             "    <Channel1>\n"
             "      <Grandeur>3106</Grandeur>\n"
             "      <EtendueMesureMax>2.5</EtendueMesureMax>\n"
             "    </Channel1>\n"
             "    <Channel4>\n"
             "      <EtendueSortieMax>12,5</EtendueSortieMax>\n"
             "    </Channel4>\n"
             "    <Comm>\n"
             "      <TypeComm>4051</TypeComm>\n"
             "      <Ethernet>\n"
             "        <AdrIP>10.0.0.7</AdrIP>\n"
             "      </Ethernet>\n"
             "    </Comm>\n"
             "    <Description>\n"
             "      <Model>1017</Model>\n"
             "      <VersionFirmware>1.10</VersionFirmware>\n"
             "      <NumeroAppareil>0042</NumeroAppareil>\n"
             "    </Description>\n"
             "  </Settings>\n"
             "</DOCUMENT>\n");
  // Starting from Sample shows that each absent key resets its field instead of keeping the
  // earlier value.
  TStrCfgIhm cfg = Sample();
  LoadFile(cfg, dir.file("hand.ovx"));
  EXPECT_FALSE(cfg.IsModified());
  EXPECT_EQ(cfg.GetVoie(0)->Grandeur(), 3106);
  EXPECT_EQ(cfg.GetVoie(0)->EtendueMesureMax(), 2.5f);
  EXPECT_EQ(cfg.GetVoie(0)->EtendueSortieMax(), 20.0f);  // missing: default
  EXPECT_EQ(cfg.GetVoie(2)->Grandeur(), 1000);           // no Channel3 section: defaults
  EXPECT_EQ(cfg.GetVoie(3)->EtendueSortieMax(), 12.5f);  // written with a comma, read under "."
  EXPECT_EQ(cfg.Comm.TypeComm(), 4051);
  EXPECT_EQ(cfg.Comm.Ethernet.AdrIP(), "10.0.0.7");
  // The Ethernet fields absent from the file take their defaults.
  EXPECT_EQ(cfg.Comm.Ethernet.Masque(), "255.255.0.0");
  EXPECT_EQ(cfg.Comm.RS485.Adresse(), 1);
  EXPECT_EQ(cfg.Description.Model(), 1017);
  EXPECT_EQ(cfg.Description.VersionFirmware(), "1.10");  // not the number 1.1
  EXPECT_EQ(cfg.Description.NumeroAppareil(), "0042");
  // LimitationFreqReseau is absent from Description, so it takes its default 0.
  EXPECT_EQ(cfg.Description.LimitationFreqReseau(), 0);
  EXPECT_EQ(cfg.Param.TPPrimaire(), 400);  // no Param section: defaults
}

TEST(ConfigFile, UnreadableValueLeavesTheConfigurationAsItWas) {
  ScopedFormatSettings english(FormatSettings::English());
  test::TempDir dir;
  // The Grandeur text "  5 " makes the load throw. TPPrimaire 690, from the same file, must not be
  // applied either.
  WriteBytes(dir.file("bad.ovx"),
             "<?xml version=\"1.0\" ?>\n<DOCUMENT>\n  <Settings>\n    <Param>\n      <TPPrimaire>690</TPPrimaire>\n"
             "    </Param>\n    <Channel2>\n      <Grandeur>  5 </Grandeur>\n    </Channel2>\n  </Settings>\n"
             "</DOCUMENT>\n");
  TStrCfgIhm cfg = Sample();
  EXPECT_ANY_THROW(LoadFile(cfg, dir.file("bad.ovx")));
  // The flags are untouched too, so Sample's changes stay marked.
  EXPECT_TRUE(cfg.IsModified());
  ExpectSameRecords(cfg, Sample());
}

TEST(ConfigFile, ErrorsNameTheFileThenGiveTheReason) {
  test::TempDir dir;
  const std::string damaged = dir.file("d\xC3\xA9" "fait.ovx");  // "défait" in UTF-8, as file names are
  WriteBytes(damaged, "<DOCUMENT><Settings>&bogus;</Settings></DOCUMENT>");
  TStrCfgIhm cfg = Sample();
  const std::string opening = ErrorOf([&] { LoadFile(cfg, damaged); });
  // rfind at position 0 only matches at the start, so this tests a prefix. The message holds the
  // file name converted from UTF-8 to the 8-bit code page, followed after a line break by the XML
  // reader's own text.
  EXPECT_EQ(opening.rfind("Impossible d'ouvrir le fichier \xAB " + dir.path() + "/d\xE9" "fait.ovx \xBB.\nTrsXMLData ", 0),
            0u)
      << opening;
  ExpectSameRecords(cfg, Sample());
  EXPECT_TRUE(cfg.IsModified());

  // Saving into a folder that does not exist fails. The message names the path, then gives the
  // reason after the line break.
  const std::string saving = ErrorOf([&] { SaveFile(cfg, dir.file("no folder/x.ovx")); });
  EXPECT_EQ(saving.rfind("Impossible d'enregistrer le fichier \xAB " + dir.file("no folder/x.ovx") + " \xBB.\n", 0), 0u)
      << saving;
  EXPECT_GT(saving.size(), saving.find('\n') + 1) << "the reason follows";
  EXPECT_TRUE(cfg.IsModified()) << "nothing was written, so the changes stay marked";
}

TEST(ConfigFile, AMissingFileGivesAnEmptyStore) {
  test::TempDir dir;
  TStrCfgIhm cfg = Sample();
  ConfigFileStore file;
  // This key must be gone after the load.
  file.storage.WriteInteger("Left\\Over", 1);
  LoadConfigFile(file, dir.file("missing.ovx"), cfg);
  // The file name is kept even though the file is missing.
  EXPECT_EQ(file.FileName(), dir.file("missing.ovx"));
  // Loading a missing file clears the store rather than keeping its earlier keys.
  EXPECT_EQ(file.storage.KeyTableCount(), 0);
}

}  // namespace
}  // namespace ovr
