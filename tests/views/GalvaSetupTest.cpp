// The gauge set-up dialog: default scales, the Valider rule, the rows' controls, validation into the gauges and
// gauge set files.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <memory>

#include "comm/ConfigRegisterMaps.h"
#include "controls/TCSpinEditFloat.h"
#include "model/Quantities.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/qt/ColorDialogService.h"
#include "platform/qt/FileDialogService.h"
#include "tests/common/TestEnv.h"
#include "tests/views/FileText.h"
#include "views/TFrmGalvaSetup.h"
#include "views/TFrmGalvaSetupRules.h"
#include "views/TGalva.h"

namespace ovr {
namespace {

// Quantity ids used throughout. Each row's quantity list has entries whose data is these ids.
constexpr QuantityId kV1 = 3100, kI1 = 3106, kP1 = 3109, kFP1 = 3121, kF = 3125, kPhiDeg = 3144;

// The default ends come from the primaries given. V1 takes the VT primary 20000. I1 takes the CT
// primary 500. P1 takes ±20000 × 500 = ±1e7. Case 3120 takes ±4e9 × 4e9 = ±1.6e19, exact in
// double. The frequency code moves kF: code 0 gives 45..55, code 1 gives 55..65, code 2 gives
// 350..450, and code 7 gives 0..1000. Some quantities take their min and max as given. kPhiDeg
// runs down from 180 to -180, and id 1000 gives 0..0.
TEST(GalvaSetupRules, DefaultScaleOfANewlyChosenQuantity) {
  struct Case {
    QuantityId id;
    uint32_t vt, ct;
    int32_t freq;
    double start, end;
  } cases[] = {
      {kV1, 20000, 5, 0, 0, 20000},
      {3105, 400, 5, 0, 0, 400},
      {kI1, 20000, 500, 0, 0, 500},
      {kP1, 20000, 500, 0, -1e7, 1e7},
      {3120, 4000000000u, 4000000000u, 0, -1.6e19, 1.6e19},  // exact product, brought within bounds by the spin edit
      {kF, 100, 5, 0, 45, 55},
      {kF, 100, 5, 1, 55, 65},
      {kF, 100, 5, 2, 350, 450},
      {kF, 100, 5, 7, 0, 1000},
      {3126, 100, 5, 0, -999999999999, 999999999999},
      {3131, 100, 5, 0, 0, 6.283185307179586},
      {3142, 100, 5, 0, -999999999999, 999999999999},
      {kPhiDeg, 100, 5, 0, 180, -180},
      {1000, 100, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const ScaleEnds e = DefaultGaugeScale(c.id, c.vt, c.ct, c.freq, GetQuantityMin(c.id), GetQuantityMax(c.id));
    EXPECT_EQ(e.start, c.start) << c.id;
    EXPECT_EQ(e.end, c.end) << c.id;
  }
}

// Valider is refused only for a row that is not a power factor and has equal ends, such as 5 and
// 5. Equal ends on a power-factor row mean one full turn, and reversed ends are accepted.
TEST(GalvaSetupRules, ValiderWaitsForEveryLinearRowToHaveTwoEnds) {
  std::array<SetupRowFacts, 8> rows{};
  EXPECT_TRUE(ValiderEnabled(rows));  // every row "Inconnu"
  rows[2] = {3, false, 5, 5};
  EXPECT_FALSE(ValiderEnabled(rows));
  rows[2] = {3, true, 1, 1};  // a power factor: one full turn
  EXPECT_TRUE(ValiderEnabled(rows));
  rows[5] = {1, false, 100, 0};  // reversed scales are allowed
  EXPECT_TRUE(ValiderEnabled(rows));
}

// The dialog over eight gauges, on diagram 3024 (every quantity up to 3134, with the 1.12 additions).
struct SetupCase : ::testing::Test {
  TFrmGalvaSetup dialog;
  // Keeps the gauges alive for the whole test; gauges holds the plain pointers the dialog reads
  // and writes.
  std::array<std::unique_ptr<TGalva>, 8> owned;
  TFrmGalvaSetup::GaugeSet gauges{};
  VectorItemList quantities;
  // The VT and CT primaries, 20000 and 500, set in the constructor, drive the default scales: V1
  // gets 0..20000 and I1 gets 0..500.
  TParamRegisterMap param;
  test::TempDir dir;

  SetupCase() {
    for (int i = 0; i < 8; ++i) {
      owned[static_cast<size_t>(i)] = std::make_unique<TGalva>();
      owned[static_cast<size_t>(i)]->setObjectName(QString::fromStdString(GaugeName(i)));
      gauges[static_cast<size_t>(i)] = owned[static_cast<size_t>(i)].get();
    }
    // Loads the list for diagram 3024 at firmware "1.12", which decides which quantities the rows
    // can offer.
    FillQuantityList(quantities, 3024, "1.12");
    param.VtPrimary = 20000;
    param.CtPrimary = 500;
  }
  // Clears both responders so an answer set in one test cannot answer a dialog in the next.
  ~SetupCase() override {
    SetFileDialogResponder(nullptr);
    SetColorDialogResponder(nullptr);
  }
  TFrmGalvaSetup::Row& Row(int i) { return dialog.Rows[static_cast<size_t>(i)]; }
  void Load(int32_t freq = 0) { dialog.load(quantities, gauges, &param, freq); }
  // Emits activated by hand, because Qt emits it only on user interaction and setCurrentIndex
  // alone would not run the dialog's per-quantity handling.
  void Choose(int row, QuantityId id) {
    QComboBox* box = Row(row).cbGrandeur;
    const int at = box->findData(id);
    ASSERT_GE(at, 0) << id;
    box->setCurrentIndex(at);
    emit box->activated(at);
  }
  // Any file dialog the form opens returns this path, so saving and opening go to it without a
  // window.
  void AnswerFile(const std::string& path) {
    SetFileDialogResponder([path](const FileDialogRequest&) { return QString::fromStdString(path); });
  }
};

TEST_F(SetupCase, ChoosingAQuantityAppliesItsDefaultScale) {
  // Frequency code 1, so kF later gets 55..65 rather than 45..55.
  Load(1);
  Choose(0, kV1);
  EXPECT_EQ(Row(0).cseDebEch->Value(), 0);
  EXPECT_EQ(Row(0).cseFinEch->Value(), 20000);
  EXPECT_TRUE(Row(0).cbCoefUnit->isEnabled());
  EXPECT_FALSE(Row(0).cbQuadDebEch->isVisibleTo(&dialog));
  EXPECT_EQ(Row(0).cseDebEch->width(), 130);
  Choose(1, kP1);
  EXPECT_EQ(Row(1).cseDebEch->Value(), -1e7);
  EXPECT_EQ(Row(1).cseFinEch->Value(), 1e7);
  Choose(2, kF);
  EXPECT_EQ(Row(2).cseDebEch->Value(), 55);
  EXPECT_EQ(Row(2).cseFinEch->Value(), 65);
  EXPECT_FALSE(Row(2).cbCoefUnit->isEnabled());
  EXPECT_TRUE(Row(2).cbIndicateur->isEnabled());
}

// Choosing a power factor shows the quadrant lists and halves the start field to 65 wide. It sets
// both ends to 1.0, from Ind. to Cap., and locks every control but the colour button.
TEST_F(SetupCase, APowerFactorTurnsOnceAndGetsTheNeedle) {
  Load();
  Choose(3, kFP1);
  TFrmGalvaSetup::Row& r = Row(3);
  EXPECT_TRUE(r.cbQuadDebEch->isVisibleTo(&dialog));
  EXPECT_EQ(r.cseDebEch->width(), 65);
  EXPECT_EQ(r.cseDebEch->Value(), 1.0);
  EXPECT_EQ(r.cseFinEch->Value(), 1.0);
  EXPECT_EQ(r.cbQuadDebEch->currentText(), "Ind.");
  EXPECT_EQ(r.cbQuadFinEch->currentText(), "Cap.");
  for (QWidget* w : {static_cast<QWidget*>(r.cseDebEch), static_cast<QWidget*>(r.cbIndicateur),
                     static_cast<QWidget*>(r.cbCoefUnit), static_cast<QWidget*>(r.cbQuadFinEch)})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(r.bColor->isEnabled());
  EXPECT_TRUE(dialog.BitBtnValider->isEnabled());  // equal ends are one full turn
  // Index 1 is picked here, but store still writes the needle for the power factor.
  r.cbIndicateur->setCurrentIndex(1);                // "Jauge" shown
  dialog.store(gauges);
  EXPECT_EQ(gauges[3]->IdStrGrd, kFP1);
  EXPECT_EQ(gauges[3]->Type, kIndicatorNeedle);
  EXPECT_EQ(gauges[3]->QuadLeft, TValeurQuadrant(0, 1.0));
  EXPECT_EQ(gauges[3]->QuadRight, TValeurQuadrant(1, 1.0));
}

// The degree angle gets 180..-180 with its fields locked; after store its scale steps by -30.
TEST_F(SetupCase, ADegreeAngleRunsDownwardsWithoutEditing) {
  Load();
  Choose(4, kPhiDeg);
  EXPECT_EQ(Row(4).cseDebEch->Value(), 180);
  EXPECT_EQ(Row(4).cseFinEch->Value(), -180);
  EXPECT_FALSE(Row(4).cseDebEch->isEnabled());
  EXPECT_FALSE(Row(4).cbIndicateur->isEnabled());
  dialog.store(gauges);
  EXPECT_EQ(gauges[4]->Scale.Step, -30);
}

// A bar read from an older set is first shown as it is. store then changes both the gauge and the
// row's list to the needle, but only for the degree dial.
TEST_F(SetupCase, ValiderGivesADegreeGaugeTheNeedle) {
  gauges[4]->SetScale(kPhiDeg, 4, kIndicatorBar, 180, -180);  // a bar from an older gauge set file
  gauges[5]->SetScale(kI1, 4, kIndicatorBar, 0, 5);
  Load();
  EXPECT_EQ(Row(4).cbIndicateur->currentIndex(), kIndicatorBar);  // shown as the gauge has it
  dialog.store(gauges);
  EXPECT_EQ(gauges[4]->Type, kIndicatorNeedle);
  EXPECT_EQ(Row(4).cbIndicateur->currentIndex(), kIndicatorNeedle);
  EXPECT_EQ(gauges[5]->Type, kIndicatorBar);  // an arc dial keeps its bar
}

// The scale fields use one decimal less than the quantity: 2 decimals give step 0.1 and precision
// 1, 4 give 0.001 and 3, and 0 stay at 1.0 and 0. The limits are the quantity's own.
TEST_F(SetupCase, TheScaleFieldsTakeOneDecimalLessThanTheQuantity) {
  struct Case {
    QuantityId id;
    double step;  // increment and rounding
    int precision;
    double min, max;
  } cases[] = {
      {kV1, 0.1, 1, 0, 999999999999},          // 2 decimals
      {kI1, 0.001, 3, 0, 999999999999},        // 4 decimals
      {kP1, 1.0, 0, -999999999999, 999999999999},  // 0 decimals
      {kF, 0.1, 1, 0, 1000},
      {kFP1, 0.001, 3, -1, 1},
      {3131, 0.001, 3, 0, 6.283185307179586},  // radians
      {3141, 0.001, 3, -999999999999, 999999999999},
      {kPhiDeg, 0.1, 1, -180, 180},
  };
  Load();
  for (const Case& c : cases) {
    Choose(2, c.id);
    for (TCSpinEditFloat* spin : {Row(2).cseDebEch, Row(2).cseFinEch}) {
      EXPECT_EQ(spin->Increment(), c.step) << c.id;
      EXPECT_EQ(spin->RoundValue(), c.step) << c.id;
      EXPECT_EQ(spin->Precision(), c.precision) << c.id;
      EXPECT_EQ(spin->MinValue(), c.min) << c.id;
      EXPECT_EQ(spin->MaxValue(), c.max) << c.id;
    }
  }
}

// Changing a spin value alone switches Valider, with no other call: end 0 equals start 0, and 230
// differs again.
TEST_F(SetupCase, EqualEndsOfALinearRowDisableValider) {
  Load();
  Choose(0, kV1);
  EXPECT_TRUE(dialog.BitBtnValider->isEnabled());
  Row(0).cseFinEch->SetValue(0);
  EXPECT_FALSE(dialog.BitBtnValider->isEnabled());
  Row(0).cseFinEch->SetValue(230);
  EXPECT_TRUE(dialog.BitBtnValider->isEnabled());
}

// Each row opens from its gauge's quantity, coefficient, indicator, ends and colour. Quantity
// 3148, which is not in the list, opens at index 0 with the colour button disabled, and store
// writes 1000 for it.
TEST_F(SetupCase, RowsStartFromTheGauges) {
  gauges[0]->SetScale(kI1, 1, 1, 0, 5);
  gauges[0]->MarkColor = 0x0000FF00;
  gauges[1]->SetScale(3141, 4, 0, -10, 10);   // offered by firmware 1.12
  gauges[2]->SetScale(3148, 4, 0, 180, -180);  // not measurable on 3024: opens as "Inconnu"
  Load();
  EXPECT_EQ(Row(0).cbGrandeur->currentText(), "I1");
  EXPECT_EQ(Row(0).cbCoefUnit->currentIndex(), 1);
  EXPECT_EQ(Row(0).cbIndicateur->currentIndex(), 1);
  EXPECT_EQ(Row(0).cseFinEch->Value(), 5);
  EXPECT_EQ(Row(0).color, 0x0000FF00);
  EXPECT_EQ(Row(2).cbGrandeur->currentIndex(), 0);
  EXPECT_FALSE(Row(2).bColor->isEnabled());
  dialog.store(gauges);
  EXPECT_EQ(gauges[2]->IdStrGrd, 1000);
  EXPECT_EQ(gauges[0]->IdStrGrd, kI1);
  EXPECT_EQ(gauges[0]->UnitCoef, 1);
}

// The chosen red ends up in the lowest byte of the stored value.
TEST_F(SetupCase, ColourFromTheColourDialog) {
  Load();
  Choose(0, kV1);
  SetColorDialogResponder([](const QColor&) { return QColor(255, 0, 0); });
  Row(0).bColor->click();
  EXPECT_EQ(Row(0).color, 0x000000FF);
  dialog.store(gauges);
  EXPECT_EQ(gauges[0]->MarkColor, 0x000000FF);
}

// Only each group box's caption is bold. Every widget inside, including the lists' drop-down
// views, is regular at 11 pixels, and each group holds six labels.
TEST_F(SetupCase, OnlyTheGroupCaptionsAreBold) {
  Load();
  for (int i = 0; i < 8; ++i) {
    QGroupBox* group = Row(i).gbGalva;
    EXPECT_TRUE(group->font().bold()) << i;
    const QList<QWidget*> inside = group->findChildren<QWidget*>();
    ASSERT_GE(inside.size(), 15) << i;  // nine controls, six labels and what they are made of
    for (QWidget* w : inside) {
      EXPECT_FALSE(w->font().bold()) << i << " " << w->metaObject()->className() << " "
                                     << w->objectName().toStdString();
      EXPECT_EQ(w->font().pixelSize(), 11) << w->objectName().toStdString();
    }
    EXPECT_EQ(group->findChildren<QLabel*>().size(), 6);
    for (QComboBox* list : group->findChildren<QComboBox*>())
      EXPECT_FALSE(list->view()->font().bold()) << list->objectName().toStdString();
  }
}

// A system colour is shown through the application palette, as the gauge draws it, not from its
// raw bytes.
TEST_F(SetupCase, ASystemColourShowsAsTheGaugeDrawsIt) {
  const QColor buttonFace = QApplication::palette().color(QPalette::Button);
  ASSERT_NE(buttonFace, ColorToQColor(kColorButtonFace));  // the bytes alone would read near-black
  gauges[0]->SetScale(kV1, 4, 0, 0, 100);
  gauges[0]->MarkColor = kColorButtonFace;
  gauges[1]->SetScale(kI1, 4, 0, 0, 5);
  gauges[1]->MarkColor = kColorButtonText;
  Load();
  EXPECT_EQ(Row(0).pColor->palette().color(QPalette::Window), buttonFace);
  EXPECT_EQ(Row(0).pColor->palette().color(QPalette::Window), gauges[0]->ResolveColor(gauges[0]->MarkColor));
  EXPECT_EQ(Row(1).pColor->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::ButtonText));
  QColor opened;
  // Records the colour the dialog opened with and answers with nullopt, which acts as Cancel.
  SetColorDialogResponder([&opened](const QColor& initial) {
    opened = initial;
    return std::nullopt;
  });
  Row(0).bColor->click();
  EXPECT_EQ(opened, buttonFace);
  EXPECT_EQ(Row(0).color, kColorButtonFace);  // cancelled: the system colour stays as it was
  dialog.store(gauges);
  EXPECT_EQ(gauges[0]->MarkColor, kColorButtonFace);
}

// Each row is saved to section Galvanometre_n with n = row + 1. The power-factor row writes no
// UnitCoef key. The second dialog opens the same path through the responder already set.
TEST_F(SetupCase, AGaugeSetSavedAndOpenedAgain) {
  Load();
  Choose(0, kV1);
  Row(0).cbCoefUnit->setCurrentIndex(2);
  Row(0).cbIndicateur->setCurrentIndex(1);
  Row(0).cseFinEch->SetValue(400);
  Choose(5, kFP1);
  Row(5).cbQuadFinEch->setCurrentIndex(0);
  const std::string file = dir.file("set.gal");
  AnswerFile(file);
  dialog.BitBtnSaveClick();
  IniFile ini(file);
  EXPECT_EQ(ini.ReadString("Galvanometre_1", "UnitCoef", ""), "2");
  EXPECT_EQ(ini.ReadString("Galvanometre_1", "Type", ""), "1");
  EXPECT_EQ(ini.ReadString("Galvanometre_6", "QuadRightExtrem", ""), "0");
  EXPECT_FALSE(ini.ValueExists("Galvanometre_6", "UnitCoef"));
  EXPECT_EQ(ini.ReadString("Galvanometre_1", "MarkColor", ""), "0x00FF0000");

  TFrmGalvaSetup other;
  other.load(quantities, gauges, &param, 0);
  other.BitBtnOpenClick();
  EXPECT_EQ(other.Rows[0].cbGrandeur->currentText(), "V1");
  EXPECT_EQ(other.Rows[0].cbCoefUnit->currentIndex(), 2);
  EXPECT_EQ(other.Rows[0].cbIndicateur->currentIndex(), 1);
  EXPECT_EQ(other.Rows[0].cseFinEch->Value(), 400);
  EXPECT_EQ(other.Rows[5].cbGrandeur->currentText(), "FP1");
  EXPECT_EQ(other.Rows[5].cbQuadFinEch->currentIndex(), 0);
  // Row 1 was never chosen and the file gives it nothing to load, so it reopens at index 0.
  EXPECT_EQ(other.Rows[1].cbGrandeur->currentIndex(), 0);
}

// A gauge section of a gauge set file as the dialog writes it.
std::string SetSection(int n, const std::string& keys) {
  // Builds a section as the dialog writes it: the header, then the given keys, each line ended by
  // CRLF.
  return "[Galvanometre_" + std::to_string(n) + "]\r\n" + keys;
}
// What an untouched row writes: quantity 1000, type 0, both ends 0 and the default mark colour.
const std::string kUnknownRow = "IdStrGrd=1000\r\nType=0\r\nLeftExtrem=0\r\nRightExtrem=0\r\nMarkColor=0x00FF0000\r\n";

// Under French settings 400.5 is written as "400,5". Sections follow one another with a blank line
// between. The keys come in the fixed order IdStrGrd, UnitCoef, Type, the two ends, the quadrants
// and MarkColor. The colour 0x12, 0x34, 0x56 is written as 0x00563412.
TEST_F(SetupCase, AGaugeSetFileIsWrittenKeyByKeyInItsOrder) {
  const ScopedFormatSettings french(FormatSettings::French());
  Load();
  Choose(0, kV1);
  Row(0).cbCoefUnit->setCurrentIndex(2);
  Row(0).cbIndicateur->setCurrentIndex(1);
  Row(0).cseFinEch->SetValue(400.5);
  Choose(5, kFP1);
  Row(5).cbIndicateur->setCurrentIndex(1);  // written as shown, not forced to the needle
  Row(5).cbQuadFinEch->setCurrentIndex(0);
  Row(5).cseDebEch->SetValue(0.5);
  SetColorDialogResponder([](const QColor&) { return QColor(0x12, 0x34, 0x56); });
  Row(5).bColor->click();
  const std::string file = dir.file("set.gal");
  AnswerFile(file);
  dialog.BitBtnSaveClick();
  std::string expected =
      SetSection(1, "IdStrGrd=3100\r\nUnitCoef=2\r\nType=1\r\nLeftExtrem=0\r\nRightExtrem=400,5\r\n"
                    "MarkColor=0x00FF0000\r\n");
  for (int n = 2; n <= 8; ++n)
    expected += "\r\n" + SetSection(n, n == 6 ? "IdStrGrd=3121\r\nType=1\r\nLeftExtrem=0,5\r\nRightExtrem=1\r\n"
                                                 "QuadLeftExtrem=0\r\nQuadRightExtrem=0\r\nMarkColor=0x00563412\r\n"
                                               : kUnknownRow);
  EXPECT_EQ(test::ReadAll(file), expected);
}

// Saving into an existing file keeps other sections and unknown keys, such as Visible and
// BackColor, where they were. It rewrites IdStrGrd in place, drops QuadLeftExtrem from what is now
// a V1 section, and adds the missing keys after the kept ones.
TEST_F(SetupCase, SavingKeepsTheFilesOtherSectionsAndKeys) {
  const std::string file = dir.file("set.ini");
  {
    std::ofstream out(file, std::ios::binary);
    out << "[Notes]\r\nText=keep me\r\n\r\n[Galvanometre_1]\r\nVisible=1\r\nIdStrGrd=3106\r\n"
           "QuadLeftExtrem=1\r\nBackColor=0x00FFFFFF\r\n";
  }
  Load();
  Choose(0, kV1);
  Row(0).cseFinEch->SetValue(400);
  AnswerFile(file);
  dialog.BitBtnSaveClick();
  std::string expected =
      "[Notes]\r\nText=keep me\r\n\r\n[Galvanometre_1]\r\nVisible=1\r\nIdStrGrd=3100\r\nBackColor=0x00FFFFFF\r\n"
      "UnitCoef=4\r\nType=0\r\nLeftExtrem=0\r\nRightExtrem=400\r\nMarkColor=0x00FF0000\r\n";
  for (int n = 2; n <= 8; ++n) expected += "\r\n" + SetSection(n, kUnknownRow);
  EXPECT_EQ(test::ReadAll(file), expected);
}

// Damaged values are brought into range. Type -2 becomes the needle, -50 rises to V1's minimum of
// 0, and "two hundred" falls back to the default 20000. The invalid colour leaves the row's own.
// In row 2, the high quadrant 5 and the negative one both read as capacitive. Id "abc" opens as
// index 0.
TEST_F(SetupCase, ADamagedGaugeSetFileIsBroughtIntoRange) {
  const std::string file = dir.file("damaged.ini");
  {
    std::ofstream out(file, std::ios::binary);
    out << "[Galvanometre_1]\r\nIdStrGrd=3100\r\nUnitCoef=9\r\nType=-2\r\nLeftExtrem=-50\r\n"
           "RightExtrem=two hundred\r\nMarkColor=0x12345678\r\n"
           "[Galvanometre_2]\r\nIdStrGrd=3121\r\nUnitCoef=-1\r\nType=7\r\nLeftExtrem=3\r\nRightExtrem=0,5\r\n"
           "QuadLeftExtrem=5\r\nQuadRightExtrem=-1\r\nMarkColor=0x8000000F\r\n"
           "[Galvanometre_3]\r\nIdStrGrd=abc\r\n";
  }
  gauges[0]->MarkColor = 0x0000FF00;
  Load();
  AnswerFile(file);
  dialog.BitBtnOpenClick();
  EXPECT_EQ(Row(0).cbGrandeur->currentText(), "V1");
  EXPECT_EQ(Row(0).cbCoefUnit->currentIndex(), kUnitCoefAuto);
  EXPECT_EQ(Row(0).cbIndicateur->currentIndex(), kIndicatorNeedle);
  EXPECT_EQ(Row(0).cseDebEch->Value(), 0);       // below the quantity's minimum
  EXPECT_EQ(Row(0).cseFinEch->Value(), 20000);   // unreadable: the quantity's default
  EXPECT_EQ(Row(0).color, 0x0000FF00);           // no colour: the row keeps its own
  EXPECT_EQ(Row(1).cbGrandeur->currentText(), "FP1");
  EXPECT_EQ(Row(1).cbCoefUnit->currentIndex(), kUnitCoefAuto);  // not scalable: not read
  EXPECT_EQ(Row(1).cbIndicateur->currentIndex(), kIndicatorBar);
  EXPECT_EQ(Row(1).cseDebEch->Value(), 1);       // above the power factor's maximum
  EXPECT_EQ(Row(1).cseFinEch->Value(), 0.5);     // "," read as well as "."
  EXPECT_EQ(Row(1).cbQuadDebEch->currentIndex(), kQuadrantCapacitive);
  EXPECT_EQ(Row(1).cbQuadFinEch->currentIndex(), kQuadrantCapacitive);
  EXPECT_EQ(Row(1).color, kColorButtonFace);     // a system colour of the defaults is a colour
  EXPECT_EQ(Row(2).cbGrandeur->currentIndex(), 0);
  // Valider stays on, and store then turns the power factor's bar into the needle.
  EXPECT_TRUE(dialog.BitBtnValider->isEnabled());
  dialog.store(gauges);
  EXPECT_EQ(gauges[1]->Type, kIndicatorNeedle);
  EXPECT_EQ(gauges[1]->UnitCoef, kUnitCoefAuto);
}

// Keys left out keep what the row had. The coefficient stays at the gauge's 3, and the missing end
// becomes V1's default 20000. Id 9999, which is not in the list, opens as index 0.
TEST_F(SetupCase, AFileWithoutUnitCoefKeepsTheQuantitysChoice) {
  const std::string file = dir.file("partial.ini");
  IniFile ini(file);
  ini.WriteInteger("Galvanometre_1", "IdStrGrd", kV1);
  ini.WriteInteger("Galvanometre_2", "IdStrGrd", 9999);  // not in the list
  gauges[0]->SetScale(kV1, 3, 0, 0, 100);
  Load();
  AnswerFile(file);
  dialog.BitBtnOpenClick();
  EXPECT_EQ(Row(0).cbCoefUnit->currentIndex(), 3);
  EXPECT_EQ(Row(0).cseFinEch->Value(), 20000);  // the quantity's default
  EXPECT_EQ(Row(1).cbGrandeur->currentIndex(), 0);
}

// The program's own gauge sections, written by SaveToIni, use the same section and key names, so
// the dialog can open them.
TEST_F(SetupCase, AFileWrittenFromTheProgramIniFileOpens) {
  const std::string file = dir.file("program.ini");
  {
    IniFile ini(file);
    gauges[6]->SetScale(kI1, 0, 1, 0, 2.5);
    gauges[6]->ValBackColor = 0x00112233;
    gauges[6]->SaveToIni(ini);
  }
  Load();
  AnswerFile(file);
  dialog.BitBtnOpenClick();
  EXPECT_EQ(Row(6).cbGrandeur->currentText(), "I1");
  EXPECT_EQ(Row(6).cseFinEch->Value(), 2.5);
  EXPECT_EQ(Row(6).cbIndicateur->currentIndex(), 1);
}

TEST_F(SetupCase, CancellingAfterOpeningAFileLeavesTheGauges) {
  const std::string file = dir.file("set.ini");
  IniFile(file).WriteInteger("Galvanometre_1", "IdStrGrd", kI1);
  gauges[0]->SetScale(kV1, 4, 0, 0, 100);
  AnswerFile(file);
  // The single shot runs once Execute's modal loop has started. It clicks Open and then Annuler
  // from inside the loop.
  QTimer::singleShot(0, &dialog, [this] {
    dialog.BitBtnOpen->click();
    dialog.BitBtnAnnuler->click();
  });
  // Cancelling returns false and leaves the gauges as before: opening a file changes only the
  // rows, not the gauges.
  EXPECT_FALSE(dialog.Execute(quantities, gauges, &param, 0));
  EXPECT_EQ(gauges[0]->IdStrGrd, kV1);
  EXPECT_EQ(gauges[0]->RightExtrem, 100);
}

}  // namespace
}  // namespace ovr
