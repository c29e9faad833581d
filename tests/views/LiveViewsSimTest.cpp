// The input diagnostics and the phasor diagram against the simulated transducer (three-phase four-wire
// diagram WD45), over Modbus TCP on loopback.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "comm/TOvrel2.h"
#include "model/Diagrams.h"
#include "resources/ImageList.h"
#include "resources/StatusKind.h"
#include "tests/sim/DeviceSimLink.h"
#include "views/TDeviceStatusBar.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmFresnel.h"

namespace ovr {
namespace {

using test::DeviceSimLink;
using test::Transport;

class LiveViewsSim : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sim_ = std::make_unique<DeviceSimLink>(Transport::Tcp, std::vector<std::string>{"--model", "MX19", "--diagram", "WD45"});
  }
  static void TearDownTestSuite() { sim_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(sim_->ready());
    sim_->link().Close();
    sim_->sim().Command("phase-order ok");
  }

  static std::unique_ptr<DeviceSimLink> sim_;
  ImageList images = MakeMainImageList();
  TOvrel2 device;
};

std::unique_ptr<DeviceSimLink> LiveViewsSim::sim_;

TEST_F(LiveViewsSim, TheDiagnosticsShowACorrectlyWiredThreePhaseDevice) {
  TFrmDiagIn form;
  form.load(&sim_->link(), &device, &images);
  form.FormActivate();
  EXPECT_EQ(form.StatusBar1->Text(), "OK");
  EXPECT_EQ(form.DeviceDiagram, 3045);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(form.IVOk[k]->isVisibleTo(&form)) << k;
    EXPECT_TRUE(form.IIOk[k]->isVisibleTo(&form)) << k;
    EXPECT_EQ(form.STPhase[k]->text(), QString::fromUtf8("Récepteur"));
  }
  EXPECT_TRUE(form.IOdpOk->isVisibleTo(&form));
  EXPECT_TRUE(form.ICablageOk->isVisibleTo(&form));

  // The device reports a wrong phase order and a missing third current.
  ASSERT_EQ(sim_->sim().Command("set 0x0074 1 0x0FF"), "ok");
  form.Timer1Timer();
  EXPECT_TRUE(form.IOdpBad->isVisibleTo(&form));
  EXPECT_TRUE(form.IIBad[2]->isVisibleTo(&form));
  EXPECT_TRUE(form.ICablageBad->isVisibleTo(&form));
  sim_->sim().Command("live");
  form.finish();
  EXPECT_FALSE(sim_->link().IsOpen());
}

// Whatever wiring diagram the device is set to, a correctly wired device passes the wiring test.
TEST_F(LiveViewsSim, EveryDiagramOfACorrectlyWiredDeviceIsFoundCorrect) {
  TFrmDiagIn form;
  for (DiagramId d = 3001; d <= 3053; ++d) {
    const uint32_t code = DiagramIdToCode(d);
    ASSERT_EQ(sim_->sim().Command("set 0xE008 " + std::to_string(code >> 16) + " " + std::to_string(code & 0xFFFF)),
              "ok");
    form.load(&sim_->link(), &device, &images);
    form.FormActivate();
    EXPECT_EQ(form.DeviceDiagram, d);
    EXPECT_TRUE(form.ICablageOk->isVisibleTo(&form)) << d << " presence " << device.StatusMap.PresenceWord;
    form.finish();
  }
  const uint32_t wd45 = DiagramIdToCode(3045);
  sim_->sim().Command("set 0xE008 " + std::to_string(wd45 >> 16) + " " + std::to_string(wd45 & 0xFFFF));
}

TEST_F(LiveViewsSim, ThePhasorDiagramShowsTheSimulatorsValues) {
  TFrmFresnel form;
  form.load(&sim_->link(), &device, &images);
  form.FormActivate();
  EXPECT_EQ(form.StatusBar1->Text(), "OK");
  EXPECT_EQ(form.IdStrSchema, 3045);
  EXPECT_EQ(form.SelectedType(), kPhasorV);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_GT(form.ValV[k], 50.0) << k;
    EXPECT_GT(form.ValI[k], 0.0) << k;
  }
  // V2 lags V1 by 120 degrees: V2 - V1 reads 240 degrees.
  const double deg = (form.AngV[1] - form.AngV[0]) * 180 / std::numbers::pi;
  EXPECT_NEAR(std::fmod(deg + 720, 360), 240, 0.1);
  EXPECT_GT(form.CosPhi[3].value, 0.8);
  QImage image(396, 396, QImage::Format_RGB32);
  QPainter painter(&image);
  form.PBFresnelPaint(painter);
  EXPECT_EQ(form.LValPhiP[0]->text(), QString::fromUtf8("240.0 °"));
  EXPECT_TRUE(form.LValVP[0]->text().endsWith(" V"));
  form.finish();
  EXPECT_FALSE(sim_->link().IsOpen());
}

// A device that drops out for three seconds and comes back on the same port: the diagnostics and the phasor
// diagram stop polling when they find the link closed, and say so in the status instead of keeping the last "OK"
// over values nobody reads any more. They do not poll the device that came back: the user reopens the window.
class DeviceDropsOut : public ::testing::Test {
 protected:
  void Start(int port) {
    sim_.emplace(std::vector<std::string>{"--model", "MX19", "--diagram", "WD45", "--tcp-port", std::to_string(port)});
    ASSERT_TRUE(sim_->ready());
  }
  void SetUp() override {
    Start(0);
    port_ = sim_->tcpPort();
    config_.SetIpAdr(sim_->tcpHost());
    config_.SetPort(port_);
    config_.SetTimeout(1000);
    config_.SetTimeReverse(0);
    config_.SetMaxRetry(2);
    ASSERT_EQ(sim_->Command("set 0x0500 0x0012 0xD680"), "ok");  // V1 12345.6 V
  }
  // The window polls while the device is there, drops out for 3 s and comes back.
  void DropOut(TDeviceViewForm& form) {
    form.load(&link_, &device_, &images_);
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.FirstActivate; }, 10000));
    QTest::qWait(1500);
    ASSERT_EQ(form.StatusBar1->Text(), "OK");
    ASSERT_EQ(form.StatusBar1->IconIndex(), kImgStatusOK);
    sim_.reset();
    QTest::qWait(3000);
    // However loaded the machine, the device stays away until the window has met its absence.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Timer1->isActive(); }, 10000));
    Start(port_);
    QTest::qWait(2500);
  }
  void ExpectStopped(TDeviceViewForm& form) {
    EXPECT_EQ(form.StatusBar1->Text(), QString::fromUtf8("Port de communication fermé"));
    EXPECT_EQ(form.StatusBar1->IconIndex(), kImgStatusError);
    EXPECT_FALSE(form.Timer1->isActive());
    sim_->ClearLog();
    QTest::qWait(1200);
    EXPECT_TRUE(sim_->Log().empty()) << "no poll of the device that came back";
    form.finish();
    form.hide();
  }

  std::optional<test::SimProcess> sim_;
  int port_ = 0;
  TConfigCommEthernet config_;
  TCommEthernet link_{&config_};
  TOvrel2 device_;
  ImageList images_ = MakeMainImageList();
};

TEST_F(DeviceDropsOut, ThePhasorDiagramSaysItsValuesAreStale) {
  TFrmFresnel form;
  DropOut(form);
  EXPECT_DOUBLE_EQ(form.ValV[0], 12345.6) << "the values of the last good poll stay";
  ExpectStopped(form);
}

TEST_F(DeviceDropsOut, TheInputDiagnosticsSayTheirMarksAreStale) {
  TFrmDiagIn form;
  DropOut(form);
  EXPECT_TRUE(form.ICablageOk->isVisibleTo(&form)) << "the marks of the last good poll stay";
  ExpectStopped(form);
}

}  // namespace
}  // namespace ovr
