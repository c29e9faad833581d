// The output forcing dialog end to end against ovrel2-sim over TCP: outputs shown by model and card, forcing and
// releasing, the refresh of the forcing state and the release of every output at close.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <bit>

#include "comm/ResultCode.h"
#include "resources/StatusKind.h"
#include "common/ScriptedMessages.h"
#include "controls/TCSpinEditFloat.h"
#include "platform/qt/QtText.h"
#include "views/DeviceExchange.h"
#include "views/TDiagForm.h"
#include "views/TDeviceStatusBar.h"
#include "tests/views/SimDevice.h"

namespace ovr {
namespace {

using test::SimDevice;

// The forced value of an output (1-4) in the simulator's status block.
float ForcedValue(SimDevice& sim, int output) {
  // Each output takes four words. Its forced flag is at 0x0060 + 4 × output, and the float two
  // words later, high word first: output 1 at 0x0066, output 4 at 0x0072.
  const uint16_t at = static_cast<uint16_t>(0x0060 + 6 + 4 * (output - 1));
  return std::bit_cast<float>(static_cast<uint32_t>(sim.Get(at)) << 16 | static_cast<uint32_t>(sim.Get(at + 1)));
}
// Output 1's flag is at 0x0064 and output 4's at 0x0070; any nonzero word counts as forced.
bool Forced(SimDevice& sim, int output) { return sim.Get(static_cast<uint16_t>(0x0060 + 4 * output)) != 0; }

// Command words of a force (0901) and a release (0902), as the simulator logs them.
std::string ForceCommand(int channel, float value) {
  char text[32];
  // The channel is zero-based, then the float's 32 bits follow in hex: ForceCommand(1, 12.0f) is
  // "09010001" followed by "41400000". Its 16 characters fit the 32-byte buffer.
  std::snprintf(text, sizeof text, "0901%04X%08X", channel, std::bit_cast<uint32_t>(value));
  return text;
}
std::string ReleaseCommand(int channel) {
  char text[16];
  // ReleaseCommand(3) gives "09020003", 8 characters.
  std::snprintf(text, sizeof text, "0902%04X", channel);
  return text;
}

class DiagFormOnSim : public ::testing::Test {
 protected:
  // The arguments go to the simulator; the derived fixtures pass a model and output cards, and the
  // default leaves the simulator's own device.
  explicit DiagFormOnSim(std::vector<std::string> args = {}) : sim_(std::move(args)) {}
  void SetUp() override {
    ASSERT_TRUE(sim_.ready());
    // load comes before FormActivate, because the activation reads the outputs through the link,
    // device and images given here.
    form_.load(&sim_.link(), &sim_.Device, &sim_.Images);
    form_.FormActivate();
  }
  void TearDown() override {
    // finished_ keeps TearDown from finishing a second time after a test called Finish; tests that
    // reopen the form clear it again.
    if (!finished_) form_.finish();
  }
  void Finish() {
    finished_ = true;
    form_.finish();
  }
  // The user types a value into an output's field (1-4), replacing its text, and leaves it.
  void TypeValue(int output, const char* text) {
    TCSpinEditFloat* field = form_.CSEFOut[static_cast<size_t>(output - 1)];
    // Selecting the whole text makes the first key replace it. keyClicks sends one key per
    // character, so each intermediate text is an edit of its own.
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  SimDevice sim_;
  TDiagForm form_;
  bool finished_ = false;
};

TEST_F(DiagFormOnSim, ShowsEachOutputOfTheDevice) {
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(form_.gbVoie[i]->isVisibleTo(&form_)) << i;
    EXPECT_TRUE(form_.cbVoie[i]->isEnabled()) << i;
    EXPECT_FALSE(form_.cbVoie[i]->isChecked()) << i;
    EXPECT_FALSE(form_.Image[i]->isVisibleTo(&form_)) << i;
    EXPECT_EQ(form_.lOut[i]->text(), "Sortie (mA)");
  }
  // The simulator's outputs: V1 0-20000 V linear, I1, Pt double slope, FPt.
  EXPECT_EQ(form_.STGrd[0]->text(), "V1");
  EXPECT_EQ(ToAnsi(form_.stFct[0]->text()), "Lin\xE9" "aire");
  EXPECT_EQ(form_.stFct[2]->text(), "Double pente");
  EXPECT_EQ(ToAnsi(form_.StatusBar1->Text()), "OK");
  EXPECT_FALSE(form_.Timer1->isActive());
  EXPECT_FALSE(sim_.link().IsOpen()) << "the link is open only during each exchange";
}

TEST_F(DiagFormOnSim, ForcesOutput2AndShowsItsEquivalentMeasure) {
  TypeValue(2, "12");
  // Before any forcing, the 12 typed on output 2 already shows its equivalent measure, 500 " A".
  EXPECT_EQ(form_.stVal[1]->text(), "500");
  EXPECT_EQ(form_.stQuad[1]->text(), " A");
  // Clears the log, so Commands holds only what the click sends.
  sim_.sim().ClearLog();
  form_.cbVoie[1]->click();
  // Output 2 is channel 1: the commands count from 0, while Forced and ForcedValue count from 1.
  EXPECT_EQ(sim_.Commands(), std::vector<std::string>{ForceCommand(1, 12.0f)});
  EXPECT_TRUE(Forced(sim_, 2));
  EXPECT_FLOAT_EQ(ForcedValue(sim_, 2), 12.0f);
  EXPECT_FALSE(Forced(sim_, 1));
  // Forcing starts the 10000 ms refresh.
  EXPECT_TRUE(form_.Timer1->isActive());
  EXPECT_EQ(form_.Timer1->interval(), 10000);
  EXPECT_EQ(ToAnsi(form_.StatusBar1->Text()), "OK");

  // While forced, the output follows each change of its text.
  sim_.sim().ClearLog();
  TypeValue(2, "12.5");
  // Typing "12.5" over the selected "12" gives the texts "1", "12", "12." and "12.5"; "12." reads
  // as 12, so 12 is sent twice.
  EXPECT_EQ(sim_.Commands(), (std::vector<std::string>{ForceCommand(1, 1), ForceCommand(1, 12), ForceCommand(1, 12),
                                                       ForceCommand(1, 12.5f)}));
  EXPECT_FLOAT_EQ(ForcedValue(sim_, 2), 12.5f);

  // Unchecking releases output 2; with no box left checked, the refresh stops.
  form_.cbVoie[1]->click();
  EXPECT_FALSE(Forced(sim_, 2));
  EXPECT_FALSE(form_.Timer1->isActive());
}

TEST_F(DiagFormOnSim, AValueBeyondTheHardwareIsSentHeldInItsRange) {
  form_.cbVoie[0]->click();
  sim_.sim().ClearLog();
  // 25 lies above output 1's range, so the value sent is held at 20.
  TypeValue(1, "25");
  ASSERT_FALSE(sim_.Commands().empty());
  EXPECT_EQ(sim_.Commands().back(), ForceCommand(0, 20));
  EXPECT_EQ(form_.stVal[0]->text(), "20");  // 20 mA is 20000 V, shown as 20 kV
  EXPECT_EQ(form_.stQuad[0]->text(), "kV");
}

TEST_F(DiagFormOnSim, AForcingDroppedByTheDeviceIsClearedAtTheNextRefresh) {
  form_.cbVoie[1]->click();
  form_.cbVoie[2]->click();
  // The simulator drops output 2's forcing without any command from the form, so only the refresh
  // can see it.
  ASSERT_EQ(sim_.sim().Command("unforce 2"), "ok");
  // Calls the refresh directly instead of waiting 10 s.
  form_.Timer1Timer();
  EXPECT_FALSE(form_.cbVoie[1]->isChecked());
  EXPECT_TRUE(form_.cbVoie[2]->isChecked());
  EXPECT_TRUE(form_.Timer1->isActive());
  ASSERT_EQ(sim_.sim().Command("unforce 3"), "ok");
  sim_.sim().ClearLog();
  form_.Timer1Timer();
  EXPECT_FALSE(form_.cbVoie[2]->isChecked());
  EXPECT_FALSE(form_.Timer1->isActive()) << "no box left checked";
  EXPECT_TRUE(sim_.Commands().empty()) << "the refresh sends nothing";
}

TEST_F(DiagFormOnSim, TheRefreshNeverRunsInsideAnotherExchange) {
  form_.cbVoie[0]->click();
  sim_.sim().ClearLog();
  {
    // While this object lives, an exchange counts as running, so the refresh touches the device
    // not at all: the log holds not even reads.
    const DeviceExchange running;
    form_.Timer1Timer();
  }
  EXPECT_TRUE(sim_.sim().Log().empty());
}

TEST_F(DiagFormOnSim, ClosingReleasesEveryOutput) {
  form_.cbVoie[3]->click();
  sim_.sim().ClearLog();
  // Only output 4 is forced, yet all four channels are released, in order 0 to 3.
  Finish();
  EXPECT_EQ(sim_.Commands(),
            (std::vector<std::string>{ReleaseCommand(0), ReleaseCommand(1), ReleaseCommand(2), ReleaseCommand(3)}));
  EXPECT_FALSE(Forced(sim_, 4));
  EXPECT_FALSE(form_.Timer1->isActive());
  EXPECT_FALSE(sim_.link().IsOpen());
}

TEST_F(DiagFormOnSim, AReleaseThatFailsAtCloseIsReported) {
  form_.cbVoie[0]->click();
  // The simulator stops replying, so each release fails.
  ASSERT_EQ(sim_.sim().Command("fault silence"), "ok");
  sim_.config().SetTimeout(100);  // no reply comes any more: a short wait for each of the eight attempts
  // Captures message boxes; the one whose text holds this part is answered with OK.
  test::ScriptedMessages boxes;
  boxes.Expect("sont peut-\xEAtre encore forc\xE9" "es", MsgResult::OK);
  Finish();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "Erreur");
  // The message lists each channel with its result; the first and the fourth are checked.
  EXPECT_NE(boxes.Shown()[0].text.find("Voie 1 : " + ResultText(rc::CommFailure)), std::string::npos);
  EXPECT_NE(boxes.Shown()[0].text.find("Voie 4"), std::string::npos);
}

TEST_F(DiagFormOnSim, AnOutputAlreadyForcedShowsItsValueAndStartsTheRefresh) {
  Finish();  // the first opening releases everything
  ASSERT_EQ(sim_.link().Open(), rc::Ok);
  // Channel 2 is output 3, forced through a link the test opens itself, so the form sent no
  // command.
  ASSERT_EQ(sim_.Device.ForceOutput(2, sim_.link(), -7.5f), rc::Ok);  // output 3, forced by another program
  sim_.link().Close();
  finished_ = false;
  form_.load(&sim_.link(), &sim_.Device, &sim_.Images);
  sim_.sim().ClearLog();
  form_.FormActivate();
  // Commands stays empty although activation reads the forcing state, so those reads are not
  // counted as commands.
  EXPECT_TRUE(sim_.Commands().empty()) << "showing the forcing state sends nothing";
  EXPECT_TRUE(form_.cbVoie[2]->isChecked());
  // The field takes the value the device holds as forced.
  EXPECT_EQ(form_.CSEFOut[2]->Value(), -7.5);
  EXPECT_FALSE(form_.cbVoie[0]->isChecked());
  EXPECT_TRUE(form_.Timer1->isActive());
  EXPECT_EQ(form_.Timer1->interval(), 10000);
  EXPECT_TRUE(Forced(sim_, 3));
  EXPECT_FLOAT_EQ(ForcedValue(sim_, 3), -7.5f);
}

TEST_F(DiagFormOnSim, AnUnknownQuantityCodeLeavesTheMeasureEmpty) {
  Finish();
  // Output 2's quantity code and transfer code, neither of them known.
  ASSERT_EQ(sim_.sim().Command("set " + std::to_string(0xE300 + 0x18 * 1) + " 99 7"), "ok");
  finished_ = false;
  form_.load(&sim_.link(), &sim_.Device, &sim_.Images);
  form_.FormActivate();
  EXPECT_EQ(form_.STGrd[1]->text(), "Inconnu");
  // The unknown transfer code 7 shows the same text as output 1's linear function.
  EXPECT_EQ(ToAnsi(form_.stFct[1]->text()), "Lin\xE9" "aire");
  EXPECT_FALSE(form_.gbMes[1]->isEnabled());
  EXPECT_TRUE(form_.gbMes[0]->isEnabled());
  EXPECT_TRUE(form_.cbVoie[1]->isEnabled()) << "the output itself can still be forced";
  TypeValue(2, "12");
  // With the quantity unknown, no equivalent measure is shown.
  EXPECT_EQ(form_.stVal[1]->text(), "");
  EXPECT_EQ(form_.stQuad[1]->text(), "");
  EXPECT_EQ(ToAnsi(form_.StatusBar1->Text()), "OK");
}

TEST_F(DiagFormOnSim, AForceCommandThatFailsShowsItsCode) {
  TypeValue(1, "12");
  // times=1 makes the fault apply once, so the later refresh succeeds.
  ASSERT_EQ(sim_.sim().Command("fault exception 4 fn=16 times=1"), "ok");
  form_.cbVoie[0]->click();
  EXPECT_EQ(ToAnsi(form_.StatusBar1->Text()), ResultText(7));  // exception 4
  EXPECT_EQ(form_.StatusBar1->IconIndex(), kImgStatusError);
  EXPECT_TRUE(form_.cbVoie[0]->isChecked()) << "the box stays as the user left it";
  // The device holds no forcing, although the box is checked.
  EXPECT_FALSE(Forced(sim_, 1));
  // The refresh is started because a box is checked, even after the failure.
  EXPECT_TRUE(form_.Timer1->isActive());
  form_.Timer1Timer();  // the refresh shows what the device holds
  EXPECT_FALSE(form_.cbVoie[0]->isChecked());
  EXPECT_EQ(ToAnsi(form_.StatusBar1->Text()), "OK");
}

class DiagFormTwoOutputs : public DiagFormOnSim {
 protected:
  // MX17 shows two output groups; the card list has one entry per output, 0 where there is none.
  DiagFormTwoOutputs() : DiagFormOnSim({"--model", "MX17", "--output-cards", "0xC1,0xD0,0,0"}) {}
};

TEST_F(DiagFormTwoOutputs, GroupsFollowTheModelAndRangesTheCards) {
  EXPECT_TRUE(form_.gbVoie[0]->isVisibleTo(&form_));
  EXPECT_TRUE(form_.gbVoie[1]->isVisibleTo(&form_));
  EXPECT_FALSE(form_.gbVoie[2]->isVisibleTo(&form_));
  EXPECT_FALSE(form_.gbVoie[3]->isVisibleTo(&form_));
  // Card 0xC1 gives a ±5 mA range, and 0xD0 gives ±10 V with the label "Sortie (V)".
  EXPECT_EQ(form_.CSEFOut[0]->MinValue(), -5);
  EXPECT_EQ(form_.CSEFOut[0]->MaxValue(), 5);
  EXPECT_EQ(form_.lOut[0]->text(), "Sortie (mA)");
  EXPECT_EQ(form_.CSEFOut[1]->MinValue(), -10);
  EXPECT_EQ(form_.CSEFOut[1]->MaxValue(), 10);
  EXPECT_EQ(form_.lOut[1]->text(), "Sortie (V)");
  // rfind(prefix, 0) == 0 tests that the reply starts with "error".
  EXPECT_EQ(sim_.sim().Command("unforce 3").rfind("error", 0), 0u) << "the device has two outputs";
}

TEST_F(DiagFormTwoOutputs, ClosingReleasesOutputs1And2Only) {
  sim_.sim().ClearLog();
  Finish();
  // Only channels 0 and 1 are released, following the model's two outputs.
  EXPECT_EQ(sim_.Commands(), (std::vector<std::string>{ReleaseCommand(0), ReleaseCommand(1)}));
}

class DiagFormUnknownCard : public DiagFormOnSim {
 protected:
  // 0x55 is an output card the form does not know.
  DiagFormUnknownCard() : DiagFormOnSim({"--model", "MX17", "--output-cards", "0xC0,0x55,0,0"}) {}
};

TEST_F(DiagFormUnknownCard, AnOutputOfUnknownHardwareShowsItsWarningAndCannotBeForced) {
  EXPECT_FALSE(form_.Image[0]->isVisibleTo(&form_));
  EXPECT_TRUE(form_.Image[1]->isVisibleTo(&form_));
  EXPECT_FALSE(form_.cbVoie[1]->isEnabled());
  EXPECT_FALSE(form_.CSEFOut[1]->isEnabled());
  EXPECT_TRUE(form_.stVal[1]->text().isEmpty());
  // Without a known card, no unit is shown.
  EXPECT_EQ(form_.lOut[1]->text(), "");
}

TEST(DiagForm, WithoutALinkTheActivationReportsAndShowsNoOutput) {
  TDiagForm form;
  // All three pointers are null; activation must report the problem and show no output.
  form.load(nullptr, nullptr, nullptr);
  form.FormActivate();
  EXPECT_EQ(ToAnsi(form.StatusBar1->Text()), ResultText(rc::PortUndefined));
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(form.gbVoie[i]->isVisibleTo(&form));
  // finish is still called after a failed activation.
  form.finish();
}

}  // namespace
}  // namespace ovr
