// Faults at each block of "Lecture" and "Ecriture": silence, an exception reply and a dropped TCP connection
// injected at the Nth request. The code shows in the status bar, the blocks before the fault are applied (read)
// or written (write, seen in the simulator's image), the link is closed, and the box shows only with warnings on.
#include <algorithm>
#include <ostream>

#include "tests/app/DeviceWorkflowFixture.h"

namespace ovr {
namespace {

using test::Road;
using test::ScriptedMessages;

struct Fault {
  const char* spec;  // the simulator's fault switch
  TResultCode code;  // what the transfer ends with
};

const Fault kSilence{"silence", rc::CommFailure};
const Fault kException{"exception 4", rc::SlaveNotReady};
const Fault kDrop{"drop", rc::CommFailure};

struct FaultAt {
  Road road;
  Fault fault;
  int block;  // requests that pass before the fault
};

void PrintTo(const FaultAt& c, std::ostream* out) {
  *out << (c.road == Road::Tcp ? "tcp " : "rtu ") << c.fault.spec << " at " << c.block;
}

std::string Name(const FaultAt& c) {
  std::string f = c.fault.spec;
  f = f.substr(0, f.find(' '));
  return std::string(c.road == Road::Tcp ? "Tcp" : "Rtu") + f + (c.block < 0 ? "Ident" : std::to_string(c.block));
}

// Requests of a read of a 4-output model with a communication card: identification, limitation, cards,
// metrology, communication block, four outputs.
constexpr int kReadRequests = 9;
// Commands of its write: diagram, ratios, frequency, flag, communication, then each output and its overrun.
constexpr int kWriteCommands = 13;

std::vector<FaultAt> Cases(int blocks) {
  std::vector<FaultAt> cases;
  for (const Fault& f : {kSilence, kException, kDrop})
    for (int k = 0; k < blocks; ++k) cases.push_back({Road::Tcp, f, k});
  return cases;
}

class FaultedTransfer : public test::DeviceWorkflowTest, public ::testing::WithParamInterface<FaultAt> {
 protected:
  void StartDevice() {
    const FaultAt& c = GetParam();
    Start(c.road, {"--model", c.road == Road::Tcp ? "MX19" : "MX14"});
    // Warnings on for even blocks, off for odd ones.
    W().ShowWarningDialog = (c.block + 2) % 2 == 0;
  }
  void SwitchFault(const std::string& where) {
    ASSERT_EQ(Sim().Command(std::string("fault ") + GetParam().fault.spec + " " + where), "ok");
  }
  void ExpectFailureShown(const ScriptedMessages& boxes) {
    const FaultAt& c = GetParam();
    EXPECT_EQ(StatusText(), CodeText(c.fault.code));
    EXPECT_EQ(W().StatusIconIndex, 23);
    EXPECT_FALSE(W().Link->IsOpen());
    if (W().ShowWarningDialog) {
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_EQ(boxes.Shown()[0].caption, Text(41));
    } else {
      EXPECT_TRUE(boxes.Shown().empty());
    }
  }
};

class FaultedRead : public FaultedTransfer {};

TEST_P(FaultedRead, StopsAtTheFaultWithTheBlocksBeforeItApplied) {
  StartDevice();
  const int k = GetParam().block;
  SwitchFault("fn=3 after=" + std::to_string(k));
  {
    ScriptedMessages boxes;
    if (W().ShowWarningDialog) boxes.Expect(CodeText(GetParam().fault.code), MsgResult::OK);
    W().ActionProdLectureExecute();
    ExpectFailureShown(boxes);
  }
  const TStrCfgIhm& cfg = W().Config;
  const bool tcp = GetParam().road == Road::Tcp;
  EXPECT_EQ(cfg.Description.Model(), k >= 1 ? (tcp ? 1019 : 1014) : 1000);
  EXPECT_EQ(cfg.Description.OutputType(), k >= 3 ? 1102 : 1099);
  EXPECT_EQ(cfg.Description.LimitationFreqReseau(), k >= 3 ? 1 : 0);
  EXPECT_EQ(cfg.Param.TPPrimaire(), k >= 4 ? 20000 : 400);
  if (tcp)
    EXPECT_EQ(cfg.Comm.Ethernet.Masque(), k >= 5 ? "255.0.0.0" : "255.255.0.0");
  else
    EXPECT_EQ(cfg.Comm.RS485.Vitesse(), k >= 5 ? 4005 : 4006);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(cfg.GetVoie(j)->Grandeur() != 1000, k >= 6 + j) << "channel " << j + 1;
}

std::vector<FaultAt> ReadCases() {
  std::vector<FaultAt> cases = Cases(kReadRequests);
  cases.push_back({Road::Rtu, kSilence, 7});  // the third channel
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, FaultedRead, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return Name(info.param); });

class FaultedWrite : public FaultedTransfer {
 protected:
  // The device's configuration, read; then a configuration that differs from it in every block.
  void PrepareChanges() {
    {
      ScriptedMessages none;
      W().ActionProdLectureExecute();
      ASSERT_EQ(StatusText(), "OK");
    }
    TStrCfgIhm& cfg = W().Config;
    cfg.Param.SetSchBranchement(3041);
    cfg.Param.SetTypeCablage(2003);
    cfg.Param.SetTPPrimaire(15000);
    cfg.Param.SetFlagRc3(true);
    if (GetParam().road == Road::Tcp)
      cfg.Comm.Ethernet.SetMasque("255.255.0.0");
    else
      cfg.Comm.RS485.SetTpsReponse(30);
    for (int j = 0; j < 4; ++j) {
      cfg.GetVoie(j)->SetEtendueSortieMin(2.0f);
      cfg.GetVoie(j)->SetDepassementMax(10 + j);
    }
    W().ProductOutOfDate = true;
    Sim().ClearLog();
  }
};

TEST_P(FaultedWrite, StopsAtTheFaultWithTheCommandsBeforeItWritten) {
  StartDevice();
  PrepareChanges();
  const int k = GetParam().block;  // -1: at the identification
  SwitchFault(k < 0 ? "fn=3" : "fn=16 after=" + std::to_string(k));
  {
    ScriptedMessages boxes;
    if (W().ShowWarningDialog) boxes.Expect(CodeText(GetParam().fault.code), MsgResult::OK);
    W().ActionProdEcritureExecute();
    ExpectFailureShown(boxes);
  }
  EXPECT_TRUE(W().ProductOutOfDate);
  ASSERT_EQ(Sim().Command("clear"), "ok");

  const bool tcp = GetParam().road == Road::Tcp;
  const std::vector<std::string> order = {"0606", "0609", "0605", "0608", tcp ? "0224" : "0205", "0900", "0903",
                                          "0900", "0903",  "0900", "0903", "0900", "0903"};
  // The commands up to the faulted one (repeated while the link retries it), nothing after it.
  std::vector<std::string> sent = Commands();
  sent.erase(std::unique(sent.begin(), sent.end()), sent.end());
  EXPECT_EQ(sent, std::vector<std::string>(order.begin(), order.begin() + (k < 0 ? 0 : k + 1)));

  auto written = [k](int command) { return k > command; };
  EXPECT_EQ(Words(0xE008, 2) == (std::vector<uint16_t>{0x3034, 0x3159}), written(0)) << "diagram";
  EXPECT_EQ(Words(0xE001, 1)[0] == 15000, written(1)) << "ratios";
  EXPECT_EQ(Words(0xE00B, 1)[0] == 1, written(3)) << "flag";
  if (tcp)
    EXPECT_EQ(Words(0xE202, 2) == (std::vector<uint16_t>{0xFFFF, 0}), written(4)) << "Ethernet";
  else
    EXPECT_EQ(Words(0xE103, 1)[0] == 30, written(4)) << "RS485";
  // The link is made again after the communication command only.
  EXPECT_EQ(clock_.skipped.size(), k > 4 ? 1u : 0u);
  for (int j = 0; j < 4; ++j) {
    const uint16_t base = static_cast<uint16_t>(0xE300 + 0x18 * j);
    EXPECT_EQ(Words(base + 18, 1)[0] == 0x4000, written(5 + 2 * j)) << "output " << j + 1;
    EXPECT_EQ(Words(base + 3, 1)[0] == 10 + j, written(6 + 2 * j)) << "overrun " << j + 1;
  }
}

std::vector<FaultAt> WriteCases() {
  std::vector<FaultAt> cases = Cases(kWriteCommands);
  for (const Fault& f : {kSilence, kException, kDrop}) cases.push_back({Road::Tcp, f, -1});
  cases.push_back({Road::Rtu, kSilence, 9});  // the third channel
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, FaultedWrite, ::testing::ValuesIn(WriteCases()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace ovr
