// "Lecture" through the main window against ovrel2-sim: the blocks copied into the records, the identity
// questions, the card checks, the code tables at their edges, and the status and boxes of each outcome.
#include <QApplication>
#include <ostream>

#include "tests/app/DeviceWorkflowFixture.h"

namespace ovr {
namespace {

using test::Road;
using test::ScriptedMessages;

class ReadWorkflow : public test::DeviceWorkflowTest {};

struct ReadRoad {
  Road road;
  const char* model;
};

void PrintTo(const ReadRoad& c, std::ostream* out) { *out << c.model; }

class ReadEveryBlock : public test::DeviceWorkflowTest, public ::testing::WithParamInterface<ReadRoad> {};

TEST_P(ReadEveryBlock, CopiesTheDeviceIntoANewConfiguration) {
  const ReadRoad c = GetParam();
  Start(c.road, {"--model", c.model, "--serial", "SN4711", "--firmware", "2.3"});
  ScriptedMessages boxes;  // none
  W().ActionProdLectureExecute();

  EXPECT_EQ(StatusText(), "OK");
  EXPECT_EQ(W().StatusIconIndex, 22);
  EXPECT_FALSE(W().Link->IsOpen());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  const TStrCfgIhm& cfg = W().Config;
  const bool ethernet = std::string(c.model) == "MX19";
  EXPECT_EQ(cfg.Description.Model(), ethernet ? 1019 : 1014);
  EXPECT_EQ(cfg.Description.NumeroAppareil(), "SN4711");
  EXPECT_EQ(cfg.Description.VersionFirmware(), "2.3");
  EXPECT_EQ(cfg.Description.CarteAlim(), 4040);
  EXPECT_EQ(cfg.Description.OutputType(), 1102);
  EXPECT_EQ(cfg.Description.LimitationFreqReseau(), 1);
  EXPECT_TRUE(cfg.Description.Modified());

  EXPECT_EQ(cfg.Param.TPPrimaire(), 20000);
  EXPECT_EQ(cfg.Param.TPSecondaire(), 100);
  EXPECT_EQ(cfg.Param.TCPrimaire(), 1000);
  EXPECT_EQ(cfg.Param.TCSecondaire(), 5);
  EXPECT_EQ(cfg.Param.SchBranchement(), 3046);
  EXPECT_EQ(cfg.Param.TypeCablage(), 2004);
  EXPECT_EQ(cfg.Param.FrqReseau(), 100);
  EXPECT_FALSE(cfg.Param.FlagRc3());

  if (ethernet) {
    EXPECT_EQ(cfg.Comm.TypeComm(), 4051);
    EXPECT_EQ(cfg.Comm.Ethernet.AdrIP(), "127.0.0.1");
    EXPECT_EQ(cfg.Comm.Ethernet.Masque(), "255.0.0.0");
    EXPECT_EQ(cfg.Comm.Ethernet.AdrPass(), "127.0.0.1");
    EXPECT_EQ(cfg.Comm.Ethernet.PortEcoute(), Sim().tcpPort());
  } else {
    EXPECT_EQ(cfg.Comm.TypeComm(), 4052);
    EXPECT_EQ(cfg.Comm.RS485.Adresse(), 1);
    EXPECT_EQ(cfg.Comm.RS485.Vitesse(), 4005);
    EXPECT_EQ(cfg.Comm.RS485.Parite(), 4060);
    EXPECT_EQ(cfg.Comm.RS485.NumbStopBit(), 0);
    EXPECT_EQ(cfg.Comm.RS485.TpsReponse(), 50);
  }
  EXPECT_FALSE(cfg.Comm.CommCardFault());

  // The simulator's four outputs: V1, I1, Pt double slope -10..10 MW, FPt 0.5 Ind. to 0.5 Cap.
  const TStrVoieX& v1 = *cfg.GetVoie(0);
  EXPECT_EQ(v1.Grandeur(), 3100);
  EXPECT_EQ(v1.FctTransfert(), 3300);
  EXPECT_EQ(v1.TpsReponse(), 3409);
  EXPECT_EQ(v1.EtendueMesureMax(), 20000.0f);
  EXPECT_EQ(v1.EtendueMesureMaxQuad(), 0);
  EXPECT_EQ(v1.DepassementMin(), 20);
  EXPECT_EQ(v1.DepassementMax(), 20);
  EXPECT_EQ(cfg.GetVoie(1)->Grandeur(), 3106);
  const TStrVoieX& pt = *cfg.GetVoie(2);
  EXPECT_EQ(pt.Grandeur(), 3112);
  EXPECT_EQ(pt.FctTransfert(), 3302);
  EXPECT_EQ(pt.TpsReponse(), 3405);
  EXPECT_EQ(pt.EtendueMesureMin(), -10.0f);
  EXPECT_EQ(pt.EtendueMesureMinQuad(), 2);
  EXPECT_EQ(pt.EtendueMesureMax(), 10.0f);
  EXPECT_EQ(pt.EtendueMesureMaxQuad(), 2);
  EXPECT_EQ(pt.EtendueSortieMin(), 4.0f);
  EXPECT_EQ(pt.EtendueSortieCass(), 12.0f);
  EXPECT_EQ(pt.EtendueSortieMax(), 20.0f);
  const TStrVoieX& fp = *cfg.GetVoie(3);
  EXPECT_EQ(fp.Grandeur(), 3124);
  EXPECT_EQ(fp.TpsReponse(), 3411);
  EXPECT_EQ(fp.EtendueMesureMin(), 0.5f);
  EXPECT_EQ(fp.EtendueMesureMinQuad(), 0);
  EXPECT_EQ(fp.EtendueMesureMax(), 0.5f);
  EXPECT_EQ(fp.EtendueMesureMaxQuad(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(cfg.GetVoie(i)->CardFault()) << i;

  // One request per block: identification, limitation, cards, metrology, communication, four outputs.
  EXPECT_EQ(Sim().Log().size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Roads, ReadEveryBlock,
                         ::testing::Values(ReadRoad{Road::Tcp, "MX19"}, ReadRoad{Road::Rtu, "MX14"}),
                         [](const auto& info) { return std::string(info.param.model); });

TEST_F(ReadWorkflow, DecliningTheOutOfDateQuestionChangesNothing) {
  Start(Road::Tcp, {"--model", "MX09"});
  W().ProductOutOfDate = true;
  const std::string before = StatusText();
  {
    ScriptedMessages boxes;
    boxes.Expect(Text(80), MsgResult::No);
    W().ActionProdLectureExecute();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Error);
    EXPECT_EQ(boxes.Shown()[0].caption, Text(40));
  }
  EXPECT_TRUE(W().ProductOutOfDate);
  EXPECT_EQ(StatusText(), before);
  EXPECT_EQ(W().Config.Description.Model(), 1000);
  EXPECT_TRUE(Sim().Log().empty());

  // Yes reads, and the flag is down whatever the outcome.
  ScriptedMessages boxes;
  boxes.Expect(Text(80), MsgResult::Yes);
  W().ActionProdLectureExecute();
  EXPECT_FALSE(W().ProductOutOfDate);
  EXPECT_EQ(W().Config.Description.Model(), 1009);
}

TEST_F(ReadWorkflow, WithoutALinkTheStatusSaysSoAndNoBoxShows) {
  Start(Road::Tcp, {"--model", "MX09"});
  W().Link.reset();
  ScriptedMessages boxes;  // none, even with warnings on
  W().ActionProdLectureExecute();
  EXPECT_EQ(StatusText(), Text(30016));
  EXPECT_EQ(W().StatusIconIndex, 23);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A model code outside the catalogue ends the read and keeps the configuration (its model included).
TEST_F(ReadWorkflow, AnUnknownModelCodeKeepsTheConfiguration) {
  Start(Road::Tcp, {"--model", "MX09"});
  Set(0x0002, {12345});
  W().Config.Description.SetModel(1007);
  W().Config.Description.SetNumeroAppareil("123");
  {
    ScriptedMessages boxes;
    boxes.Expect(Text(30037), MsgResult::OK);
    W().ActionProdLectureExecute();
    EXPECT_EQ(boxes.Shown()[0].caption, Text(41));
  }
  EXPECT_EQ(StatusText(), Text(30037));
  EXPECT_EQ(W().Config.Description.Model(), 1007);
  EXPECT_EQ(W().Config.Description.NumeroAppareil(), "123");
  EXPECT_FALSE(W().Link->IsOpen());
  EXPECT_EQ(Sim().Log().size(), 1u);

  W().ShowWarningDialog = false;
  ScriptedMessages none;
  W().ActionProdLectureExecute();
  EXPECT_EQ(StatusText(), Text(30037));
}

TEST_F(ReadWorkflow, AnotherModelAsksBeforeOverwritingTheConfiguration) {
  Start(Road::Tcp, {"--model", "MX09", "--serial", "A1"});
  W().Config.Description.SetModel(1007);
  W().Config.Param.SetTPPrimaire(777);
  {
    ScriptedMessages boxes;
    boxes.Expect(Text(50), MsgResult::No).Expect(Text(30030), MsgResult::OK);
    W().ActionProdLectureExecute();
    EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes.Shown()[1].caption, Text(42));
    EXPECT_EQ(boxes.Shown()[1].icon, MsgIcon::Information);
  }
  EXPECT_EQ(StatusText(), Text(30030));
  EXPECT_EQ(W().Config.Description.Model(), 1007);
  EXPECT_EQ(W().Config.Param.TPPrimaire(), 777);
  EXPECT_FALSE(W().Link->IsOpen());

  ScriptedMessages boxes;
  boxes.Expect(Text(50), MsgResult::Yes);
  W().ActionProdLectureExecute();
  EXPECT_EQ(StatusText(), "OK");
  EXPECT_EQ(W().Config.Description.Model(), 1009);
  EXPECT_EQ(W().Config.Param.TPPrimaire(), 20000);
  EXPECT_EQ(W().CurrentFileName(), "");
}

TEST_F(ReadWorkflow, AnotherDeviceNumberAsksOnlyWhenTheConfigurationHasOne) {
  Start(Road::Rtu, {"--model", "MX07", "--serial", "B2"});
  W().Config.Description.SetModel(1007);
  {
    ScriptedMessages none;  // empty number: no question
    W().ActionProdLectureExecute();
  }
  EXPECT_EQ(W().Config.Description.NumeroAppareil(), "B2");

  W().Config.Description.SetNumeroAppareil("C3");
  W().ShowWarningDialog = false;
  {
    ScriptedMessages boxes;
    boxes.Expect(Text(51), MsgResult::No);  // no cancel box with warnings off
    W().ActionProdLectureExecute();
  }
  EXPECT_EQ(StatusText(), Text(30030));
  EXPECT_EQ(W().Config.Description.NumeroAppareil(), "C3");

  ScriptedMessages boxes;
  boxes.Expect(Text(51), MsgResult::Yes);
  W().ActionProdLectureExecute();
  EXPECT_EQ(W().Config.Description.NumeroAppareil(), "B2");
}

// A card that does not fit the model is no error: the read completes, the fault is flagged, box #70 shows.
TEST_F(ReadWorkflow, ACommunicationCardThatDoesNotFitIsFlagged) {
  Start(Road::Tcp, {"--model", "MX14", "--comm-card", "0xB1"});
  ScriptedMessages boxes;
  boxes.Expect(Text(70), MsgResult::OK);
  W().ActionProdLectureExecute();
  EXPECT_EQ(boxes.Shown()[0].caption, Text(41));
  EXPECT_EQ(StatusText(), "OK");
  EXPECT_TRUE(W().Config.Comm.CommCardFault());
  EXPECT_EQ(W().Config.Comm.TypeComm(), 4052);
  EXPECT_EQ(W().Config.Comm.RS485.Vitesse(), 4005);  // the RS485 block is read all the same
}

TEST_F(ReadWorkflow, TheFirstKnownOutputCardGivesTheOutputType) {
  Start(Road::Tcp, {"--model", "MX09", "--output-cards", "0xC1,0x00,0xC0,0xC0"});
  ScriptedMessages boxes;
  boxes.Expect(Text(70), MsgResult::OK);
  W().ActionProdLectureExecute();
  EXPECT_EQ(StatusText(), "OK");
  EXPECT_EQ(W().Config.Description.OutputType(), 1101);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(W().Config.GetVoie(i)->CardFault(), i == 1) << i;
  EXPECT_FALSE(W().Config.Comm.CommCardFault());
}

// A 400 Hz device: the response index 9 is out of range and reads as the index-2 time of 400 Hz.
TEST_F(ReadWorkflow, ResponseIndexOutOfRangeAtFourHundredHertz) {
  Start(Road::Tcp, {"--model", "MX09", "--freq-limit", "2"});
  Set(0xE302, {9});
  Set(0xE31A, {4});
  ScriptedMessages none;
  W().ActionProdLectureExecute();
  EXPECT_EQ(W().Config.Param.FrqReseau(), 102);
  EXPECT_EQ(W().Config.Description.LimitationFreqReseau(), 3);
  EXPECT_EQ(W().Config.GetVoie(0)->TpsReponse(), 3402);
  EXPECT_EQ(W().Config.GetVoie(1)->TpsReponse(), 3407);
}

// Power in base units with prefix M becomes 2.5 M; a power factor keeps its values and quadrant words.
TEST_F(ReadWorkflow, RangesComeInTheUnitOfTheirPrefix) {
  Start(Road::Tcp, {"--model", "MX09"});
  // Channel 1: Pt, 0 .. 2 500 000 W, prefix 2 on the maximum.
  Set(0xE300, {14, 0, 2});
  Set(0xE306, {0, 0, 0, 0, 0, 0, 0, 0, 0x4A18, 0x9680, 0, 2});
  // Channel 2: FP1 from 0.8 capacitive to 0.8 inductive.
  Set(0xE318, {23});
  Set(0xE31E, {0x3F4C, 0xCCCD, 0, 1, 0, 0, 0, 0, 0x3F4C, 0xCCCD, 0, 0});
  ScriptedMessages none;
  W().ActionProdLectureExecute();
  const TStrVoieX& pt = *W().Config.GetVoie(0);
  EXPECT_EQ(pt.Grandeur(), 3112);
  EXPECT_EQ(pt.EtendueMesureMax(), 2.5f);
  EXPECT_EQ(pt.EtendueMesureMaxQuad(), 2);
  EXPECT_EQ(pt.EtendueMesureMin(), 0.0f);
  const TStrVoieX& fp = *W().Config.GetVoie(1);
  EXPECT_EQ(fp.Grandeur(), 3121);
  EXPECT_EQ(fp.EtendueMesureMin(), 0.8f);
  EXPECT_EQ(fp.EtendueMesureMinQuad(), 1);
  EXPECT_EQ(fp.EtendueMesureMax(), 0.8f);
  EXPECT_EQ(fp.EtendueMesureMaxQuad(), 0);
}

// A channel whose range holds no number is a faulty reply: the read stops there, the record keeps its values.
TEST_F(ReadWorkflow, AChannelValueThatIsNotANumberEndsTheRead) {
  Start(Road::Tcp, {"--model", "MX09"});
  Set(0xE318 + 14, {0x7FC0, 0});  // channel 2 range end: NaN
  W().ShowWarningDialog = false;
  ScriptedMessages none;
  W().ActionProdLectureExecute();
  EXPECT_EQ(StatusText(), CodeText(rc::ReplyFault));
  EXPECT_EQ(W().Config.GetVoie(0)->Grandeur(), 3100);
  EXPECT_EQ(W().Config.GetVoie(1)->Grandeur(), 1000);
  EXPECT_EQ(W().Config.GetVoie(1)->EtendueMesureMax(), 5.0f);
  EXPECT_EQ(W().Config.GetVoie(2)->Grandeur(), 1000);
  EXPECT_FALSE(W().Link->IsOpen());
}

}  // namespace
}  // namespace ovr
