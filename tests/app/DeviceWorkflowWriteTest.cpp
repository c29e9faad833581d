// "Ecriture" through the main window against ovrel2-sim: what reaches the device, the identity checks, the
// ratio forcing, the PC side that follows the device's new communication settings, and the closing boxes.
#include <QApplication>
#include <algorithm>
#include <memory>

#include "app/LinkText.h"
#include "comm/TCommEthernet.h"
#include "comm/TCommIR.h"
#include "tests/app/DeviceWorkflowFixture.h"

namespace ovr {
namespace {

using test::Road;
using test::ScriptedMessages;

class WriteWorkflow : public test::DeviceWorkflowTest {
 protected:
  // Reads the device into the configuration (no box expected).
  void ReadDevice() {
    ScriptedMessages none;
    W().ActionProdLectureExecute();
    ASSERT_EQ(StatusText(), "OK");
  }
  // Runs the write and expects its "Ecriture OK".
  void WriteOk() {
    ScriptedMessages boxes;
    boxes.Expect(Text(53), MsgResult::OK);
    W().ActionProdEcritureExecute();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, Text(42));
    EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(StatusText(), "OK");
  }

  // A link of the program's own kind that records its end.
  template <class L>
  class WatchedLink : public L {
   public:
    template <class C>
    WatchedLink(C* config, std::shared_ptr<bool> ended) : L(config), ended_(std::move(ended)) {}
    ~WatchedLink() override { *ended_ = true; }

   private:
    std::shared_ptr<bool> ended_;
  };

  // Puts a watched link of the PC link's kind in place of the program's; the flag returned tells whether the
  // program has since dropped it for a new one (comparing addresses cannot: a new link may take the old one's).
  std::shared_ptr<bool> WatchLink() {
    auto ended = std::make_shared<bool>(false);
    TFormCommPC& pc = *FormCommPC;
    switch (pc.GetCommType()) {
      case 1: W().Link = std::make_unique<WatchedLink<TCommIR>>(pc.GetConfigIR(), ended); break;
      case 2: W().Link = std::make_unique<WatchedLink<TCommRS485>>(pc.GetConfigRS485(), ended); break;
      case 3: W().Link = std::make_unique<WatchedLink<TCommEthernet>>(pc.GetConfigEthernet(), ended); break;
      default: ADD_FAILURE() << "no PC link";
    }
    return ended;
  }
};

// The simulator's image is one the code tables carry both ways: no ratio that the forcing changes (WD46 uses
// VT and current), a baud rate of the table (38400), no knee on a linear channel, a quantity on every output.
// Reading it and writing the unchanged configuration back leaves every configuration register as it was.
class RoundTrip : public WriteWorkflow, public ::testing::WithParamInterface<Road> {};

TEST_P(RoundTrip, WritingWhatWasReadLeavesTheDeviceUnchanged) {
  Start(GetParam(), {"--model", GetParam() == Road::Tcp ? "MX19" : "MX14"});
  const test::DeviceBlocks before = Blocks();
  ReadDevice();
  Sim().ClearLog();
  W().ProductOutOfDate = true;
  W().ShowWarningDialog = false;  // "Ecriture OK" shows all the same
  const std::shared_ptr<bool> firstEnded = WatchLink();
  WriteOk();
  EXPECT_EQ(Blocks(), before);
  EXPECT_FALSE(W().ProductOutOfDate);
  EXPECT_TRUE(*firstEnded);  // made again after the communication command
  ASSERT_NE(W().Link, nullptr);
  EXPECT_EQ(W().Link->GetConfig(), FormCommPC->GetCurrentConfig());
  EXPECT_FALSE(W().Link->IsOpen());
  EXPECT_EQ(clock_.skipped, std::vector<int64_t>{2000});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  const std::string card = GetParam() == Road::Tcp ? "0224" : "0205";
  EXPECT_EQ(Commands(), (std::vector<std::string>{"0606", "0609", "0605", "0608", card, "0900", "0903", "0900",
                                                  "0903", "0900", "0903", "0900", "0903"}));
}

INSTANTIATE_TEST_SUITE_P(Roads, RoundTrip, ::testing::Values(Road::Tcp, Road::Rtu),
                         [](const auto& info) { return info.param == Road::Tcp ? "Tcp" : "Rtu"; });

// Read, change a channel, write, read again: the device holds the change.
TEST_F(WriteWorkflow, AChangedChannelComesBackFromTheDevice) {
  Start(Road::Tcp, {"--model", "MX19"});
  ReadDevice();
  TStrVoieX& v = *W().Config.GetVoie(1);
  v.SetEtendueMesureMax(5.0f);
  v.SetEtendueMesureMaxQuad(1);  // 5 kA
  v.SetDepassementMax(15);
  WriteOk();
  EXPECT_EQ(Words(0xE318 + 14, 4), (std::vector<uint16_t>{0x459C, 0x4000, 0, 1}));  // 5000.0, prefix k
  W().Config.Reset();
  ReadDevice();
  EXPECT_EQ(W().Config.GetVoie(1)->EtendueMesureMax(), 5.0f);
  EXPECT_EQ(W().Config.GetVoie(1)->EtendueMesureMaxQuad(), 1);
  EXPECT_EQ(W().Config.GetVoie(1)->DepassementMax(), 15);
}

// The ratios a diagram does not use go to the device as 1:1 and stay so in the configuration.
TEST_F(WriteWorkflow, RatiosAreForcedByTheDiagramsInputs) {
  Start(Road::Tcp, {"--model", "MX09"});
  ReadDevice();
  struct Case {
    DiagramId diagram;
    int vtPrimary, vtSecondary, ctPrimary, ctSecondary;  // in the configuration
    std::vector<uint16_t> sent;                          // E000..E007 afterwards
  } cases[] = {
      {3042, 20000, 110, 1000, 5, {0, 100, 0, 100, 0, 1000, 0, 5}},  // current only
      {3043, 20000, 230, 1000, 5, {0, 230, 0, 230, 0, 1, 0, 1}},     // direct voltage only
      {3044, 20000, 100, 1000, 5, {0, 20000, 0, 100, 0, 1, 0, 1}},   // voltage through VT only
      {3045, 20000, 400, 1500, 5, {0, 400, 0, 400, 0, 1500, 0, 5}},  // direct voltage and current
      {3046, 20000, 100, 1500, 5, {0, 20000, 0, 100, 0, 1500, 0, 5}},  // VT and current: as they are
  };
  for (const Case& c : cases) {
    TStrParam& p = W().Config.Param;
    p.SetSchBranchement(c.diagram);
    p.SetTPPrimaire(c.vtPrimary);
    p.SetTPSecondaire(c.vtSecondary);
    p.SetTCPrimaire(c.ctPrimary);
    p.SetTCSecondaire(c.ctSecondary);
    WriteOk();
    EXPECT_EQ(Words(0xE000, 8), c.sent) << c.diagram;
    EXPECT_EQ(static_cast<uint16_t>(p.TPPrimaire()), c.sent[1]) << c.diagram;
    EXPECT_EQ(static_cast<uint16_t>(p.TPSecondaire()), c.sent[3]) << c.diagram;
    EXPECT_EQ(static_cast<uint16_t>(p.TCPrimaire()), c.sent[5]) << c.diagram;
    EXPECT_EQ(static_cast<uint16_t>(p.TCSecondaire()), c.sent[7]) << c.diagram;
  }
  EXPECT_TRUE(W().Config.Param.Modified());
}

TEST_F(WriteWorkflow, WithoutALinkTheStatusSaysSoAndNoBoxShows) {
  Start(Road::Tcp, {"--model", "MX09"});
  W().Config.Description.SetModel(1009);
  W().Link.reset();
  W().ProductOutOfDate = true;
  ScriptedMessages none;
  W().ActionProdEcritureExecute();
  EXPECT_EQ(StatusText(), Text(30016));
  EXPECT_TRUE(W().ProductOutOfDate);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WriteWorkflow, AnotherModelIsNeverWritten) {
  Start(Road::Tcp, {"--model", "MX09"});
  W().Config.Description.SetModel(1007);
  W().ProductOutOfDate = true;
  ScriptedMessages boxes;  // #52 only, even with warnings on
  boxes.Expect(Text(52), MsgResult::OK);
  W().ActionProdEcritureExecute();
  EXPECT_EQ(boxes.Shown()[0].caption, Text(41));
  EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Error);
  EXPECT_EQ(StatusText(), Text(30000));
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(W().ProductOutOfDate);
  EXPECT_FALSE(W().Link->IsOpen());
}

// A model code outside the catalogue: the configuration keeps its model, nothing is written.
TEST_F(WriteWorkflow, AnUnknownModelCodeWritesNothing) {
  Start(Road::Tcp, {"--model", "MX09"});
  W().Config.Description.SetModel(1009);
  Set(0x0002, {4});
  ScriptedMessages boxes;
  boxes.Expect(Text(30037), MsgResult::OK);
  W().ActionProdEcritureExecute();
  EXPECT_EQ(StatusText(), Text(30037));
  EXPECT_EQ(W().Config.Description.Model(), 1009);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(WriteWorkflow, AnEmptyDeviceNumberIsAskedAbout) {
  Start(Road::Tcp, {"--model", "MX09", "--serial", "D4"});
  W().Config.Description.SetModel(1009);
  W().Config.Param.SetSchBranchement(3046);  // a diagram the model offers
  {
    ScriptedMessages boxes;
    boxes.Expect(Text(51), MsgResult::No).Expect(Text(30030), MsgResult::OK);
    W().ActionProdEcritureExecute();
    EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(boxes.Shown()[0].caption, Text(40));
    EXPECT_EQ(boxes.Shown()[1].icon, MsgIcon::Information);
  }
  EXPECT_EQ(StatusText(), Text(30030));
  EXPECT_TRUE(Commands().empty());

  ScriptedMessages boxes;
  boxes.Expect(Text(51), MsgResult::Yes).Expect(Text(53), MsgResult::OK);
  W().ActionProdEcritureExecute();
  EXPECT_EQ(StatusText(), "OK");
}

// An RS485 PC link: the device and then the PC take the configuration's line; the link is made again.
TEST_F(WriteWorkflow, NewRS485SettingsAreFollowedByThePcLink) {
  Start(Road::Rtu, {"--model", "MX14"});
  ReadDevice();
  TStrCommRS485& rs = W().Config.Comm.RS485;
  rs.SetAdresse(5);
  rs.SetVitesse(4004);
  rs.SetParite(4062);
  rs.SetTpsReponse(20);
  WriteOk();
  EXPECT_EQ(Words(0xE100, 5), (std::vector<uint16_t>{5, 2, 0, 20, 192}));
  const TConfigCommRS485& pc = *FormCommPC->GetConfigRS485();
  EXPECT_EQ(pc.AdrEsc, 5);
  EXPECT_EQ(pc.BaudRate, 19200);
  EXPECT_EQ(pc.Parity, 2);
  EXPECT_EQ(pc.StopBits, 0);
  EXPECT_EQ(pc.TimeReverse, 20);
  EXPECT_EQ(clock_.skipped, std::vector<int64_t>{2000});
  EXPECT_EQ(ToAnsi(W().StatusBar->PanelText(0)), "RS485 [" + Sim().rtuPath() + ":19200,Paire,1] @5");
  // The channels went to the device at its new address.
  ASSERT_FALSE(Sim().Log().empty());
  EXPECT_EQ(Sim().Log().back().request.substr(0, 4), "0510");
}

// The optical head keeps its link: no wait, no new link, whatever was written.
TEST_F(WriteWorkflow, TheOpticalHeadKeepsItsLink) {
  Start(Road::Rtu, {"--model", "MX14"});
  SelectLinkType(1);
  FormCommPC->GetConfigIR()->SetPortName(Sim().rtuPath());
  Tune(*FormCommPC->GetConfigIR());
  W().CreateLink();
  ReadDevice();
  W().Config.Comm.RS485.SetTpsReponse(30);
  const std::shared_ptr<bool> ended = WatchLink();
  WriteOk();
  EXPECT_FALSE(*ended);
  EXPECT_TRUE(clock_.skipped.empty());
  EXPECT_EQ(Words(0xE103, 1), std::vector<uint16_t>{30});
}

// A model without communication card: nothing is written for the card, the PC side follows all the same.
TEST_F(WriteWorkflow, WithoutCommunicationCardThePcLinkIsMadeAgain) {
  Start(Road::Tcp, {"--model", "MX09"});
  ReadDevice();
  W().Config.Comm.SetTypeComm(4052);
  WriteOk();
  EXPECT_EQ(W().Config.Comm.TypeComm(), 4050);
  EXPECT_EQ(clock_.skipped, std::vector<int64_t>{2000});
  const std::vector<std::string> commands = Commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "0205") + std::count(commands.begin(), commands.end(), "0224"),
            0);
  EXPECT_EQ(ToAnsi(W().StatusBar->PanelText(0)),
            "Ethernet [" + Sim().tcpHost() + " - " + std::to_string(Sim().tcpPort()) + "]");
}

}  // namespace
}  // namespace ovr
