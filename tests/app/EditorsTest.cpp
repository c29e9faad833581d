// The metrology, description and communication editors, driven through their load / store steps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/ParamRules.h"
#include "app/TComForm.h"
#include "app/TDescForm.h"
#include "app/TImage.h"
#include "app/TParamForm.h"
#include "controls/TCSpinEditP.h"
#include "model/TStrComm.h"
#include "model/TStrDescription.h"
#include "model/TStrParam.h"
#include "tests/common/ScriptedMessages.h"

namespace ovr {
namespace {

// ---- device communication --------------------------------------------------------------------------------------

TEST(ComEditor, NoCardShowsNothingAndWritesNothing) {
  // Type 4050 means no card: load hides both groups, and store(true) marks neither sub-record as
  // modified.
  TComForm f;
  TStrComm comm;
  comm.SetTypeComm(4050);
  f.load(&comm);
  EXPECT_TRUE(f.GBComm485->isHidden());
  EXPECT_TRUE(f.GBCommEthernet->isHidden());
  f.store(true);
  EXPECT_FALSE(comm.RS485.Modified());
  EXPECT_FALSE(comm.Ethernet.Modified());
}

// The turnaround is written rounded down to a multiple of 50: 120 is stored as 100 even when left
// unchanged, and one up-click from 120 shows 170 but stores 150.
TEST(ComEditor, TurnaroundIsWrittenInStepsOf50) {
  TComForm f;
  TStrComm comm;
  comm.RS485.SetTpsReponse(120);
  comm.RS485.SetNumbStopBit(1);
  comm.RS485.SetVitesse(4006);
  comm.RS485.SetParite(4062);
  f.load(&comm);
  EXPECT_FALSE(f.GBComm485->isHidden());
  EXPECT_EQ(f.CSETpsReponse485->text(), "120");
  EXPECT_EQ(f.CBStopBit485->currentText(), "2");
  EXPECT_EQ(f.CBVitesse485->currentText(), "115200");
  EXPECT_EQ(f.CBParite485->currentText(), "Paire");
  // The speed list cannot be edited, so only speeds from the list can be chosen.
  EXPECT_FALSE(f.CBVitesse485->isEditable()) << "no typed text";
  f.store(true);
  EXPECT_EQ(comm.RS485.TpsReponse(), 100) << "even unchanged";
  f.load(&comm);
  // store has just written 100 into the record, so 120 is set again before reloading; the up-click
  // then starts from 120.
  comm.RS485.SetTpsReponse(120);
  f.load(&comm);
  f.CSETpsReponse485->UpClick();
  EXPECT_EQ(f.CSETpsReponse485->text(), "170");
  f.store(true);
  EXPECT_EQ(comm.RS485.TpsReponse(), 150);
  EXPECT_EQ(comm.RS485.NumbStopBit(), 1);
  EXPECT_EQ(comm.RS485.Vitesse(), 4006);
}

// Codes that no list entry matches (speed 4999, parity 1000, stop bits 7) leave the list with no
// selection, and store writes the record's own codes back rather than a list default or -1.
TEST(ComEditor, AValueTheListDoesNotHoldIsKept) {
  TComForm f;
  TStrComm comm;
  comm.RS485.SetVitesse(4999);
  comm.RS485.SetParite(1000);
  comm.RS485.SetNumbStopBit(7);
  f.load(&comm);
  EXPECT_EQ(f.CBVitesse485->currentIndex(), -1);
  f.store(true);
  EXPECT_EQ(comm.RS485.Vitesse(), 4999) << "never 4000";
  EXPECT_EQ(comm.RS485.Parite(), 1000) << "never 4059";
  EXPECT_EQ(comm.RS485.NumbStopBit(), 7) << "never -1";
}

// Ethernet texts are written with no format check, so "19216801" is kept as typed, while a port of
// 40000 is held at 32767.
TEST(ComEditor, EthernetTextsAreStoredAsTyped) {
  TComForm f;
  TStrComm comm;
  comm.SetTypeComm(4051);
  f.load(&comm);
  EXPECT_FALSE(f.GBCommEthernet->isHidden());
  EXPECT_EQ(f.EIPAdresse->text(), "192.168.0.1");
  f.EIPAdresse->setText("19216801");
  f.CSEEthernetPort->SetValue(40000);
  f.store(true);
  EXPECT_EQ(comm.Ethernet.AdrIP(), "19216801");
  EXPECT_EQ(comm.Ethernet.PortEcoute(), 32767) << "held in its limits";
  f.load(&comm);
  f.EMasque->setText("x");
  f.store(false);
  EXPECT_EQ(comm.Ethernet.Masque(), "255.255.0.0");
}

// ---- description ------------------------------------------------------------------------------------------------

TStrDescription FromDevice() {
  // Builds a description as a device reports it, with serial number, supply card 4041, firmware
  // "1.12" and output type 1101; each call returns a fresh record.
  TStrDescription d;
  d.SetModel(1014);
  d.SetNumeroAppareil("123456");
  d.SetCarteAlim(4041);
  d.SetVersionFirmware("1.12");
  d.SetOutputType(1101);
  return d;
}

TEST(DescEditor, ConfirmingUnchangedWritesTheSameBack) {
  TDescForm f;
  TStrDescription d = FromDevice();
  f.load(&d);
  // Supply card 4041 is shown as "19-58 V DC", and model 1014 is shown with 4 outputs and an RS485
  // card.
  EXPECT_EQ(f.STCarteAlim->text(), "19-58 V DC");
  EXPECT_EQ(f.STNumbOutput->text(), "4");
  EXPECT_EQ(f.STTypeCarteComm->text(), "RS485");
  f.store(true);
  const TStrDescription same = FromDevice();
  EXPECT_EQ(d.Model(), 1014);
  EXPECT_EQ(d.OutputType(), 1101);
  EXPECT_EQ(d.CarteAlim(), 4041);
  EXPECT_EQ(d.NumeroAppareil(), "123456");
  EXPECT_EQ(d.VersionFirmware(), "1.12");
  // A supply code other than 4040 or 4041 goes through load and store as 0.
  d.SetCarteAlim(1000);
  f.load(&d);
  f.store(true);
  EXPECT_EQ(d.CarteAlim(), 0) << "only 4040 and 4041 come back";
}

// Changing the model through the list's own key handler clears the serial number, supply and
// firmware on screen; returning to 1014 does not bring them back.
TEST(DescEditor, PickingAModelForgetsTheDevicesFacts) {
  TDescForm f;
  TStrDescription d = FromDevice();
  f.load(&d);
  // The user picks the next model with a key, so that the list's own handler runs.
  QTest::keyClick(f.CBModel, Qt::Key_Down);
  // Down from 1014 selects 1015, which has an Ethernet card and no outputs, so the output type
  // list is disabled.
  ASSERT_EQ(f.CBModel->currentData().toInt(), 1015);  // MX15: Ethernet, no output
  EXPECT_EQ(f.STNumeroAppareil->text(), "");
  EXPECT_EQ(f.STCarteAlim->text(), "");
  EXPECT_EQ(f.STVersionFirmware->text(), "");
  EXPECT_EQ(f.STTypeCarteComm->text(), "Ethernet");
  EXPECT_FALSE(f.CBOutputType->isEnabled());
  QTest::keyClick(f.CBModel, Qt::Key_Up);  // back to MX14: the facts stay forgotten
  ASSERT_EQ(f.CBModel->currentData().toInt(), 1014);
  EXPECT_EQ(f.STNumeroAppareil->text(), "");
  EXPECT_EQ(f.CBOutputType->currentText(), "+/- 20mA") << "a model with outputs proposes 20 mA";
  // Annuler writes nothing: the record keeps the model, the range and the device's facts the dialog forgot.
  f.BitBtnAnnuler->click();
  // After Annuler the result is Rejected, and store(false) keeps all five fields as the device
  // gave them, including output type 1101.
  ASSERT_EQ(f.result(), QDialog::Rejected);
  f.store(false);
  EXPECT_EQ(d.Model(), 1014);
  EXPECT_EQ(d.OutputType(), 1101) << "not the 20 mA the dialog proposed";
  EXPECT_EQ(d.NumeroAppareil(), "123456");
  EXPECT_EQ(d.CarteAlim(), 4041);
  EXPECT_EQ(d.VersionFirmware(), "1.12");
  // Calling CBModelChange directly runs the same clearing as the key press; store(true) then
  // writes model 1015, output type 1099, an empty serial number and supply 0.
  f.CBModel->setCurrentIndex(15);
  f.CBModelChange(f.CBModel);
  f.store(true);
  EXPECT_EQ(d.Model(), 1015);
  EXPECT_EQ(d.OutputType(), 1099);
  EXPECT_EQ(d.NumeroAppareil(), "");
  EXPECT_EQ(d.CarteAlim(), 0);
}

// An empty description shows no outputs and no card and can still be confirmed. An unlisted model
// such as 4242 leaves no selection and disables Valider until a model is picked, here at index 7.
TEST(DescEditor, UnknownAndForeignModels) {
  TDescForm f;
  TStrDescription d;
  f.load(&d);
  EXPECT_EQ(f.STNumbOutput->text(), "0");
  EXPECT_EQ(f.STTypeCarteComm->text(), "Aucune");
  EXPECT_TRUE(f.BitBtnValider->isEnabled());
  d.SetModel(4242);  // from a damaged file
  f.load(&d);
  EXPECT_EQ(f.CBModel->currentIndex(), -1);
  EXPECT_FALSE(f.BitBtnValider->isEnabled()) << "nothing to confirm until a model is picked";
  EXPECT_EQ(f.STNumbOutput->text(), "0");
  f.CBModel->setCurrentIndex(7);
  f.CBModelChange(f.CBModel);
  EXPECT_TRUE(f.BitBtnValider->isEnabled());
}

// ---- metrology ----------------------------------------------------------------------------------------------------

TEST(ParamRules, RatioLimitsByFirmwareAndNetwork) {
  // Each case gives a firmware, a network type, the VT and CT primaries and the expected message
  // id, where 0 means accepted.
  struct Case {
    const char* firmware;
    NetworkTypeId network;
    int vt, ct;
    ResId expected;
  };
  // With 1.11 on network 2000, 1154700 x 1000 passes and 1154701 fails with 18. With 1.12 at a VT
  // primary of 1000000, the CT primary may reach 2000 on 2000 (2200 fails with 79), 2140 on 2005
  // and 1235 on 2002 (1236 fails with 78). An empty firmware gives the same 78 as 1.12.
  const Case cases[] = {
      {"1.11", 2002, 650000, 25000, 18}, {"1.11", 2002, 1000, 1000, 0},     {"1.11", 2000, 1154700, 1000, 0},
      {"1.11", 2000, 1154701, 1000, 18}, {"1.12", 2000, 1000000, 2000, 0},  {"1.12", 2000, 1000000, 2200, 79},
      {"1.12", 2005, 1000000, 2140, 0},  {"1.12", 2005, 1000000, 2141, 79}, {"1.12", 2002, 1000000, 1235, 0},
      {"1.12", 2002, 1000000, 1236, 78}, {"", 2002, 1000000, 1236, 78},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RatioCheck(c.firmware, c.network, c.vt, c.ct), c.expected) << c.firmware << " " << c.network << " "
                                                                         << c.vt << " x " << c.ct;
  // Limitation 0 allows frequencies 100 and 101, limitation 3 allows only 102, and limitation 4
  // allows none.
  EXPECT_EQ(FrequenciesOfLimitation(0), (std::vector<FrequencyId>{100, 101}));
  EXPECT_EQ(FrequenciesOfLimitation(3), (std::vector<FrequencyId>{102}));
  EXPECT_TRUE(FrequenciesOfLimitation(4).empty());
}

class ParamEditor : public ::testing::Test {
 protected:
  // Builds a record with only the network type and the diagram set.
  TStrParam Metrology(NetworkTypeId network, DiagramId diagram) {
    TStrParam p;
    p.SetTypeCablage(network);
    p.SetSchBranchement(diagram);
    return p;
  }
  // Presses Valider; true when the dialog closed with OK.
  bool Validate() {
    // Clearing the result first ensures that the Accepted read afterwards comes from this press
    // alone.
    f.setResult(0);
    f.BitBtnValiderClick();
    return f.result() == QDialog::Accepted;
  }
  TParamForm f;
};

// load takes the record, the model, the firmware and the frequency limitation. With 1.11 the VT
// primary tops out at 650000, and 650000 x 25000 brings a warning containing "2 Gigas" that keeps
// the dialog open.
TEST_F(ParamEditor, RatioCheckWithFirmware111) {
  TStrParam p = Metrology(2002, 3026);  // VT and current
  f.load(&p, 1014, "1.11", 0);
  EXPECT_EQ(f.CSETPPrim->MaxValue(), 650000);
  f.CSETPPrim->SetValue(650000);
  f.CSETCPrim->SetValue(25000);
  ASSERT_EQ(f.CBSchBranchement->currentText(), "WD26");
  ASSERT_EQ(f.CSETPPrim->GetValue(), 650000);
  ASSERT_EQ(f.CSETCPrim->GetValue(), 25000);
  test::ScriptedMessages boxes;
  boxes.Expect("2 Gigas", MsgResult::OK);
  EXPECT_FALSE(Validate());
  EXPECT_EQ(boxes.Shown()[0].caption, "Attention");
  EXPECT_EQ(boxes.Shown()[0].icon, MsgIcon::Warning);
  f.CSETPPrim->SetValue(1000);
  f.CSETCPrim->SetValue(1000);
  EXPECT_TRUE(Validate());
}

// Firmware 1.12 raises the maximums to 1000000 and 40000, yet the product check still refuses
// 1000000 x 2200.
TEST_F(ParamEditor, RatioCheckWithFirmware112) {
  TStrParam p = Metrology(2000, 3010);
  f.load(&p, 1014, "1.12", 0);
  EXPECT_EQ(f.CSETPPrim->MaxValue(), 1000000);
  EXPECT_EQ(f.CSETCPrim->MaxValue(), 40000);
  f.CSETPPrim->SetValue(1000000);
  f.CSETCPrim->SetValue(2000);
  EXPECT_TRUE(Validate());
  f.CSETCPrim->SetValue(2200);
  test::ScriptedMessages boxes;
  boxes.Expect("Primaire TP x Primaire TC doit", MsgResult::OK);
  EXPECT_FALSE(Validate());
}

// On diagram 3011 the primaries are hidden, no ratio warning appears, and store writes the hidden
// 650000 and 25000 back as they were.
TEST_F(ParamEditor, OtherInputKindsAreNeverRefusedAndHiddenValuesAreWritten) {
  TStrParam p = Metrology(2001, 3011);  // direct voltage only
  p.SetTPPrimaire(650000);
  p.SetTCPrimaire(25000);
  f.load(&p, 1014, "1.11", 0);
  EXPECT_TRUE(f.CSETPPrim->isHidden());
  EXPECT_TRUE(f.CSETCPrim->isHidden());
  EXPECT_EQ(f.LTPSecondaire->text(), "Tension Nominale (Ph-Ph)");
  test::ScriptedMessages none;
  EXPECT_TRUE(Validate());
  f.store(true);
  EXPECT_EQ(p.TPPrimaire(), 650000);
  EXPECT_EQ(p.TCPrimaire(), 25000);
}

// On load the VT secondary is clamped silently to the diagram's maximum, 480 for 3026 and 276 for
// 3022, so a record holding 400 opens as 276.
TEST_F(ParamEditor, TheVtSecondaryClampWarnsOnlyForTheUsersChange) {
  TStrParam first = Metrology(2002, 3026);  // maximum 480
  first.SetTPSecondaire(480);
  test::ScriptedMessages none;
  f.load(&first, 1014, "1.12", 0);
  EXPECT_EQ(f.CSETPSec->text(), "480");
  // The next opening on a diagram with a maximum of 276 does not warn about the value left on screen.
  TStrParam second = Metrology(2002, 3022);
  second.SetTPSecondaire(230);
  f.load(&second, 1014, "1.12", 0);
  EXPECT_EQ(f.CSETPSec->text(), "230");
  // A record above the maximum is held in it without a word.
  TStrParam third = Metrology(2002, 3022);
  third.SetTPSecondaire(400);
  f.load(&third, 1014, "1.12", 0);
  EXPECT_EQ(f.CSETPSec->text(), "276");
  EXPECT_TRUE(none.Shown().empty());
}

TEST_F(ParamEditor, ChoosingADiagramWithALowerMaximumClampsAndWarns) {
  TStrParam p = Metrology(2002, 3026);
  p.SetTPSecondaire(480);
  f.load(&p, 1014, "1.12", 0);
  const int low = f.CBSchBranchement->findText("WD22");
  ASSERT_GE(low, 0);
  f.CBSchBranchement->setCurrentIndex(low);
  test::ScriptedMessages boxes;
  // The literal is split after "\xe9" so that the following "e" is not read as another hex digit
  // of the escape.
  boxes.Expect("TP Secondaire (Ph-Ph) : valeur hors limite corrig\xe9" "e !", MsgResult::OK);
  // Changing from 3026 to WD22 with 480 on screen clamps the value to 276 and shows an "Attention"
  // warning.
  f.CBSchBranchementClick();
  EXPECT_EQ(f.CSETPSec->text(), "276");
  EXPECT_EQ(boxes.Shown()[0].caption, "Attention");
}

// Limitation 3 leaves only "400 Hz", which store writes as 102. Limitation 4 leaves the list empty
// and Valider disabled, and the record keeps 100.
TEST_F(ParamEditor, FrequencyListFollowsTheLimitation) {
  TStrParam p = Metrology(2002, 3026);
  f.load(&p, 1014, "1.12", 3);
  ASSERT_EQ(f.CBFrqReseau->count(), 1);
  EXPECT_EQ(f.CBFrqReseau->currentText(), "400 Hz");
  f.store(true);
  EXPECT_EQ(p.FrqReseau(), 102);
  TStrParam q = Metrology(2002, 3026);
  f.load(&q, 1014, "1.12", 4);
  EXPECT_EQ(f.CBFrqReseau->count(), 0);
  EXPECT_FALSE(f.BitBtnValider->isEnabled()) << "no frequency to write";
  // Validate calls the handler directly, so this also checks that the handler refuses while the
  // button is disabled.
  EXPECT_FALSE(Validate());
  f.store(true);
  EXPECT_EQ(q.FrqReseau(), 100) << "the record keeps its frequency";
}

// Model 1000 offers no known diagram: the list reads "Inconnu" and Valider is disabled.
TEST_F(ParamEditor, NoDiagramDisablesValider) {
  TStrParam p = Metrology(2000, 3010);
  f.load(&p, 1000, "1.12", 0);
  EXPECT_EQ(f.CBSchBranchement->currentText(), "Inconnu");
  EXPECT_FALSE(f.BitBtnValider->isEnabled());
}

// CkBRc3 is enabled for 3026 and disabled for 3022, but a set flag stays checked. Picking network
// index 0 clears it, and store writes 2000, that network's first diagram 3002 and the flag off.
TEST_F(ParamEditor, RootThreeFlagFollowsTheDiagram) {
  TStrParam p = Metrology(2002, 3026);
  p.SetFlagRc3(true);
  f.load(&p, 1014, "1.12", 0);
  EXPECT_TRUE(f.CkBRc3->isEnabled());
  EXPECT_TRUE(f.CkBRc3->isChecked());
  TStrParam q = Metrology(2002, 3022);
  q.SetFlagRc3(true);
  f.load(&q, 1014, "1.12", 0);
  EXPECT_FALSE(f.CkBRc3->isEnabled());
  EXPECT_TRUE(f.CkBRc3->isChecked()) << "a set flag stays shown";
  f.CBTypeCablage->setCurrentIndex(0);
  f.CBTypeCablageChange();
  EXPECT_FALSE(f.CkBRc3->isChecked());
  f.store(true);
  EXPECT_EQ(q.TypeCablage(), 2000);
  EXPECT_EQ(q.SchBranchement(), 3002) << "the first diagram of the list";
  EXPECT_FALSE(q.FlagRc3());
}

// Typed digits are clamped as they arrive: "999" becomes 480, the maximum for 3026, and "30000"
// becomes 25000, the CT maximum with 1.11.
TEST_F(ParamEditor, ATypedValueAboveTheMaximumIsBroughtBackAtOnce) {
  TStrParam p = Metrology(2002, 3026);
  f.load(&p, 1014, "1.11", 0);
  f.CSETPSec->clear();
  QTest::keyClicks(f.CSETPSec, "999");
  EXPECT_EQ(f.CSETPSec->text(), "480");
  f.CSETCPrim->clear();
  QTest::keyClicks(f.CSETCPrim, "30000");
  EXPECT_EQ(f.CSETCPrim->text(), "25000");
}

// Each click on the info button toggles the wiring picture, and the dialog width switches between
// 697 and 368.
TEST_F(ParamEditor, TheWiringPictureWidensTheDialog) {
  TStrParam p = Metrology(2002, 3026);
  f.load(&p, 1014, "1.12", 0);
  EXPECT_TRUE(f.ImgSchema->isHidden());
  f.BitBtnInfoSchClick();
  EXPECT_FALSE(f.ImgSchema->isHidden());
  EXPECT_EQ(f.width(), 697);
  f.BitBtnInfoSchClick();
  EXPECT_TRUE(f.ImgSchema->isHidden());
  EXPECT_EQ(f.width(), 368);
}

}  // namespace
}  // namespace ovr
