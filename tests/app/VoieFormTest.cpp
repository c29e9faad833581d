// The analog output editor: filling from a channel, the user's changes, range checks, classes and write-back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <limits>

#include "app/TVoieForm.h"
#include "controls/TCSpinEditFloat.h"
#include "model/TStrVoieX.h"
#include "platform/FormatSettings.h"
#include "tests/app/PaintedColour.h"

namespace ovr {
namespace {

// A channel on diagram 3024 (balanced 4-wire, VT and current), VT 400/100, CT primary 5, 50 Hz, 4-20 mA output:
// V1 from 0 to 230 V, linear.
struct Channel {
  // The defaults make the channel described above; each test changes only the fields it needs
  // through With.
  QuantityId quantity = 3100;
  TransferFunctionId transfer = kTransferLinear;
  ResponseTimeId responseTime = 3403;
  float min = 0, knee = 0, max = 230;
  // The word fields go to the Quad setters and select each bound's unit or quadrant: the tests
  // read 0 and 1 as "Ind." and "Cap." for a power factor, and 1 and 2 as "k" and "M" for a
  // voltage.
  int32_t minWord = 0, kneeWord = 0, maxWord = 0;
  float outMin = 4, outKnee = 12, outMax = 20;
  // Overruns here sit at 20, the top of the 0..20 range the write-back test shows.
  int32_t overrunMin = 20, overrunMax = 20;

  // Copies every field into the record through its setters; Open calls it on a fresh record before
  // the form loads it.
  void Into(TStrVoieX& v) const {
    v.SetGrandeur(quantity);
    v.SetFctTransfert(transfer);
    v.SetTpsReponse(responseTime);
    v.SetEtendueMesureMin(min);
    v.SetEtendueMesureCass(knee);
    v.SetEtendueMesureMax(max);
    v.SetEtendueMesureMinQuad(minWord);
    v.SetEtendueMesureCassQuad(kneeWord);
    v.SetEtendueMesureMaxQuad(maxWord);
    v.SetEtendueSortieMin(outMin);
    v.SetEtendueSortieCass(outKnee);
    v.SetEtendueSortieMax(outMax);
    v.SetDepassementMin(overrunMin);
    v.SetDepassementMax(overrunMax);
  }
};

// Starts from the default channel, applies the change and returns the copy, so each case states
// only how it differs from the defaults.
template <class F>
Channel With(F change) {
  Channel c;
  change(c);
  return c;
}

// Every field of a channel record, to compare two records.
auto Fields(const TStrVoieX& v) {
  // std::tuple compares field by field, so a single EXPECT_EQ on two snapshots checks that no
  // field of the record changed.
  return std::make_tuple(v.Grandeur(), v.TpsReponse(), v.FctTransfert(), v.EtendueMesureMin(),
                         v.EtendueMesureMinQuad(), v.EtendueMesureCass(), v.EtendueMesureCassQuad(),
                         v.EtendueMesureMax(), v.EtendueMesureMaxQuad(), v.EtendueSortieMin(), v.EtendueSortieCass(),
                         v.EtendueSortieMax(), v.DepassementMin(), v.DepassementMax());
}

// One record and one form are shared by all the steps of a test; each Open refills both, so a test
// can reopen the editor on another channel.
class VoieForm : public ::testing::Test {
 protected:
  void Open(const Channel& c, OutputRangeId output = kOutputRange20mA, DiagramId diagram = 3024,
            const AnsiString& firmware = "1.12") {
    // The record is rebuilt from scratch so values from an earlier Open cannot carry over into
    // fields that Into does not reach.
    record_ = TStrVoieX();
    c.Into(record_);
    // EnableEditors brings back editors a previous load may have disabled (it leaves the quantity
    // list and the class list alone), and load then decides for this channel.
    form_.EnableEditors();
    // 2 is the channel number the caption shows ("Voie 2"), and 400, 100 and 5 are the VT primary,
    // VT secondary and CT primary of the channel described above.
    form_.load(&record_, diagram, kFrequency50Hz, output, 2, firmware, 400, 100, 5);
  }
  // The user picks an item of a list.
  static void Pick(QComboBox* box, int index) {
    // A missing item gives -1 from findData; the check stops here rather than letting
    // setCurrentIndex clear the selection.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, box->count());
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted here to run the handlers a real pick would run.
    emit box->activated(index);
  }
  // Items are found by their data, so the pick does not depend on their position in the list.
  void PickQuantity(QuantityId id) { Pick(form_.CBGrandeur, form_.CBGrandeur->findData(id)); }
  // The user types a text into a spin edit (every change of the text runs its change handler).
  static void Type(TCSpinEditFloat* spin, const char* text) { spin->setText(QString::fromLatin1(text)); }
  QStringList Classes() const {
    QStringList texts;
    for (int i = 0; i < form_.CBClasse->count(); ++i) texts << form_.CBClasse->itemText(i);
    return texts;
  }
  QString Alerts() const { return form_.MAlerteCas->toPlainText(); }
  // isHidden is used rather than isVisible so the answer is right while the form itself has not
  // been shown.
  bool AlertShown() const { return !form_.pAlerteCassure->isHidden(); }
  // Valider as the user presses it; true when the dialog closed with OK.
  bool PressValider() {
    // The result is cleared first, so a click that does not accept the dialog reads as false
    // instead of an Accepted left from an earlier press.
    form_.setResult(0);
    form_.BitBtnValider->click();
    return form_.result() == QDialog::Accepted;
  }

  TStrVoieX record_;
  TVoieForm form_;
};

// The class texts offered for the default channel: 0 to 230 V on a 4 to 20 mA output.
const QStringList kBandA{"0.50", "0.30", "0.20", "0.15", "0.10"};

// The output kind sets the output unit and the spin bounds, ±20 for 20 mA and ±10 for 10 V, while
// the measure unit comes from the quantity.
TEST_F(VoieForm, ACaptionAndOutputUnitFromTheArguments) {
  Open(Channel{});
  EXPECT_EQ(form_.windowTitle(), "Voie 2");
  EXPECT_EQ(form_.GBEtendueSortie->title(), "Etendue de sortie (mA)");
  EXPECT_EQ(form_.GBEtendueMesure->title(), "Etendue de mesure (V)");
  EXPECT_EQ(form_.CSEFMaxOut->MinValue(), -20);
  EXPECT_EQ(form_.CSEFMaxOut->MaxValue(), 20);
  Open(Channel{}, kOutputRange10V);
  EXPECT_EQ(form_.GBEtendueSortie->title(), "Etendue de sortie (V)");
  EXPECT_EQ(form_.CSEFMinOut->MinValue(), -10);
  EXPECT_EQ(form_.CSEFMinOut->MaxValue(), 10);
}

// With no quantity only the quantity list is enabled, no classes are offered and Valider stays
// usable; the record's response time of 1000 is written back as unknown.
TEST_F(VoieForm, AChannelWithoutQuantityOpensWithOnlyTheQuantityListEnabled) {
  Open(With([](Channel& c) { c.quantity = kIdUnknown; c.responseTime = 1000; }));
  EXPECT_EQ(form_.CBGrandeur->currentIndex(), 0);
  EXPECT_TRUE(form_.CBGrandeur->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{
           form_.CBFctTransfert, form_.CSEFEtendueMesureMin, form_.CSEFEtendueMesureMax, form_.CBEtendueMesureMinQuad,
           form_.CSEFMinOut, form_.CSEFMaxOut, form_.cseDepassementMin, form_.cseDepassementMax, form_.CBClasse,
           form_.STClassePentemincas})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(AlertShown());
  EXPECT_TRUE(form_.BitBtnValider->isEnabled());
  EXPECT_EQ(form_.CBClasse->count(), 0);
  EXPECT_EQ(form_.STTpsReponse->text(), "Inconnu");
  EXPECT_TRUE(form_.CBEtendueMesureMinQuad->isHidden());
  ASSERT_TRUE(PressValider());
  form_.store(true);
  EXPECT_EQ(record_.Grandeur(), kIdUnknown);
  EXPECT_EQ(record_.TpsReponse(), kIdUnknown);
}

// On diagram 3008 the quantity list holds 11 items with firmware 1.11 and 13 with 1.12.
TEST_F(VoieForm, TheQuantityListFollowsTheDiagramAndTheFirmware) {
  Open(Channel{}, kOutputRange20mA, 3008, "1.11");
  EXPECT_EQ(form_.CBGrandeur->count(), 11);
  Open(Channel{}, kOutputRange20mA, 3008, "1.12");
  EXPECT_EQ(form_.CBGrandeur->count(), 13);
  EXPECT_EQ(form_.CBGrandeur->currentData().toInt(), 3100);
  // A quantity the diagram does not offer opens on "Inconnu".
  Open(With([](Channel& c) { c.quantity = 3112; }), kOutputRange20mA, 3008);
  EXPECT_EQ(form_.CBGrandeur->currentIndex(), 0);
}

// The 20 mA output needs a 2.0 margin at each end: with min 4, a max of 5 gives 6 <= 3 and fails,
// while 8 gives 6 <= 6 and passes; the 1 mA case needs 0.1, so 0 and 0.15 give 0.1 <= 0.05 and
// fail.
TEST_F(VoieForm, TheOutputRangeKeepsTheMarginOfTheOutputKind) {
  Open(Channel{});
  EXPECT_TRUE(form_.BitBtnValider->isEnabled());
  EXPECT_FALSE(AlertShown());
  Type(form_.CSEFMaxOut, "5");
  EXPECT_FALSE(form_.BitBtnValider->isEnabled());
  EXPECT_TRUE(AlertShown());
  EXPECT_EQ(Alerts(), QString::fromUtf8("            pour l'étendue de sortie, il faut min+2.0<=max-2.0"));
  Type(form_.CSEFMaxOut, "8");
  EXPECT_TRUE(form_.BitBtnValider->isEnabled());
  EXPECT_FALSE(AlertShown());

  // French settings change only the decimal separator in the alert text.
  ScopedFormatSettings french(FormatSettings::French());
  Open(With([](Channel& c) { c.outMax = 5; }));
  EXPECT_EQ(Alerts(), QString::fromUtf8("            pour l'étendue de sortie, il faut min+2,0<=max-2,0"));
  Open(With([](Channel& c) { c.outMin = 0; c.outMax = 0.15f; }), kOutputRange1mA);
  EXPECT_EQ(Alerts(), QString::fromUtf8("            pour l'étendue de sortie, il faut min+0,1<=max-0,1"));
}

TEST_F(VoieForm, PowerFactorRangesOnTheQuadrantScale) {
  struct Case {
    const char* name;
    Channel channel;
    bool valid;
    double min, knee, max;
  };
  // pf makes a linear channel of quantity 3121 from its bounds and their quadrant words; pf2 turns
  // it into a double slope and adds the knee.
  const auto pf = [](float min, int32_t minQuad, float max, int32_t maxQuad) {
    return With([=](Channel& c) {
      c.quantity = 3121;
      c.min = min;
      c.minWord = minQuad;
      c.max = max;
      c.maxWord = maxQuad;
    });
  };
  const auto pf2 = [&](float min, int32_t minQuad, float knee, int32_t kneeQuad, float max, int32_t maxQuad) {
    Channel c = pf(min, minQuad, max, maxQuad);
    c.transfer = kTransferDoubleSlope;
    c.knee = knee;
    c.kneeWord = kneeQuad;
    return c;
  };
  // Each case gives the expected positions on the quadrant scale: 0.5 Cap. is 0.5 and 0.5 Ind. is
  // 1.5, and the double-slope cases run on to 3.5, 4.5 and 5.5, where a knee at 5.5 past a maximum
  // at 4.5 is rejected.
  const Case cases[] = {
      {"0.5 Cap. to 0.5 Ind.", pf(0.5f, 1, 0.5f, 0), true, 0.5, 0, 1.5},
      {"0.5 Ind. at both ends", pf(0.5f, 0, 0.5f, 0), false, 1.5, 0, 1.5},
      {"double slope across the scale's end", pf2(-0.5f, 0, 0.5f, 1, 0.5f, 0), true, 3.5, 4.5, 5.5},
      {"double slope with the knee past the maximum", pf2(-0.5f, 0, 0.5f, 0, 0.5f, 1), false, 3.5, 5.5, 4.5},
  };
  // Each case reopens the form; the knee is checked only for a double slope, and the measure-range
  // alert must appear exactly when the case is invalid.
  for (const Case& c : cases) {
    Open(c.channel);
    EXPECT_EQ(form_.BitBtnValider->isEnabled(), c.valid) << c.name;
    EXPECT_DOUBLE_EQ(form_.RangeMin(), c.min) << c.name;
    if (c.channel.transfer == kTransferDoubleSlope) {
      EXPECT_DOUBLE_EQ(form_.RangeKnee(), c.knee) << c.name;
    }
    EXPECT_DOUBLE_EQ(form_.RangeMax(), c.max) << c.name;
    EXPECT_EQ(Alerts().contains(QString::fromUtf8("pour l'étendue de mesure")), !c.valid) << c.name;
  }
  // Without a double slope the knee's "<=cas" is not part of the rule.
  Open(pf(0.5f, 0, 0.5f, 0));
  EXPECT_EQ(Alerts(), QString::fromUtf8("            pour l'étendue de mesure, il faut min<=max"));
  // The power factor's entry: four decimals, no rounding grid, -1..1.
  EXPECT_EQ(form_.CSEFEtendueMesureMax->Precision(), 4);
  EXPECT_DOUBLE_EQ(form_.CSEFEtendueMesureMax->Increment(), 0.0001);
  EXPECT_EQ(form_.CSEFEtendueMesureMax->RoundValue(), 0);
  EXPECT_EQ(form_.CSEFEtendueMesureMax->MinValue(), -1);
  EXPECT_EQ(form_.CBEtendueMesureMaxQuad->currentText(), "Ind.");
  EXPECT_EQ(form_.GBEtendueMesure->title(), "Etendue de mesure ()");
}

TEST_F(VoieForm, AKiloPrefixMultipliesTheValueAndStepsInThousandths) {
  // A stored 0.2 with word 1 shows as 0.200 with the "k" prefix, and the checks see 200 V.
  Open(With([](Channel& c) { c.max = 0.2f; c.maxWord = 1; }));
  EXPECT_DOUBLE_EQ(form_.RangeMax(), 200);
  EXPECT_EQ(form_.CSEFEtendueMesureMax->text(), "0.200");
  EXPECT_DOUBLE_EQ(form_.CSEFEtendueMesureMax->Increment(), 0.001);
  EXPECT_EQ(form_.CSEFEtendueMesureMax->Precision(), 3);
  // Typed 1.5 kV is 1500 V for the checks and the classes: out of class on a 400 V network.
  Type(form_.CSEFEtendueMesureMax, "1.5");
  EXPECT_DOUBLE_EQ(form_.RangeMax(), 1500);
  EXPECT_FALSE(form_.MainInClass());
  // Back to volts: two decimals, step 0.01.
  Pick(form_.CBEtendueMesureMaxQuad, 0);
  EXPECT_EQ(form_.CSEFEtendueMesureMax->Precision(), 2);
  EXPECT_DOUBLE_EQ(form_.CSEFEtendueMesureMax->Increment(), 0.01);
  EXPECT_DOUBLE_EQ(form_.RangeMax(), 1.5);
}

TEST_F(VoieForm, QuadrantsAreKeptBetweenPowerFactorsAndResetFromAVoltage) {
  // A switch between the two quantities 3121 and 3122 keeps the chosen "Cap." and "Ind."; the "k"
  // of a voltage survives a switch to a current, and a switch to 3121 resets all three lists to
  // two items on "Ind.".
  Open(With([](Channel& c) { c.quantity = 3121; c.min = 0.5f; c.minWord = 1; c.max = 0.5f; }));
  EXPECT_EQ(form_.CBEtendueMesureMinQuad->currentText(), "Cap.");
  PickQuantity(3122);
  EXPECT_EQ(form_.CBEtendueMesureMinQuad->currentText(), "Cap.");
  EXPECT_EQ(form_.CBEtendueMesureMaxQuad->currentText(), "Ind.");

  Open(With([](Channel& c) { c.maxWord = 1; c.max = 0.23f; }));
  EXPECT_EQ(form_.CBEtendueMesureMaxQuad->currentText(), "k");
  PickQuantity(3106);  // a current also takes prefixes: the choice stays
  EXPECT_EQ(form_.CBEtendueMesureMaxQuad->currentText(), "k");
  PickQuantity(3121);
  for (QComboBox* units :
       {form_.CBEtendueMesureMinQuad, form_.CBEtendueMesureCassQuad, form_.CBEtendueMesureMaxQuad}) {
    EXPECT_EQ(units->count(), 2);
    EXPECT_EQ(units->currentText(), "Ind.");
  }
  // Opening another channel selects what that record holds, whatever the lists held before.
  Open(With([](Channel& c) { c.maxWord = 2; c.max = 0.0002f; }));
  EXPECT_EQ(form_.CBEtendueMesureMaxQuad->count(), 4);
  EXPECT_EQ(form_.CBEtendueMesureMaxQuad->currentText(), "M");
  // The frequency has no unit to choose.
  PickQuantity(3125);
  EXPECT_EQ(form_.CBEtendueMesureMaxQuad->count(), 1);
  EXPECT_TRUE(form_.CBEtendueMesureMaxQuad->isHidden());
}

TEST_F(VoieForm, ClassesFollowTheRangeAndPickTheResponseTime) {
  // The default channel offers kBandA with the first class, 50 ms; lowering the output max to 12
  // changes the offered values but keeps index 0, and picking index 3 gives 500 ms, written as
  // 3411.
  Open(Channel{});
  EXPECT_EQ(Classes(), kBandA);
  EXPECT_EQ(form_.CBClasse->currentIndex(), 0);  // 50 ms
  EXPECT_EQ(form_.STTpsReponse->text(), "50ms");
  EXPECT_EQ(form_.PLFctNominal->text(), "Vn = TP Primaire (Ph-Ph) / 1.732");
  Type(form_.CSEFMaxOut, "12");
  EXPECT_EQ(Classes(), (QStringList{"1.00", "0.60", "0.40", "0.30", "0.20"}));
  EXPECT_EQ(form_.CBClasse->currentIndex(), 0);
  Pick(form_.CBClasse, 3);
  EXPECT_EQ(form_.STTpsReponse->text(), "500ms");
  ASSERT_TRUE(PressValider());
  form_.store(true);
  EXPECT_EQ(record_.TpsReponse(), 3411);

  // From no quantity to a quantity the list starts at index 2.
  Open(With([](Channel& c) { c.quantity = kIdUnknown; }));
  PickQuantity(3100);
  EXPECT_EQ(Classes(), kBandA);
  EXPECT_EQ(form_.CBClasse->currentIndex(), 2);
  EXPECT_EQ(form_.STTpsReponse->text(), "200ms");
}

TEST_F(VoieForm, AnOutOfClassRangeIsShownInRedButCanBeConfirmed) {
  // A current range of 0 to 12.5 is out of class: every class reads 100.00 and the list is
  // coloured, yet Valider stays enabled so the user can confirm it.
  Open(With([](Channel& c) { c.quantity = 3106; c.max = 12.5f; }));
  EXPECT_EQ(Classes(), (QStringList{"100.00", "100.00", "100.00", "100.00", "100.00"}));
  EXPECT_FALSE(form_.MainInClass());
  EXPECT_TRUE(TVoieForm::IsAlertColoured(form_.CBClasse));
  EXPECT_FALSE(TVoieForm::IsAlertColoured(form_.STClassePentemincas));
  EXPECT_TRUE(AlertShown());
  EXPECT_EQ(Alerts(), QString::fromUtf8("            L'étendue de mesure est hors classe."));
  EXPECT_TRUE(form_.BitBtnValider->isEnabled());
  // The form is shown because the painted share of red can only be measured on a painted widget;
  // typing 5 brings the range back into class and the red goes.
  form_.show();
  EXPECT_GT(test::PaintedRedShare(*form_.CBClasse), 0.5) << "painted red";
  Type(form_.CSEFEtendueMesureMax, "5");
  EXPECT_FALSE(TVoieForm::IsAlertColoured(form_.CBClasse));
  EXPECT_FALSE(AlertShown());
  EXPECT_EQ(test::PaintedRedShare(*form_.CBClasse), 0.0);
  form_.hide();
}

TEST_F(VoieForm, ADoubleSlopeShowsTheKneeAndTheFirstSlopeClass) {
  // A double slope shows the knee editors and the first-slope class, and moves the class list to x
  // 132 to make room; going back to linear at 650 hides them and puts the list back at 8.
  Open(With([](Channel& c) {
    c.quantity = 3106;
    c.transfer = kTransferDoubleSlope;
    c.min = 0;
    c.knee = 2.5f;
    c.max = 5;
  }));
  for (QWidget* w : std::initializer_list<QWidget*>{form_.CSEFEtendueMesureCass, form_.CSEFCassOut,
                                                    form_.LEtendueMesureCass, form_.LCassOut,
                                                    form_.CBEtendueMesureCassQuad, form_.STClassePentemincas,
                                                    form_.LPente2})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(form_.LPente1->text(), "min - cas");
  EXPECT_EQ(form_.CBClasse->x(), 132);
  EXPECT_EQ(Classes(), (QStringList{"1.00", "0.60", "0.40", "0.30", "0.20"}));
  // The first slope has its own class: 2.50 at class index 0 and 0.50 at index 4.
  EXPECT_EQ(form_.STClassePentemincas->text(), "2.50");
  Pick(form_.CBClasse, 4);
  EXPECT_EQ(form_.STClassePentemincas->text(), "0.50");
  form_.show();
  EXPECT_EQ(test::PaintedRedShare(*form_.STClassePentemincas), 0.0);
  // A knee below 0.1 x CT puts the first slope out of class.
  Type(form_.CSEFEtendueMesureCass, "0.2");
  EXPECT_FALSE(form_.FirstSlopeInClass());
  EXPECT_TRUE(TVoieForm::IsAlertColoured(form_.STClassePentemincas));
  EXPECT_GT(test::PaintedRedShare(*form_.STClassePentemincas), 0.5) << "painted red";
  form_.hide();
  EXPECT_TRUE(Alerts().contains("hors classe"));
  // The knee must lie inside the range, and the knee output inside the output range with its margins.
  Type(form_.CSEFEtendueMesureCass, "6");
  Type(form_.CSEFCassOut, "19");
  EXPECT_EQ(Alerts(), QString::fromUtf8("            pour l'étendue de mesure, il faut min<=cas<=max\n"
                                        "            pour l'étendue de sortie, il faut min+2.0<=cas<=max-2.0"));
  EXPECT_FALSE(form_.BitBtnValider->isEnabled());

  Pick(form_.CBFctTransfert, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{form_.CSEFEtendueMesureCass, form_.CSEFCassOut,
                                                    form_.CBEtendueMesureCassQuad, form_.STClassePentemincas,
                                                    form_.LPente2})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(form_.LPente1->text(), "min - max");
  EXPECT_EQ(form_.CBClasse->x(), 8);
  EXPECT_TRUE(form_.BitBtnValider->isEnabled());
}

TEST_F(VoieForm, ConfirmingWritesEveryField) {
  // Every editor is changed before confirming; class index 1 gives response time 3405, and the
  // overruns 7.6 and 25 come back as 7 and 20, cut to a whole number and held to 20.
  Open(Channel{});
  PickQuantity(3112);
  Pick(form_.CBFctTransfert, 2);
  Type(form_.CSEFEtendueMesureMin, "-1.5");
  Type(form_.CSEFEtendueMesureCass, "0");
  Type(form_.CSEFEtendueMesureMax, "3");
  Pick(form_.CBEtendueMesureMinQuad, 1);
  Pick(form_.CBEtendueMesureCassQuad, 1);
  Pick(form_.CBEtendueMesureMaxQuad, 1);
  Type(form_.CSEFMinOut, "-20");
  Type(form_.CSEFCassOut, "0");
  Type(form_.CSEFMaxOut, "20");
  Type(form_.cseDepassementMin, "7.6");
  Type(form_.cseDepassementMax, "25");
  Pick(form_.CBClasse, 1);
  ASSERT_TRUE(PressValider());
  form_.store(true);
  EXPECT_EQ(record_.Grandeur(), 3112);
  EXPECT_EQ(record_.TpsReponse(), 3405);
  EXPECT_EQ(record_.FctTransfert(), kTransferDoubleSlope);
  EXPECT_FLOAT_EQ(record_.EtendueMesureMin(), -1.5f);
  EXPECT_FLOAT_EQ(record_.EtendueMesureCass(), 0);
  EXPECT_FLOAT_EQ(record_.EtendueMesureMax(), 3);
  EXPECT_EQ(record_.EtendueMesureMinQuad(), 1);
  EXPECT_EQ(record_.EtendueMesureCassQuad(), 1);
  EXPECT_EQ(record_.EtendueMesureMaxQuad(), 1);
  EXPECT_FLOAT_EQ(record_.EtendueSortieMin(), -20);
  EXPECT_FLOAT_EQ(record_.EtendueSortieCass(), 0);
  EXPECT_FLOAT_EQ(record_.EtendueSortieMax(), 20);
  // Overruns are whole numbers within 0..20.
  EXPECT_EQ(record_.DepassementMin(), 7);
  EXPECT_EQ(record_.DepassementMax(), 20);
}

// Every change happens before Annuler, and store(false) must leave every field as it was.
TEST_F(VoieForm, CancelWritesNothing) {
  Open(Channel{});
  const auto before = Fields(record_);
  PickQuantity(3106);
  Type(form_.CSEFEtendueMesureMax, "5");
  // The class (and so the response time) chosen with a key, as the user does, so that the list's own handler runs.
  QTest::keyClick(form_.CBClasse, Qt::Key_Down);
  ASSERT_EQ(form_.CBClasse->currentIndex(), 1);
  EXPECT_EQ(form_.STTpsReponse->text(), "100ms");
  form_.BitBtnAnnuler->click();
  ASSERT_EQ(form_.result(), QDialog::Rejected);
  form_.store(false);
  EXPECT_EQ(Fields(record_), before);
}

TEST_F(VoieForm, ValiderChecksTheValuesThatWillBeWritten) {
  // After the max is held to 20.000, 19 + 2 <= 20 - 2 fails, so the press is refused, Valider
  // turns off, the alert shows and the record is untouched.
  Open(With([](Channel& c) { c.outMin = 12; }));
  // 12 + 2 <= 30 - 2 passes while typed, but 30 is above the 20 mA full scale.
  Type(form_.CSEFMinOut, "19");
  Type(form_.CSEFMaxOut, "30");
  EXPECT_TRUE(form_.BitBtnValider->isEnabled());
  const auto before = Fields(record_);
  EXPECT_FALSE(PressValider());
  EXPECT_EQ(form_.CSEFMaxOut->text(), "20.000");
  EXPECT_FALSE(form_.BitBtnValider->isEnabled());
  EXPECT_TRUE(AlertShown());
  EXPECT_EQ(Fields(record_), before);
  // A text inside the bounds stays as typed.
  Type(form_.CSEFMinOut, "4.1234");
  EXPECT_TRUE(PressValider());
  EXPECT_EQ(form_.CSEFMinOut->text(), "4.1234");
}

TEST_F(VoieForm, EnableEditorsLeavesTheQuantityAndClassesAlone) {
  // The quantity list is disabled by hand to show that EnableEditors does not turn it back on, and
  // the class list, disabled by load for an unknown quantity, stays disabled too.
  Open(With([](Channel& c) { c.quantity = kIdUnknown; }));
  form_.CBGrandeur->setEnabled(false);
  form_.EnableEditors();
  for (QWidget* w : std::initializer_list<QWidget*>{
           form_.CBFctTransfert, form_.CSEFEtendueMesureMin, form_.CSEFEtendueMesureCass, form_.CSEFEtendueMesureMax,
           form_.CBEtendueMesureMinQuad, form_.CBEtendueMesureCassQuad, form_.CBEtendueMesureMaxQuad,
           form_.CSEFMinOut, form_.CSEFCassOut, form_.CSEFMaxOut, form_.cseDepassementMin, form_.cseDepassementMax})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(form_.CBGrandeur->isEnabled());
  EXPECT_FALSE(form_.CBClasse->isEnabled());
}

// A damaged file can hold values that are not numbers and companion words outside the lists.
TEST_F(VoieForm, ValuesThatAreNotNumbersOpenWithoutHarm) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each quantity, including unknown, is opened on NaN and infinite bounds with quadrant words -7
  // and 99 that no list holds; the spins must show finite values and the record must come back
  // finite and non-negative.
  for (QuantityId q : {QuantityId{3100}, QuantityId{3121}, QuantityId{3125}, kIdUnknown}) {
    Open(With([&](Channel& c) {
      c.quantity = q;
      c.transfer = kTransferDoubleSlope;
      c.min = nan;
      c.knee = inf;
      c.max = -inf;
      c.outMin = nan;
      c.outKnee = inf;
      c.outMax = -inf;
      c.minWord = -7;
      c.maxWord = 99;
    }));
    for (TCSpinEditFloat* spin : {form_.CSEFEtendueMesureMin, form_.CSEFEtendueMesureCass, form_.CSEFEtendueMesureMax,
                                  form_.CSEFMinOut, form_.CSEFCassOut, form_.CSEFMaxOut})
      EXPECT_TRUE(std::isfinite(spin->Value())) << q << " " << spin->objectName().toStdString();
    // The press's result is ignored and store(true) writes either way, so the write-back of such a
    // record is checked as well.
    PressValider();
    form_.store(true);
    EXPECT_TRUE(std::isfinite(record_.EtendueSortieMin())) << q;
    EXPECT_GE(record_.EtendueMesureMinQuad(), 0) << q;
  }
}

// The class list is chosen, never typed: whatever the user types, a class of the list stays selected and the
// response time written comes from it.
TEST_F(VoieForm, TheClassListTakesNoTypedText) {
  // The form is shown and focused so the key events reach the list; on a list that is not
  // editable, typed keys can only move the selection, and a class stays selected whatever is
  // typed.
  Open(Channel{});
  EXPECT_FALSE(form_.CBClasse->isEditable());
  form_.show();
  form_.CBClasse->setFocus();
  QTest::keyClicks(form_.CBClasse, "7.5x");
  QTest::keyClick(form_.CBClasse, Qt::Key_Backspace);
  EXPECT_GE(form_.CBClasse->currentIndex(), 0);
  EXPECT_TRUE(Classes().contains(form_.CBClasse->currentText())) << form_.CBClasse->currentText().toStdString();
  ASSERT_TRUE(PressValider());
  form_.store(true);
  EXPECT_NE(record_.TpsReponse(), kIdUnknown);
}

}  // namespace
}  // namespace ovr
