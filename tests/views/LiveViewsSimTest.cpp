// The input diagnostics and the phasor diagram against the simulated transducer (three-phase four-wire
// diagram WD45), over Modbus TCP on loopback.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <cmath>
#include <memory>
#include <numbers>

#include "comm/TOvrel2.h"
#include "model/Diagrams.h"
#include "resources/ImageList.h"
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

}  // namespace
}  // namespace ovr
