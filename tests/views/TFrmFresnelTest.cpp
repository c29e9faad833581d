/*
 * Drives TFrmFresnel against a ViewFakeLink. Device fills the 108-word measurement block at 0x0500
 * and nine angle floats at 0x2000. Open loads the window and activates it, which reads the diagram
 * and runs the first poll. Types and Select read and set the phasor type combo by item id, and Ini
 * writes a temporary ovrelset2.ini for LoadSettings and SaveSettings. The tests cover which types
 * each diagram offers, keeping the type across openings, the colours and type surviving a save and
 * load, repainting on colour changes, and what failed reads or a closed link leave behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <fstream>
#include <numbers>

#include "comm/TOvrel2.h"
#include "controls/QtItemList.h"
#include "model/Diagrams.h"
#include "platform/IniFile.h"
#include "platform/qt/ColorDialogService.h"
#include "resources/ImageList.h"
#include "tests/common/TestEnv.h"
#include "views/TDeviceStatusBar.h"
#include "views/TFrmFresnel.h"
#include "views/TPaintBox.h"
#include "views/ViewFakeLink.h"

namespace ovr {
namespace {

using test::ViewFakeLink;

class Fresnel : public ::testing::Test {
 protected:
  // Clears the colour dialog responder, so that no later test gets a scripted answer.
  void TearDown() override { SetColorDialogResponder(nullptr); }

  // A device with this diagram; its measurements: V = 230.5 V, U = 399.25 V, I = 1.5 A, cos phi 0.866 Ind.
  void Device(DiagramId diagram) {
    link.SetDiagramCode(DiagramIdToCode(diagram));
    link.SetPresence(0x1FF, false);
    // Values are 32-bit with the high word first, so each value sits in its odd low word. V1 at
    // words 0-1 is 23050, read as 230.5; U12 at words 6-7 is 39925, read as 399.25; I1 at words
    // 12-13 is 15000, read as 1.5.
    std::vector<uint16_t> m(108, 0);
    for (int k = 0; k < 3; ++k) {
      m[static_cast<size_t>(1 + 2 * k)] = 23050;
      m[static_cast<size_t>(6 + 2 * k)] = 0;
      m[static_cast<size_t>(7 + 2 * k)] = 39925;
      m[static_cast<size_t>(13 + 2 * k)] = 15000;
    }
    for (int j = 0; j < 4; ++j) {
      // Each power factor value word 52+2j is 8660, read as 0.866. The quadrant word after it is 1
      // only for the total (j == 3).
      m[static_cast<size_t>(52 + 2 * j)] = 8660;
      m[static_cast<size_t>(53 + 2 * j)] = j == 3 ? 1 : 0;
    }
    link.SetBlock(0x0500, m);
    link.SetFloats(0x2000, {0.0f, -2.0944f, 2.0944f, 0.5236f, -1.5708f, 2.618f, -0.5236f, -2.618f, 1.5708f});
  }
  void Open() {
    form.load(&link, &device, &images);
    form.FormActivate();
  }
  std::vector<int32_t> Types() {
    ComboBoxItemList items(*form.CBType);
    std::vector<int32_t> ids;
    // ObjectAt gives the id stored with each combo item, so the list holds type ids in combo
    // order.
    for (int i = 0; i < items.Count(); ++i) ids.push_back(items.ObjectAt(i));
    return ids;
  }
  void Select(PhasorTypeId type) {
    ComboBoxItemList items(*form.CBType);
    // IndexOfResId finds the combo position of the id.
    form.CBType->setCurrentIndex(IndexOfResId(items, type));
  }
  IniFile Ini(const std::string& text) {
    // The temporary stream writes and closes the file before IniFile reads it.
    std::ofstream(dir.file("ovrelset2.ini")) << text;
    return IniFile(dir.file("ovrelset2.ini"));
  }
  QString Status() const { return form.StatusBar1->Text(); }

  test::TempDir dir;
  ImageList images = MakeMainImageList();
  ViewFakeLink link;
  TOvrel2 device;
  TFrmFresnel form;
};

TEST_F(Fresnel, AnOpeningReadsTheDiagramAndPollsTheMeasurements) {
  Device(3046);
  Open();
  EXPECT_FALSE(form.FirstActivate);
  EXPECT_EQ(form.IdStrSchema, 3046);
  EXPECT_EQ(form.SelectedType(), kPhasorV);
  EXPECT_EQ(Status(), "OK");
  EXPECT_TRUE(form.Timer1->isActive());
  // Two exchanges: the metrology read and the first poll.
  EXPECT_EQ(form.AnimStep, 2);
  EXPECT_DOUBLE_EQ(form.ValV[2], 230.5);
  EXPECT_DOUBLE_EQ(form.ValU[0], 399.25);
  EXPECT_DOUBLE_EQ(form.ValI[1], 1.5);
  // The expected value is the float literal, because the angle was stored as a float.
  EXPECT_DOUBLE_EQ(form.AngU[0], 0.5236f);
  EXPECT_DOUBLE_EQ(form.AngI[2], 1.5708f);
  EXPECT_DOUBLE_EQ(form.CosPhi[3].value, 0.866);
  EXPECT_EQ(form.CosPhi[3].quadrant, 1);
  EXPECT_EQ(form.AxisText[1], QString::fromUtf8("90°"));
  // The poll reads the presence, the measurements and the vectors, in that order.
  std::vector<uint16_t> reads;
  for (const test::FakeRequest& r : link.Requests) reads.push_back(r.First);
  // 0xE000 is the activation's metrology read; the poll's three reads follow it.
  EXPECT_EQ(reads, (std::vector<uint16_t>{0xE000, 0x0074, 0x0500, 0x2000}));
  form.finish();
  EXPECT_FALSE(link.IsOpen());
  EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(Fresnel, SinglePairDiagramOffersVPlusIAndIPlusV) {
  Device(3007);
  Open();
  // Diagram 3007 offers only the ids 113 and 114.
  EXPECT_EQ(Types(), (std::vector<int32_t>{113, 114}));
  EXPECT_EQ(form.CBType->currentText(), "V + I");
}

TEST_F(Fresnel, TheTypeIsKeptWhenTheNextDeviceOffersIt) {
  Device(3033);
  Open();
  Select(kPhasorU);
  form.finish();
  Device(3035);
  Open();
  // Diagram 3035 offers kPhasorU too, so the earlier choice is kept.
  EXPECT_EQ(form.SelectedType(), kPhasorU);
  EXPECT_EQ(Types().size(), 7u);
  form.finish();
  Device(3030);
  Open();
  EXPECT_EQ(form.SelectedType(), kPhasorI) << "the new diagram's first type";
  form.finish();
  link.SetDiagramCode(0);  // a code the catalogue does not know
  Open();
  EXPECT_EQ(form.IdStrSchema, 1000);
  // An unknown diagram offers no types, and the selection falls to 0.
  EXPECT_TRUE(Types().empty());
  EXPECT_EQ(form.SelectedType(), 0);
}

TEST_F(Fresnel, SettingsStartWithTheStoredDiagramsType) {
  struct Case {
    const char* ini;
    PhasorTypeId selected;
  };
  const Case cases[] = {
      {"[Fresnel]\r\nIdStrSchema=3033\r\n", kPhasorU},                   // TypeFresnel absent
      {"[Fresnel]\r\nIdStrSchema=3033\r\nTypeFresnel=-1\r\n", kPhasorU},  // -1
      {"[Fresnel]\r\nIdStrSchema=3033\r\nTypeFresnel=116\r\n", kPhasorIU},
      {"[Fresnel]\r\nIdStrSchema=3033\r\nTypeFresnel=110\r\n", 0},        // not offered: nothing selected
      {"[Fresnel]\r\nIdStrSchema=77\r\nTypeFresnel=junk\r\n", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    IniFile ini = Ini(c.ini);
    // Each case loads into the same form; only the resulting selection is compared.
    form.LoadSettings(ini);
    EXPECT_EQ(form.SelectedType(), c.selected) << c.ini;
  }
}

TEST_F(Fresnel, ColoursAndTypeSurviveARestart) {
  IniFile empty = Ini("");
  form.LoadSettings(empty);
  // LabelFontColor returns 0x00BBGGRR. 0xC800 is green 200, the QColor(0, 200, 0) the dialog is
  // offered further down.
  EXPECT_EQ(LabelFontColor(form.LVP[0]), 0xC800);
  EXPECT_EQ(LabelFontColor(form.LValVS[2]), 0x8000FF);
  EXPECT_EQ(form.LVS[1]->palette().color(QPalette::WindowText), QColor(255, 128, 0)) << "0x00BBGGRR, red low";

  Device(3033);
  Open();
  Select(kPhasorUI);
  SetColorDialogResponder([](const QColor&) { return QColor(10, 20, 30); });
  // The double click opens the colour dialog, and the responder answers QColor(10, 20, 30). That
  // colour is saved as I2Color and shown on LValVS[1].
  form.LVS2DblClick();
  form.finish();
  // The IniFile object is bound to the file path, so saving writes the file that saved reads back.
  form.SaveSettings(empty);
  const IniFile saved(dir.file("ovrelset2.ini"));
  EXPECT_EQ(saved.ReadString("Fresnel", "I2Color", ""), "1971210") << "30 * 65536 + 20 * 256 + 10";
  // 51200 is 0xC800 in decimal: the default V1 colour, unchanged.
  EXPECT_EQ(saved.ReadString("Fresnel", "V1Color", ""), "51200");
  EXPECT_EQ(saved.ReadString("Fresnel", "IdStrSchema", ""), "3033");
  // 115 is the id of kPhasorUI.
  EXPECT_EQ(saved.ReadString("Fresnel", "TypeFresnel", ""), "115");

  TFrmFresnel next;
  // A new form restores the type and colours from the file alone, with no device opened.
  next.LoadSettings(empty);
  EXPECT_EQ(next.SelectedType(), kPhasorUI);
  EXPECT_EQ(next.LValVS[1]->palette().color(QPalette::WindowText), QColor(10, 20, 30));
}

TEST_F(Fresnel, AColourChangeRepaintsOnlyWhenTheColourChanges) {
  int paints = 0;
  // Keeps the original paint handler, so the counting wrapper still draws.
  auto paint = form.PBFresnel->OnPaint;
  form.PBFresnel->OnPaint = [&](QPainter& p) {
    ++paints;
    paint(p);
  };
  form.show();
  QApplication::processEvents();
  // Flushes pending paints, resets the count, runs the action and flushes again, so only the
  // paints the action caused are counted.
  const auto repaints = [&](const std::function<void()>& action) {
    QApplication::processEvents();
    paints = 0;
    action();
    QApplication::processEvents();
    return paints;
  };
  QColor offered;
  // Returning nullopt acts as a cancelled dialog; the colour the dialog opened on is recorded.
  SetColorDialogResponder([&offered](const QColor& initial) -> std::optional<QColor> {
    offered = initial;
    return std::nullopt;
  });
  EXPECT_EQ(repaints([&] { form.LVP1DblClick(); }), 0) << "cancelled";
  EXPECT_EQ(offered, QColor(0, 200, 0)) << "the dialog opens on the vector's colour";
  SetColorDialogResponder([](const QColor& initial) { return initial; });
  EXPECT_EQ(repaints([&] { form.LVP1DblClick(); }), 0) << "the same colour";
  SetColorDialogResponder([](const QColor&) { return QColor(0, 0, 255); });
  // At least one paint, since the number of paint events may vary.
  EXPECT_GE(repaints([&] { form.LVP3DblClick(); }), 1);
  // 0xFF0000 is blue in the 0x00BBGGRR form; the vector's label and its value label change
  // together.
  EXPECT_EQ(LabelFontColor(form.LVP[2]), 0xFF0000);
  EXPECT_EQ(LabelFontColor(form.LValVP[2]), 0xFF0000);
  EXPECT_EQ(LabelFontColor(form.LVP[0]), 0xC800);
  form.hide();
}

TEST_F(Fresnel, ALinkThatDoesNotOpenStillOpensTheWindow) {
  Device(3046);
  // 30 comes out as the "non défini" text.
  link.OpenResult = 30;
  Open();
  EXPECT_EQ(Status(), QString::fromUtf8("Port de communication non défini"));
  EXPECT_FALSE(form.FirstActivate) << "cleared in every case";
  EXPECT_TRUE(link.Requests.empty());
  EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(Fresnel, AFailedMetrologyReadStartsNoPoll) {
  Device(3046);
  // Fails the first request, the metrology read.
  link.Failures = {12};
  Open();
  EXPECT_EQ(Status(), "Echec de communication");
  EXPECT_FALSE(form.FirstActivate);
  EXPECT_FALSE(form.Timer1->isActive());
  form.FormActivate();
  // Only the failed read was sent; unlike TFrmDiagIn, a later activation does not retry it.
  EXPECT_EQ(link.Requests.size(), 1u) << "not tried again in this opening";
}

TEST_F(Fresnel, AFailedPollKeepsTheValuesAndTheirTextsAndPollsAgain) {
  Device(3046);
  Open();
  // An offscreen target for painting the diagram before its texts are read.
  QImage image(396, 396, QImage::Format_RGB32);
  {
    QPainter p(&image);
    form.PBFresnelPaint(p);
  }
  const QString angle = form.LValPhiP[0]->text();
  EXPECT_EQ(angle, QString::fromUtf8("240.0 °"));
  // New angles that a good vector read would store.
  link.SetFloats(0x2000, {1, 1, 1, 1, 1, 1, 1, 1, 1});
  link.Failures = {0, 0, 13};  // the vector read fails
  form.Timer1Timer();
  EXPECT_EQ(Status(), QString::fromUtf8("Défaut de crc"));
  EXPECT_TRUE(form.Timer1->isActive());
  // AngV[1] still holds the first poll's -2.0944.
  EXPECT_DOUBLE_EQ(form.AngV[1], -2.0944f);
  {
    QPainter p(&image);
    form.PBFresnelPaint(p);
  }
  EXPECT_EQ(form.LValPhiP[0]->text(), angle) << "the texts of the last good poll";
  link.Failures = {0, 13};  // the measurement read fails
  std::vector<uint16_t> m(108, 0);
  // A zero block, which would read back as zeros if the failed read had been taken.
  link.SetBlock(0x0500, m);
  form.Timer1Timer();
  EXPECT_DOUBLE_EQ(form.ValV[0], 230.5);
  EXPECT_TRUE(form.Timer1->isActive());
}

TEST_F(Fresnel, PollingEndsWhenTheLinkIsFoundClosed) {
  Device(3046);
  Open();
  const size_t requests = link.Requests.size();
  // Closed from outside; the poll must stop without sending anything.
  link.Close();
  form.Timer1Timer();
  EXPECT_FALSE(form.Timer1->isActive());
  EXPECT_EQ(link.Requests.size(), requests);
  // The values shown are no longer read: the status says so instead of the last "OK".
  EXPECT_EQ(Status(), QString::fromUtf8("Port de communication fermé"));
  EXPECT_EQ(form.StatusBar1->IconIndex(), 23);
}

}  // namespace
}  // namespace ovr
