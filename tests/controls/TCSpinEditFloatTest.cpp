/*
 * Tests TCSpinEditFloat under French format settings, so the decimal separator is ','. The tests
 * cover defaults, and reading and clamping on leaving. They also cover rounding to a grid inside
 * bounds, and precision changes. Other tests check the keypad decimal key, the typing filter with
 * its beeps and steps at a bound. Further tests check when OnNewValue and OnChange are emitted,
 * and how a read-only control behaves. The last test checks that Enter never clicks a dialog's
 * default button.
 */
#include "controls/TCSpinEditFloat.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/SpinButtons.h"
#include "platform/FormatSettings.h"
#include "tests/controls/SpinTestSupport.h"

namespace ovr {
namespace {

using test::BeepCounter;
using Window = test::SpinWindow<TCSpinEditFloat>;

class TCSpinEditFloatTest : public ::testing::Test {
 protected:
  // Each test starts with French settings, hence the ',' in the expected texts; a test that needs
  // '.' opens its own English scope.
  ScopedFormatSettings french_{FormatSettings::French()};
};

TEST_F(TCSpinEditFloatTest, NewControlShowsZero) {
  TCSpinEditFloat spin;
  // The initial text is an unformatted "0", although the control shows "0,00" once Enter is
  // pressed.
  EXPECT_EQ(spin.text(), QStringLiteral("0"));
  EXPECT_EQ(spin.Precision(), 2);
  EXPECT_EQ(spin.RoundValue(), 0.0);
  EXPECT_EQ(spin.Increment(), 1.0);
  EXPECT_EQ(spin.MinValue(), 0.0);
  // Min and max are both 0, which means no bounds, as the SettleFloat test with 0..0 shows.
  EXPECT_EQ(spin.MaxValue(), 0.0);
  EXPECT_FALSE(spin.Edited());
}

TEST_F(TCSpinEditFloatTest, EmptyTextReadsZeroAndIsClampedOnLeaving) {
  Window w;
  w.spin->SetMinValue(4);
  w.spin->SetMaxValue(20);
  w.spin->SetPrecision(3);
  QSignalSpy newValues(w.spin, &TCSpinEditFloat::OnNewValue);
  w.Focus();
  w.spin->selectAll();
  QTest::keyClick(w.spin, Qt::Key_Backspace);
  // An empty text reads as 0 while typing. Leaving clamps it to the minimum 4 and formats it with
  // three decimals.
  EXPECT_EQ(w.spin->GetValue(), 0.0);
  w.Leave();
  EXPECT_EQ(w.spin->text(), QStringLiteral("4,000"));
  // Leaving emits one OnNewValue for the clamped value, and Edited is cleared after it.
  EXPECT_EQ(newValues.count(), 1);
  EXPECT_FALSE(w.spin->Edited());
}

TEST_F(TCSpinEditFloatTest, LeavingKeepsATextInsideTheBoundsAsTypedWhileEnterReformatsIt) {
  Window w;
  w.spin->SetPrecision(3);
  w.Focus();
  w.Type(QStringLiteral("1,23456"));
  w.Leave();
  // Leaving keeps the typed text because the value needs no clamping, and the value keeps every
  // digit. Only Enter reformats it to three decimals.
  EXPECT_EQ(w.spin->text(), QStringLiteral("1,23456"));
  EXPECT_DOUBLE_EQ(w.spin->GetValue(), 1.23456);
  w.Focus();
  QTest::keyClick(w.spin, Qt::Key_Return);
  EXPECT_EQ(w.spin->text(), QStringLiteral("1,235"));
}

TEST_F(TCSpinEditFloatTest, RoundsToTheGridHalvesAwayFromZero) {
  TCSpinEditFloat spin;
  spin.SetRoundValue(0.5);
  struct Case {
    double value;
    const char* text;
  };
  // 0.74 on a 0.5 grid is 1.48 steps, which rounds to 1 step, giving 0.50. Two decimals show
  // because the precision defaults to 2.
  for (const Case& c : {Case{1.25, "1,50"}, Case{-1.25, "-1,50"}, Case{1.2, "1,00"}, Case{0.74, "0,50"}}) {
    spin.SetValue(c.value);
    EXPECT_EQ(spin.text(), QString::fromLatin1(c.text)) << c.value;
  }
}

TEST_F(TCSpinEditFloatTest, RoundingNeverLeavesTheBounds) {
  TCSpinEditFloat spin;
  spin.SetMinValue(0);
  spin.SetMaxValue(10.25);
  spin.SetRoundValue(0.5);
  spin.SetValue(11);
  EXPECT_EQ(spin.text(), QStringLiteral("10,25"));
  EXPECT_LE(spin.GetValue(), spin.MaxValue());
  spin.SetValue(10.2);
  EXPECT_EQ(spin.text(), QStringLiteral("10,00"));
  // From 10, an up step of 1 gives 11, which settles back to the maximum 10.25.
  spin.UpClick();
  EXPECT_EQ(spin.text(), QStringLiteral("10,25"));
}

TEST_F(TCSpinEditFloatTest, PrecisionAndGridRewriteTheValueOnlyWhenChanged) {
  TCSpinEditFloat spin;
  spin.SetValue(2.346);
  EXPECT_EQ(spin.text(), QStringLiteral("2,35"));
  QSignalSpy changes(&spin, &TCSpinEditFloat::OnChange);
  spin.SetPrecision(2);
  spin.SetRoundValue(0.0);
  // Setting the precision or the grid to its current value emits no OnChange.
  EXPECT_EQ(changes.count(), 0);
  spin.SetPrecision(0);
  EXPECT_EQ(spin.text(), QStringLiteral("2"));
  spin.SetPrecision(-1);  // shows two decimals
  EXPECT_EQ(spin.text(), QStringLiteral("2,00"));
  spin.SetRoundValue(3);
  EXPECT_EQ(spin.text(), QStringLiteral("3,00"));
  // Three changes were made. Precision 0 rewrites the value to 2, and precision -1 shows it as
  // "2,00". Grid 3 turns 2 into 3, since 0.67 steps round to 1.
  EXPECT_EQ(changes.count(), 3);
}

TEST_F(TCSpinEditFloatTest, KeypadDecimalKeyTypesTheCommaAndTheMainDotIsRefused) {
  BeepCounter beeps;
  Window w;
  w.Type(QStringLiteral("1"));
  // The keypad period types the locale separator ',' with no beep. The main-keyboard '.' is
  // refused with one beep.
  QTest::keyClick(w.spin, Qt::Key_Period, Qt::KeypadModifier);
  QTest::keyClick(w.spin, Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(w.spin->text(), QStringLiteral("1,5"));
  EXPECT_EQ(beeps.count, 0);
  QTest::keyClick(w.spin, Qt::Key_Period);
  EXPECT_EQ(w.spin->text(), QStringLiteral("1,5"));
  EXPECT_EQ(beeps.count, 1);
  w.spin->selectAll();
  w.spin->insert(QStringLiteral("2.75"));  // as a paste does
  // Inserted text also passes the filter, which drops the '.'.
  EXPECT_EQ(w.spin->text(), QStringLiteral("275"));
}

TEST_F(TCSpinEditFloatTest, KeypadDecimalKeyTypesTheDotUnderADotLocale) {
  const ScopedFormatSettings english(FormatSettings::English());
  BeepCounter beeps;
  Window w;
  w.Type(QStringLiteral("1"));
  QTest::keyClick(w.spin, Qt::Key_Period, Qt::KeypadModifier);
  QTest::keyClicks(w.spin, QStringLiteral("5"));
  EXPECT_EQ(w.spin->text(), QStringLiteral("1.5"));
  w.Type(QStringLiteral("2"));
  // Under English settings the keypad key types '.' even when it sends ','. The main-keyboard ','
  // is refused with a beep.
  QTest::keyClick(w.spin, Qt::Key_Comma, Qt::KeypadModifier);  // a layout whose keypad key gives ','
  QTest::keyClicks(w.spin, QStringLiteral("25"));
  EXPECT_EQ(w.spin->text(), QStringLiteral("2.25"));
  EXPECT_EQ(beeps.count, 0);
  QTest::keyClick(w.spin, Qt::Key_Comma);
  EXPECT_EQ(w.spin->text(), QStringLiteral("2.25"));
  EXPECT_EQ(beeps.count, 1);
  QTest::keyClick(w.spin, Qt::Key_Return);
  // Enter leaves "2.25" as it is, since it already has two decimals.
  EXPECT_EQ(w.spin->text(), QStringLiteral("2.25"));
}

TEST_F(TCSpinEditFloatTest, TypingFilterAcceptsSignsDigitsAndTheSeparatorOnly) {
  BeepCounter beeps;
  Window w;
  w.Type(QStringLiteral("+1e2,5x"));
  EXPECT_EQ(w.spin->text(), QStringLiteral("+12,5"));
  // There are two beeps, one for 'e' and one for 'x'. '+', the digits and the separator pass.
  EXPECT_EQ(beeps.count, 2);
  EXPECT_DOUBLE_EQ(w.spin->GetValue(), 12.5);
  w.spin->SetEditorEnabled(false);
  QTest::keyClicks(w.spin, QStringLiteral("3,"));
  QTest::keyClick(w.spin, Qt::Key_Backspace);
  EXPECT_EQ(w.spin->text(), QStringLiteral("+12,5"));
  // With the editor disabled, each of the three keys beeps and the text stays. The Up key still
  // steps: 12.5 + 1 is shown formatted as "13,50".
  EXPECT_EQ(beeps.count, 5);
  QTest::keyClick(w.spin, Qt::Key_Up);
  EXPECT_EQ(w.spin->text(), QStringLiteral("13,50"));
}

TEST_F(TCSpinEditFloatTest, AtTheUpperBoundUpMakesNoStepButStillTellsTheNewValue) {
  BeepCounter beeps;
  Window w;
  w.spin->SetMinValue(0);
  w.spin->SetMaxValue(5);
  w.spin->SetValue(4.5);
  QSignalSpy newValues(w.spin, &TCSpinEditFloat::OnNewValue);
  QSignalSpy changes(w.spin, &TCSpinEditFloat::OnChange);
  QTest::keyClick(w.spin, Qt::Key_Up);
  EXPECT_EQ(w.spin->text(), QStringLiteral("5,00"));
  QTest::keyClick(w.spin, Qt::Key_Up);
  EXPECT_EQ(w.spin->text(), QStringLiteral("5,00"));
  // The second Up makes no step but still emits OnNewValue, so there are two new values but only
  // one OnChange.
  EXPECT_EQ(newValues.count(), 2);
  EXPECT_EQ(changes.count(), 1);
  w.spin->SetValue(0.5);
  w.spin->DownClick();
  w.spin->DownClick();
  EXPECT_EQ(w.spin->text(), QStringLiteral("0,00"));
  // Down from 0.5 reaches 0 and then stays at the lower bound, adding two more new values, still
  // without a beep.
  EXPECT_EQ(newValues.count(), 4);
  EXPECT_EQ(beeps.count, 0);
  EXPECT_FALSE(w.spin->Edited());
}

TEST_F(TCSpinEditFloatTest, EnterTellsTheNewValueEvenWithoutAChange) {
  Window w;
  QSignalSpy newValues(w.spin, &TCSpinEditFloat::OnNewValue);
  QTest::keyClick(w.spin, Qt::Key_Return);
  // Enter emits OnNewValue even though nothing changed, and formats the text to "0,00".
  EXPECT_EQ(newValues.count(), 1);
  EXPECT_EQ(w.spin->text(), QStringLiteral("0,00"));
  EXPECT_FALSE(w.spin->Edited());
}

TEST_F(TCSpinEditFloatTest, LeavingTellsTheNewValueOnlyAfterAChange) {
  Window w;
  QSignalSpy newValues(w.spin, &TCSpinEditFloat::OnNewValue);
  w.Focus();
  w.Leave();
  EXPECT_EQ(newValues.count(), 0);
  w.Focus();
  w.Type(QStringLiteral("3"));
  EXPECT_TRUE(w.spin->Edited());
  w.Leave();
  // Leaving emits OnNewValue only after an edit. Focusing and leaving again without editing emits
  // nothing.
  EXPECT_EQ(newValues.count(), 1);
  w.Focus();
  w.Leave();
  EXPECT_EQ(newValues.count(), 1);
  // A value written by the program is a change too.
  w.spin->SetValue(7);
  w.Focus();
  w.Leave();
  EXPECT_EQ(newValues.count(), 2);
  // The signal's first argument is the control itself.
  EXPECT_EQ(newValues.at(1).at(0).value<QObject*>(), w.spin);
}

TEST_F(TCSpinEditFloatTest, SwitchingWindowsIsNotLeavingTheField) {
  Window w;
  QSignalSpy newValues(w.spin, &TCSpinEditFloat::OnNewValue);
  w.Focus();
  w.Type(QStringLiteral("3"));
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  // A focus-out with ActiveWindowFocusReason, the reason Qt gives when another window becomes
  // active, must not commit the edit.
  QApplication::sendEvent(w.spin, &out);
  EXPECT_EQ(newValues.count(), 0);
  EXPECT_TRUE(w.spin->Edited());
}

TEST_F(TCSpinEditFloatTest, ReadOnlyStepsBeepAndTellNothing) {
  BeepCounter beeps;
  Window w;
  w.spin->SetValue(1);
  w.spin->setReadOnly(true);
  QSignalSpy newValues(w.spin, &TCSpinEditFloat::OnNewValue);
  QSignalSpy changes(w.spin, &TCSpinEditFloat::OnChange);
  QTest::keyClick(w.spin, Qt::Key_Up);
  QTest::keyClick(w.spin, Qt::Key_Down);
  QTest::mouseClick(w.spin->Button(), Qt::LeftButton, {}, QPoint(5, 2));
  EXPECT_EQ(w.spin->text(), QStringLiteral("1,00"));
  // Each of the two keys and the click on the up half beeps once. The text, OnNewValue and
  // OnChange stay untouched.
  EXPECT_EQ(beeps.count, 3);
  EXPECT_EQ(newValues.count(), 0);
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(TCSpinEditFloatTest, EnterNeverPressesTheDialogsDefaultButton) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* spin = new TCSpinEditFloat(&dialog);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  layout->addWidget(spin);
  layout->addWidget(ok);
  ok->setDefault(true);
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::keyClick(spin, Qt::Key_Return);
  QTest::keyClick(spin, Qt::Key_Enter, Qt::KeypadModifier);
  // Neither Return nor keypad Enter reaches the default OK button, so the dialog stays without a
  // result.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(dialog.result(), 0);
}

}  // namespace
}  // namespace ovr
