/*
 * Drives TFrmDiagIn against a ViewFakeLink that serves a diagram code, a presence word and four
 * floats at 0x1514. Open sets those values, then calls load and FormActivate. Activation reads the
 * metrology block at 0xE000 once per opening, then polls: first the presence at 0x0074, then the
 * powers. Each later poll runs through Timer1Timer, called directly. The tests check which labels,
 * marks and pictures each diagram shows, how power signs choose the direction text, what a failed
 * or closed link leaves on screen, and that finish closes the link and stops polling.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <limits>

#include "comm/TOvrel2.h"
#include "model/Diagrams.h"
#include "resources/ImageList.h"
#include "resources/StatusKind.h"
#include "views/TDeviceStatusBar.h"
#include "views/TFrmDiagIn.h"
#include "views/ViewFakeLink.h"

namespace ovr {
namespace {

using test::ViewFakeLink;

class DiagIn : public ::testing::Test {
 protected:
  // Opens the window on a device with this diagram, presence word and phase powers, and runs its activation.
  void Open(DiagramId diagram, uint16_t presence, std::vector<float> powers = {1, 1, 1}, bool fault = false) {
    link.SetDiagramCode(DiagramIdToCode(diagram));
    link.SetPresence(presence, fault);
    // Three phase powers, then their sum as the fourth float; the default {1, 1, 1} makes every
    // phase a receiver.
    link.SetFloats(0x1514, {powers[0], powers[1], powers[2], powers[0] + powers[1] + powers[2]});
    form.load(&link, &device, &images);
    form.FormActivate();
  }
  // isVisibleTo(&form) judges visibility relative to the form, so it works whether or not the
  // window was ever shown.
  bool Shown(const QWidget* w) const { return w->isVisibleTo(&form); }
  QString Status() const { return form.StatusBar1->Text(); }

  ImageList images = MakeMainImageList();
  ViewFakeLink link;
  TOvrel2 device;
  TFrmDiagIn form;
};

TEST_F(DiagIn, Diagram3009ShowsPhaseOneDirectionAndTheMarks) {
  // Phase 1's power of -120 is negative, so phase 1 reads "Générateur" and its IPhase picture is
  // shown.
  Open(3009, 0x041, {-120.0f, 5.0f, 5.0f});
  EXPECT_EQ(form.DeviceDiagram, 3009);
  EXPECT_FALSE(form.FirstActivate);
  EXPECT_TRUE(form.Timer1->isActive());
  EXPECT_EQ(Status(), "OK");
  // Index 22 goes with "OK" in these tests; each failure below shows 23.
  EXPECT_EQ(form.StatusBar1->IconIndex(), 22);
  EXPECT_EQ(form.LV[0]->text(), "V1");
  EXPECT_EQ(form.LV[2]->text(), "V3");
  EXPECT_TRUE(Shown(form.GBGR));
  EXPECT_TRUE(Shown(form.LPhase[0]) && Shown(form.STPhase[0]) && Shown(form.GBPhase[0]));
  EXPECT_FALSE(Shown(form.LPhase[1]) || Shown(form.STPhase[1]) || Shown(form.GBPhase[1]));
  EXPECT_FALSE(Shown(form.LPhase[2]));
  EXPECT_EQ(form.STPhase[0]->text(), QString::fromUtf8("Générateur"));
  EXPECT_TRUE(Shown(form.IPhase[0]));
  EXPECT_TRUE(Shown(form.IVOk[0]) && Shown(form.IIOk[0]));
  EXPECT_TRUE(Shown(form.IVBad[1]) && Shown(form.IIBad[2])) << "three rows, only phase 1 wired";
  EXPECT_TRUE(Shown(form.ICablageOk));
  EXPECT_FALSE(Shown(form.ICablageBad));
  EXPECT_FALSE(Shown(form.LODP) || Shown(form.GBODP) || Shown(form.IOdpOk) || Shown(form.IOdpBad));
  EXPECT_FALSE(form.ImgSchema->pixmap().isNull()) << "the wiring picture";
}

TEST_F(DiagIn, ThreePhaseDiagramShowsPhaseOrderAndEveryPhase) {
  // Powers 10, -3 and 0 give receiver, generator and receiver: zero counts as a receiver, and only
  // the generator phase gets its IPhase picture.
  Open(3045, 0x1FF & ~0x100, {10.0f, -3.0f, 0.0f}, true);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Shown(form.LPhase[static_cast<size_t>(k)])) << k;
  EXPECT_EQ(form.STPhase[0]->text(), QString::fromUtf8("Récepteur"));
  EXPECT_EQ(form.STPhase[1]->text(), QString::fromUtf8("Générateur"));
  EXPECT_EQ(form.STPhase[2]->text(), QString::fromUtf8("Récepteur"));
  EXPECT_FALSE(Shown(form.IPhase[0]));
  EXPECT_TRUE(Shown(form.IPhase[1]));
  EXPECT_TRUE(Shown(form.LODP) && Shown(form.IODPFixe));
  EXPECT_TRUE(Shown(form.IOdpBad));
  EXPECT_FALSE(Shown(form.IOdpOk));
  EXPECT_TRUE(Shown(form.IIBad[2]));
  EXPECT_TRUE(Shown(form.ICablageBad));

  // The next poll finds the third current and the right order.
  link.SetPresence(0x1FF, false);
  // Calls the poll directly instead of waiting for the timer.
  form.Timer1Timer();
  EXPECT_TRUE(Shown(form.IIOk[2]));
  EXPECT_FALSE(Shown(form.IIBad[2]));
  EXPECT_TRUE(Shown(form.IOdpOk));
  EXPECT_TRUE(Shown(form.ICablageOk));
}

TEST_F(DiagIn, SinglePhaseAndUnknownDiagramsHideWhatTheyDoNotUse) {
  Open(3001, 0x040);
  EXPECT_TRUE(Shown(form.LI[0]) && Shown(form.LV[0]));
  EXPECT_FALSE(Shown(form.LI[1]) || Shown(form.LI[2]) || Shown(form.LV[1]) || Shown(form.LV[2]));
  EXPECT_FALSE(Shown(form.IIOk[1]) || Shown(form.IIBad[1]) || Shown(form.IVBad[2]));
  EXPECT_FALSE(Shown(form.GBGR));

  link.SetDiagramCode(0x41424344);  // not a catalogue code
  // Finishes and loads again, because later activations of the same opening read nothing (see the
  // last check of the metrology test).
  form.finish();
  form.load(&link, &device, &images);
  form.FormActivate();
  // An unknown code falls back to diagram 1000, which hides every phase row and leaves no wiring
  // picture.
  EXPECT_EQ(form.DeviceDiagram, 1000);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_FALSE(Shown(form.LV[k]) || Shown(form.LI[k]) || Shown(form.IVOk[k]) || Shown(form.IVBad[k]));
    EXPECT_FALSE(Shown(form.IIOk[k]) || Shown(form.IIBad[k]));
    EXPECT_EQ(form.LV[k]->text(), "");
  }
  EXPECT_FALSE(Shown(form.GBGR) || Shown(form.LODP) || Shown(form.ICablageOk));
  EXPECT_TRUE(Shown(form.ICablageBad));
  EXPECT_TRUE(form.ImgSchema->pixmap().isNull());
}

TEST_F(DiagIn, Diagram3049KeepsTheDirectionGroupHidden) {
  // All three powers are negative, which elsewhere would read "Générateur"; diagram 3049 shows no
  // direction at all.
  Open(3049, 0x0C0, {-1, -1, -1});
  EXPECT_FALSE(Shown(form.GBGR));
  EXPECT_EQ(form.STPhase[0]->text(), "");
}

TEST_F(DiagIn, ALinkThatDoesNotOpenReadsNothing) {
  // A nonzero OpenResult makes Open fail; 17 comes out as the text checked below.
  link.OpenResult = 17;
  Open(3009, 0x041);
  EXPECT_EQ(Status(), "Ouverture port de communication impossible");
  EXPECT_EQ(form.StatusBar1->IconIndex(), 23);
  // Nothing is requested once the open has failed.
  EXPECT_TRUE(link.Requests.empty());
  EXPECT_FALSE(form.Timer1->isActive());
  form.finish();
  EXPECT_EQ(link.Closes, 0) << "a link that is not open is not closed";
}

TEST_F(DiagIn, AFailedMetrologyReadIsTriedAgainAtTheNextActivation) {
  // Failures gives a result per request, in order; {12} fails the first request, the metrology
  // read at 0xE000.
  link.Failures = {12};
  Open(3009, 0x041);
  EXPECT_EQ(Status(), "Echec de communication");
  // FirstActivate stays set, so the next activation tries the metrology read again.
  EXPECT_TRUE(form.FirstActivate);
  EXPECT_FALSE(form.Timer1->isActive());
  // 0x0074 is the presence read that opens each poll.
  EXPECT_EQ(link.ReadsOf(0x0074), 0) << "no poll";
  form.FormActivate();
  EXPECT_FALSE(form.FirstActivate);
  EXPECT_EQ(form.DeviceDiagram, 3009);
  EXPECT_EQ(link.ReadsOf(0x0074), 1);
  EXPECT_TRUE(form.Timer1->isActive());
  form.FormActivate();
  // Two metrology reads: the failed one and the retry. The third activation adds none.
  EXPECT_EQ(link.ReadsOf(0xE000), 2) << "later activations of the same opening read nothing";
}

// A failed poll shows the code of the read that failed: the presence read (no power read follows), or the power
// read after a good presence read. Every mark, text and picture keeps what the last good poll showed.
TEST_F(DiagIn, AFailedPollShowsTheFailingReadsCodeAndKeepsTheMarks) {
  struct Case {
    const char* what;
    std::vector<TResultCode> failures;
    const char* status;
    // Expected power reads: 0 when the presence read fails, because the poll stops there; 1 when
    // the power read itself fails.
    int powerReads;  // power reads of the failed poll
  } cases[] = {
      {"presence read", {12}, "Echec de communication", 0},
      {"power read", {0, 13}, "Défaut de crc", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Phase 3 delivers power; I2 and V3 missing; phase order wrong.
    Open(3045, 0x1FF & ~0x080 & ~0x004, {1, 1, -1}, true);
    // Collects 22 flags: five marks per phase, the four order and wiring marks, and one
    // "Générateur" flag per phase.
    const auto marks = [this] {
      std::vector<bool> shown;
      for (size_t k = 0; k < 3; ++k)
        for (const QWidget* w : {form.IVOk[k], form.IVBad[k], form.IIOk[k], form.IIBad[k], form.IPhase[k]})
          shown.push_back(Shown(w));
      for (const QWidget* w : {form.IOdpOk, form.IOdpBad, form.ICablageOk, form.ICablageBad}) shown.push_back(Shown(w));
      for (const QLabel* l : form.STPhase) shown.push_back(l->text() == QString::fromUtf8("Générateur"));
      return shown;
    };
    const std::vector<bool> before = marks();
    ASSERT_EQ(before, (std::vector<bool>{true, false, true, false, false,   // phase 1
                                         true, false, false, true, false,   // phase 2: I2 missing
                                         false, true, true, false, true,    // phase 3: V3 missing, generator
                                         false, true, false, true,          // order wrong, wiring wrong
                                         false, false, true}));
    // Taken as a baseline, so only the power reads of the failed poll are counted.
    const int powerReads = link.ReadsOf(0x1514);
    link.Failures = c.failures;
    // A good poll would now redraw every mark; the unchanged marks therefore show that the failed
    // poll redrew nothing.
    link.SetPresence(0x1FF, false);  // what a good poll would now show
    link.SetFloats(0x1514, {-1, -1, 1, -1});
    form.Timer1Timer();
    EXPECT_EQ(Status(), QString::fromUtf8(c.status));
    EXPECT_EQ(form.StatusBar1->IconIndex(), 23);
    EXPECT_EQ(link.ReadsOf(0x1514) - powerReads, c.powerReads);
    EXPECT_EQ(marks(), before);
    EXPECT_TRUE(form.Timer1->isActive()) << "the next poll follows";
    // Finishes so that the next case starts a fresh opening.
    form.finish();
  }
}

// A phase power the device reports as not a number shows no direction: no text, no picture.
TEST_F(DiagIn, APhasePowerThatIsNotANumberShowsNoDirection) {
  Open(3045, 0x1FF, {-1, -1, -1});
  ASSERT_EQ(form.STPhase[1]->text(), QString::fromUtf8("Générateur"));
  ASSERT_TRUE(Shown(form.IPhase[1]));
  // A NaN for phase 2 only; the sum slot is 0.
  link.SetFloats(0x1514, {-1, std::numeric_limits<float>::quiet_NaN(), 1, 0});
  form.Timer1Timer();
  EXPECT_EQ(form.STPhase[0]->text(), QString::fromUtf8("Générateur"));
  EXPECT_EQ(form.STPhase[1]->text(), "");
  EXPECT_FALSE(Shown(form.IPhase[1]));
  EXPECT_EQ(form.STPhase[2]->text(), QString::fromUtf8("Récepteur"));
  // A NaN power is not reported as an error.
  EXPECT_EQ(Status(), "OK");
}

TEST_F(DiagIn, PollingEndsWhenTheLinkIsClosedAndClosingTheWindowClosesTheLink) {
  Open(3045, 0x1FF);
  const size_t requests = link.Requests.size();
  // Closed from outside the window; the next poll must notice it before sending anything.
  link.Close();
  form.Timer1Timer();
  EXPECT_FALSE(form.Timer1->isActive());
  EXPECT_EQ(link.Requests.size(), requests);
  // The marks shown are no longer read: the status says so instead of the last "OK".
  EXPECT_EQ(Status(), QString::fromUtf8("Port de communication fermé"));
  EXPECT_EQ(form.StatusBar1->IconIndex(), 23);

  link.Open();
  // Restarts the timer by hand, to show that finish stops it.
  form.Timer1->start();
  const int closes = link.Closes;
  form.finish();
  EXPECT_EQ(link.Closes, closes + 1);
  EXPECT_FALSE(form.Timer1->isActive());
  // Sets "OK" after finish; the final checks then show that Timer1Timer neither polls nor writes a
  // status.
  form.SetStatus(skOK);
  form.Timer1Timer();
  EXPECT_EQ(link.Requests.size(), requests) << "no poll after the window closed";
  EXPECT_EQ(Status(), "OK") << "nor any status";
}

TEST_F(DiagIn, TheBusyAnimationCountsTheExchangesOfAnOpening) {
  Open(3045, 0x1FF);
  EXPECT_EQ(form.AnimStep, 2) << "the metrology read and the first poll";
  form.Timer1Timer();
  EXPECT_EQ(form.AnimStep, 3);
  form.finish();
  form.load(&link, &device, &images);
  // load resets the count for the new opening.
  EXPECT_EQ(form.AnimStep, 0);
}

// Shown on screen, the window runs its activation by itself, once, even when it is also activated.
TEST_F(DiagIn, ShowingTheWindowRunsItsActivationOnce) {
  link.SetDiagramCode(DiagramIdToCode(3045));
  link.SetPresence(0x1FF, false);
  form.load(&link, &device, &images);
  form.show();
  form.activateWindow();
  // Events are processed twice so that both the show and the activation have been handled before
  // the checks.
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(form.FirstActivate);
  // One metrology read and one presence read, although both the show and activateWindow can
  // trigger activation.
  EXPECT_EQ(link.ReadsOf(0xE000), 1);
  EXPECT_EQ(link.ReadsOf(0x0074), 1);
  // The marks and phase pictures, drawn when the window is first shown.
  for (const QLabel* mark : {form.IVOk[0], form.IIBad[2], form.ICablageOk, form.IOdpBad, form.IODPFixe, form.IPhase[1]})
    EXPECT_FALSE(mark->pixmap().isNull()) << mark->objectName().toStdString();
  form.finish();
  form.hide();
}

}  // namespace
}  // namespace ovr
