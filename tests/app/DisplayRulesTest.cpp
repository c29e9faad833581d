// The texts and visibility rules of the main window's display, without widgets.
#include <gtest/gtest.h>

#include "app/DisplayRules.h"

#include <limits>
#include "model/TStrComm.h"
#include "model/TStrDescription.h"
#include "model/TStrParam.h"
#include "model/TStrVoieX.h"
#include "platform/FormatSettings.h"

namespace ovr {
namespace {

// Each row pairs a model code with the three values BodyLayoutOf must return, in brace order; 1000
// and 0 both give the false flag, while an unlisted code such as 4242 still gets true with 0 and
// no card.
TEST(DisplayRules, GroupsByModel) {
  struct Case {
    ModelId model;
    BodyLayout expected;
  };
  const Case cases[] = {
      {1000, {false, 0, CardKindNone}},      {0, {false, 0, CardKindNone}},
      {1001, {true, 1, CardKindNone}},       {1010, {true, 0, CardKindRS485}},
      {1014, {true, 4, CardKindRS485}},      {1017, {true, 2, CardKindEthernet}},
      {1015, {true, 0, CardKindEthernet}},   {4242, {true, 0, CardKindNone}},
  };
  // The model is streamed after each check so that a failing row can be named; the loop goes on
  // past failures.
  for (const Case& c : cases) EXPECT_EQ(BodyLayoutOf(c.model), c.expected) << c.model;
  // The three card kinds map onto the consecutive codes 4050, 4051 and 4052, the same codes the
  // read and write tests find in the configuration's communication type.
  EXPECT_EQ(CommCardTextId(CardKindNone), 4050);
  EXPECT_EQ(CommCardTextId(CardKindEthernet), 4051);
  EXPECT_EQ(CommCardTextId(CardKindRS485), 4052);
}

// Each row gives the ratio lines shown for one input kind on one network type, with the labels of
// the two VT lines.
TEST(DisplayRules, RatioLinesByInputKindAndNetwork) {
  struct Case {
    InputKind kind;
    NetworkTypeId network;
    bool vtPrimary, vtSecondary, ct;
    const char* primaryLabel;
    const char* secondaryLabel;
  };
  // The last two rows share InputDirectAndCurrent and differ only in network: 2005 gives labels
  // without "(Ph-Ph)" and 2003 gives them with it, so the labels depend on the network as well as
  // the kind.
  const Case cases[] = {
      {InputVtAndCurrent, 2000, true, true, true, "TP Primaire", "TP Secondaire"},
      {InputCurrentOnly, 2002, false, false, true, "TP Primaire (Ph-Ph)", "TP Secondaire (Ph-Ph)"},
      {InputDirectVoltage, 2001, false, true, false, "TP Primaire (Ph-Ph)", "Tension Nominale (Ph-Ph)"},
      {InputVtVoltage, 2004, true, true, false, "TP Primaire (Ph-Ph)", "TP Secondaire (Ph-Ph)"},
      {InputDirectAndCurrent, 2005, false, true, true, "TP Primaire", "Tension Nominale"},
      {InputDirectAndCurrent, 2003, false, true, true, "TP Primaire (Ph-Ph)", "Tension Nominale (Ph-Ph)"},
  };
  for (const Case& c : cases) {
    const RatioLines l = RatioLinesOf(c.kind, c.network);
    EXPECT_EQ(l.vtPrimary, c.vtPrimary) << c.kind << " " << c.network;
    EXPECT_EQ(l.vtSecondary, c.vtSecondary) << c.kind << " " << c.network;
    EXPECT_EQ(l.ct, c.ct) << c.kind << " " << c.network;
    EXPECT_EQ(l.vtPrimaryLabel, c.primaryLabel);
    EXPECT_EQ(l.vtSecondaryLabel, c.secondaryLabel);
  }
}

// Ratios are grouped by thousands under the active format settings and carry no decimals, so
// 1000000 gives "1,000,000" in English and 400 stays "400".
TEST(DisplayRules, RatiosAreGroupedWithoutDecimals) {
  {
    // The inner block keeps the English settings object to the first four checks; the French one
    // below lasts to the end of the test.
    ScopedFormatSettings english(FormatSettings::English());
    EXPECT_EQ(RatioText(20000), "20,000");
    EXPECT_EQ(RatioText(1000000), "1,000,000");
    EXPECT_EQ(RatioText(400), "400");
    EXPECT_EQ(RatioText(0), "0");
  }
  ScopedFormatSettings french(FormatSettings::French());
  // The literal is split after "\xA0" because a hex escape would otherwise take the following 0
  // digits into the same escape.
  EXPECT_EQ(RatioText(20000), "20\xA0" "000");
  EXPECT_EQ(RatioText(650000), "650\xA0" "000");
  TStrParam p;
  p.SetTPPrimaire(20000);
  // TextsOfMetrology gives the VT primary in the same grouped form as RatioText.
  EXPECT_EQ(TextsOfMetrology(p).vtPrimary, "20\xA0" "000");
}

// Model 1014 reads "MX14" with output count "4", the same count BodyLayoutOf gives for 1014;
// supply 1000 and output type 1099 have no text, while 4041 and 1102 do.
TEST(DisplayRules, DescriptionAndCommunicationTexts) {
  TStrDescription d;
  d.SetModel(1014);
  d.SetCarteAlim(1000);
  d.SetOutputType(1099);
  DescriptionTexts t = TextsOfDescription(d);
  EXPECT_EQ(t.model, "MX14");
  EXPECT_EQ(t.supply, "") << "only the two supply cards have a text";
  EXPECT_EQ(t.outputType, "") << "no output range";
  EXPECT_EQ(t.outputCount, "4");
  d.SetCarteAlim(4041);
  d.SetOutputType(1102);
  t = TextsOfDescription(d);
  EXPECT_EQ(t.supply, "19-58 V DC");
  EXPECT_EQ(t.outputType, "+/- 20mA");

  // Only stop bits, speed and parity are set: stop bit value 1 reads "2", speed 4004 reads
  // "19200", and the address and turnaround texts come from a fresh record, as the Ethernet port
  // and mask do below.
  TStrCommRS485 r;
  r.SetNumbStopBit(1);
  r.SetVitesse(4004);
  r.SetParite(4060);
  const Rs485Texts rt = TextsOfRs485(r);
  EXPECT_EQ(rt.stopBits, "2");
  EXPECT_EQ(rt.speed, "19200");
  EXPECT_EQ(rt.parity, "Sans");
  EXPECT_EQ(rt.address, "1");
  EXPECT_EQ(rt.turnaround, "100");
  TStrCommEthernet e;
  EXPECT_EQ(TextsOfEthernet(e).port, "502");
  EXPECT_EQ(TextsOfEthernet(e).mask, "255.255.0.0");
}

// A channel measuring I1 on diagram 3024 (VT 400/100, CT primary 5, 50 Hz), 4-12-20 mA.
TStrParam Metrology() {
  TStrParam p;
  p.SetSchBranchement(3024);
  p.SetTypeCablage(2002);
  p.SetTPPrimaire(400);
  p.SetTPSecondaire(100);
  p.SetTCPrimaire(5);
  p.SetFrqReseau(100);
  return p;
}

// A linear channel mapping 0, 2.5 and 5 of the measure onto 4, 12 and 20 mA; the tests start from
// it and change single fields.
TStrVoieX Current() {
  TStrVoieX v;
  v.SetGrandeur(3106);
  v.SetTpsReponse(3403);
  v.SetEtendueMesureMin(0);
  v.SetEtendueMesureCass(2.5f);
  v.SetEtendueMesureMax(5);
  v.SetEtendueSortieMin(4);
  v.SetEtendueSortieCass(12);
  v.SetEtendueSortieMax(20);
  return v;
}

TEST(DisplayRules, ADoubleSlopeShowsTheKneeAndTheClassOfEachSlope) {
  ScopedFormatSettings english(FormatSettings::English());
  TStrVoieX v = Current();
  // With transfer 3302 the knee at 2.5 and 12 mA appears in slot 1 of both ranges, and each slope
  // gets its own class text.
  v.SetFctTransfert(3302);
  const ChannelView view = ViewOfChannel(v, Metrology(), 1102);
  EXPECT_TRUE(view.doubleSlope);
  EXPECT_EQ(view.transfer, "Double pente");
  EXPECT_EQ(view.measure[1], "2.5000");
  EXPECT_EQ(view.output[1], "12.000");
  EXPECT_EQ(view.classText, "2.50") << "first slope";
  EXPECT_EQ(view.upperClassText, "1.00") << "second slope";
  EXPECT_FALSE(view.classOut);
  EXPECT_EQ(view.measureCaption, "Etendue de mesure (A)");
  EXPECT_EQ(view.outputCaption, "Etendue de sortie (mA)");
  EXPECT_EQ(view.quantity, "I1");
  EXPECT_EQ(view.responseTime, "50ms");
  EXPECT_EQ(view.overrunMin, "20");
}

TEST(DisplayRules, ALinearChannelShowsOneClass) {
  ScopedFormatSettings english(FormatSettings::English());
  TStrVoieX v = Current();
  // With no transfer code set, the view is single-slope and has no upper class text.
  ChannelView view = ViewOfChannel(v, Metrology(), 1102);
  EXPECT_FALSE(view.doubleSlope);
  EXPECT_EQ(view.classText, "0.50");
  EXPECT_EQ(view.upperClassText, "");
  // The class holds for 0.8 of the output's full scale: 10 of 20 mA widens it, 10 of 10 V does not.
  v.SetEtendueSortieMin(0);
  v.SetEtendueSortieMax(10);
  EXPECT_EQ(ViewOfChannel(v, Metrology(), 1102).classText, "0.80");
  EXPECT_EQ(ViewOfChannel(v, Metrology(), 1104).classText, "0.50");
  // Out of class: 100, on red.
  v.SetEtendueMesureMax(20);
  view = ViewOfChannel(v, Metrology(), 1102);
  EXPECT_EQ(view.classText, "100.00");
  EXPECT_TRUE(view.classOut);
  // No quantity: class 0 on the normal background.
  v.SetGrandeur(1000);
  view = ViewOfChannel(v, Metrology(), 1102);
  EXPECT_EQ(view.classText, "0.00");
  EXPECT_FALSE(view.classOut);
  EXPECT_EQ(view.outputCaption, "Etendue de sortie (mA)");
  // Output type 1104 changes the caption's unit to V even when the channel has no quantity.
  EXPECT_EQ(ViewOfChannel(v, Metrology(), 1104).outputCaption, "Etendue de sortie (V)");
}

TEST(DisplayRules, APowerFactorShowsItsQuadrants) {
  ScopedFormatSettings english(FormatSettings::English());
  TStrVoieX v;
  v.SetGrandeur(3124);
  v.SetEtendueMesureMin(0.5f);
  v.SetEtendueMesureMinQuad(1);
  v.SetEtendueMesureMax(0.5f);
  v.SetEtendueMesureMaxQuad(0);
  // Quadrant word 1 shows "Cap." and 0 shows "Ind."; the out-of-table 7 on the knee gives an empty
  // word, not an error.
  v.SetEtendueMesureCassQuad(7);  // from a damaged file
  const ChannelView view = ViewOfChannel(v, Metrology(), 1102);
  EXPECT_EQ(view.measureWord[0], "Cap.");
  EXPECT_EQ(view.measureWord[2], "Ind.");
  EXPECT_EQ(view.measureWord[1], "");
  EXPECT_EQ(view.measure[0], "0.5000");
}

TEST(DisplayRules, AScalableQuantityShowsItsPrefix) {
  ScopedFormatSettings french(FormatSettings::French());
  TStrVoieX v;
  v.SetGrandeur(3112);  // Pt
  v.SetEtendueMesureMin(0);
  v.SetEtendueMesureMax(1.5f);
  v.SetEtendueMesureMaxQuad(1);
  // The maximum's quadrant 1 shows the prefix "k", while the out-of-table -10 on the minimum gives
  // an empty word; the output maximum shows 20,000 although this test never sets it.
  v.SetEtendueMesureMinQuad(-10);  // from a damaged file
  const ChannelView view = ViewOfChannel(v, Metrology(), 1102);
  EXPECT_EQ(view.measureWord[2], "k");
  EXPECT_EQ(view.measureWord[0], "");
  EXPECT_EQ(view.measure[2], "1,500");
  EXPECT_EQ(view.output[2], "20,000");
}

// Unknown codes for the quantity, response time, transfer and output type, together with NaN,
// infinite and most-negative values, must still give texts: an empty quantity, a single slope, and
// the overrun "-5" as stored.
TEST(DisplayRules, ValuesFromADamagedFileGiveTextsWithoutHarm) {
  ScopedFormatSettings english(FormatSettings::English());
  TStrVoieX v;
  v.SetGrandeur(5000);
  v.SetTpsReponse(77);
  v.SetFctTransfert(3399);
  v.SetEtendueMesureMin(std::numeric_limits<float>::quiet_NaN());
  v.SetEtendueMesureMax(std::numeric_limits<float>::infinity());
  v.SetEtendueSortieMax(-std::numeric_limits<float>::max());
  v.SetDepassementMin(-5);
  const ChannelView view = ViewOfChannel(v, Metrology(), 4242);
  EXPECT_EQ(view.quantity, "");
  EXPECT_FALSE(view.doubleSlope);
  EXPECT_EQ(view.overrunMin, "-5");
  EXPECT_FALSE(view.measure[0].empty());
  TStrVoieX pf;
  pf.SetGrandeur(3124);
  pf.SetEtendueMesureMin(std::numeric_limits<float>::quiet_NaN());
  // A power factor with a NaN minimum and a maximum of 1e30 still yields a class text.
  pf.SetEtendueMesureMax(1e30f);
  EXPECT_FALSE(ViewOfChannel(pf, Metrology(), 1102).classText.empty());
}

}  // namespace
}  // namespace ovr
