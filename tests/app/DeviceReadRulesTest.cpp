// "Lecture" against ovrel2-sim, rules that only one field shows: the transfer-function code of a channel read
// over a record that holds another one, box #70 after a read that failed later on, and the question #51's box.
#include "tests/app/DeviceWorkflowFixture.h"

namespace ovr {
namespace {

using test::Road;
using test::ScriptedMessages;

class ReadRules : public test::DeviceWorkflowTest {};

TEST_F(ReadRules, TheTransferCodeOfTheDeviceReplacesTheRecordsOwn) {
  struct Case {
    uint16_t code;          // the device's transfer-function code of channel 1
    TransferFunctionId before;
    TransferFunctionId after;
  };
  const Case cases[] = {
      {0, 3302, 3300},  // linear over a double slope
      {0, 3301, 3300},  // linear over a quadratic
      {1, 3300, 3302},
      {2, 3300, 3301},
      {7, 3301, 3301},  // a code outside the table leaves the record's
  };
  Start(Road::Tcp, {"--model", "MX09"});
  for (const Case& c : cases) {
    Set(0xE301, {c.code});
    W().Config.GetVoie(0)->SetFctTransfert(c.before);
    ScriptedMessages none;
    W().ActionProdLectureExecute();
    EXPECT_EQ(StatusText(), "OK") << c.code;
    EXPECT_EQ(W().Config.GetVoie(0)->FctTransfert(), c.after) << "code " << c.code << " over " << c.before;
  }
}

TEST_F(ReadRules, ACardFaultShowsBox70AlsoWhenALaterBlockFails) {
  // An MX14 (RS485 card expected) with an Ethernet card, whose metrology block then answers with exception 4.
  Start(Road::Tcp, {"--model", "MX14", "--comm-card", "0xB1"});
  ASSERT_EQ(Sim().Command("fault exception 4 fn=3 after=3"), "ok");
  ScriptedMessages boxes;
  boxes.Expect(Text(70), MsgResult::OK).Expect(CodeText(rc::SlaveNotReady), MsgResult::OK);
  W().ActionProdLectureExecute();
  EXPECT_EQ(StatusText(), CodeText(rc::SlaveNotReady));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].caption, Text(41));
  EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Error);
  EXPECT_TRUE(W().Config.Comm.CommCardFault());
  EXPECT_EQ(W().Config.Param.TPPrimaire(), 400) << "the metrology was not read";
}

TEST_F(ReadRules, TheDeviceNumberQuestionIsAQuestion) {
  Start(Road::Tcp, {"--model", "MX09", "--serial", "B2"});
  W().Config.Description.SetNumeroAppareil("C3");
  ScriptedMessages boxes;
  boxes.Expect(Text(51), MsgResult::Yes);
  W().ActionProdLectureExecute();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, Text(40));
  EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Question);
  EXPECT_EQ(boxes.Shown()[0].buttons, static_cast<unsigned>(mbYesNo));
  EXPECT_EQ(W().Config.Description.NumeroAppareil(), "B2");
}

}  // namespace
}  // namespace ovr
