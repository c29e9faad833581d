// Every live window holds the program-wide exchange and its own busy flag only for the length of an exchange:
// an exception in the middle of a poll releases both, and the window polls on.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <stdexcept>

#include "comm/TOvrel2.h"
#include "model/Diagrams.h"
#include "resources/ImageList.h"
#include "views/DeviceExchange.h"
#include "views/TDiagForm.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmFresnel.h"
#include "views/TFrmGalva.h"
#include "views/TFrmInst.h"
#include "views/ViewFakeLink.h"

namespace ovr {
namespace {

// A link whose next read throws, as an allocation that fails in the middle of an exchange would, and that notes
// a read made outside the program-wide exchange.
class ThrowingLink : public test::ViewFakeLink {
 public:
  TResultCode ReadRegisters(uint16_t first, uint16_t count, uint16_t* words) override {
    if (!DeviceExchange::Running()) ++ReadsOutsideAnExchange;
    if (ThrowNext) {
      ThrowNext = false;
      throw std::runtime_error("read failed");
    }
    return ViewFakeLink::ReadRegisters(first, count, words);
  }
  bool ThrowNext = false;
  int ReadsOutsideAnExchange = 0;
};

class ExchangeGuard : public ::testing::Test {
 public:
  ExchangeGuard() {
    link.SetDiagramCode(DiagramIdToCode(3045));
    link.SetPresence(0x1FF, false);
  }
  // One poll throws; the exchange and the window's flag are released, and the next poll reads the device.
  void ThrowThenPoll(const std::function<void()>& poll) {
    link.ThrowNext = true;
    EXPECT_THROW(poll(), std::runtime_error);
    EXPECT_FALSE(DeviceExchange::Running());
    const size_t requests = link.Requests.size();
    poll();
    EXPECT_GT(link.Requests.size(), requests) << "the window polls on";
  }

  ImageList images = MakeMainImageList();
  ThrowingLink link;
  TOvrel2 device;
};

// The diagnostics and the phasor diagram stop their timer while a poll runs: a poll that throws leaves the next
// one due, and every read of theirs is made inside the program-wide exchange.
template <class Form>
void PollsOnAfterAThrowingPoll(ExchangeGuard& guard) {
  ThrowingLink& link = guard.link;
  Form form;
  form.load(&link, &guard.device, &guard.images);
  form.FormActivate();
  ASSERT_FALSE(form.FirstActivate);
  link.ThrowNext = true;
  EXPECT_THROW(form.Timer1Timer(), std::runtime_error);
  EXPECT_TRUE(form.Timer1->isActive()) << "the next poll stays due";
  guard.ThrowThenPoll([&] { form.Timer1Timer(); });
  EXPECT_EQ(link.ReadsOutsideAnExchange, 0);
  form.finish();
}

TEST_F(ExchangeGuard, InputDiagnostics) { PollsOnAfterAThrowingPoll<TFrmDiagIn>(*this); }

TEST_F(ExchangeGuard, PhasorDiagram) { PollsOnAfterAThrowingPoll<TFrmFresnel>(*this); }

TEST_F(ExchangeGuard, AnActivationThatThrowsIsTriedAgain) {
  TFrmDiagIn form;
  form.load(&link, &device, &images);
  link.ThrowNext = true;
  EXPECT_THROW(form.FormActivate(), std::runtime_error);
  EXPECT_FALSE(DeviceExchange::Running());
  form.FormActivate();
  EXPECT_FALSE(form.FirstActivate);
  EXPECT_EQ(form.DeviceDiagram, 3045);
  form.finish();
}

// The instantaneous values and the gauges leave their timer running: a tick that throws leaves the window free
// for the next one.
template <class Form>
void TicksOnAfterAThrowingTick(ExchangeGuard& guard) {
  ThrowingLink& link = guard.link;
  Form form;
  form.load(&link, &guard.device, &guard.images);
  form.FormActivate();
  guard.ThrowThenPoll([&] { form.TimerInstTimer(); });
  form.finish();
}

TEST_F(ExchangeGuard, InstantaneousValues) { TicksOnAfterAThrowingTick<TFrmInst>(*this); }

TEST_F(ExchangeGuard, Gauges) { TicksOnAfterAThrowingTick<TFrmGalva>(*this); }

TEST_F(ExchangeGuard, OutputForcing) {
  TDiagForm form;
  form.load(&link, &device, &images);
  ThrowThenPoll([&] { form.Timer1Timer(); });
  form.finish();
}

// The diagnostics and the phasor diagram hold the program-wide exchange: a tick that falls due inside another
// window's exchange is skipped, and tried again a second later.
TEST_F(ExchangeGuard, ATickInsideAnotherExchangeIsSkipped) {
  TFrmDiagIn diagnostics;
  TFrmFresnel phasor;
  for (TDeviceViewForm* form : std::initializer_list<TDeviceViewForm*>{&diagnostics, &phasor}) {
    form->load(&link, &device, &images);
    form->FormActivate();
    const size_t requests = link.Requests.size();
    {
      const DeviceExchange running;
      form->Timer1Timer();
    }
    EXPECT_EQ(link.Requests.size(), requests) << form->objectName().toStdString();
    EXPECT_TRUE(form->Timer1->isActive()) << form->objectName().toStdString();
    form->Timer1Timer();
    EXPECT_GT(link.Requests.size(), requests) << form->objectName().toStdString();
    form->finish();
  }
}

}  // namespace
}  // namespace ovr
