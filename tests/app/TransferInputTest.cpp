// Keys and clicks made while the main window's read waits on a slow device are dropped, not carried out once
// the read has ended. The input goes the way a desktop's does: queued for the window from another thread
// while the window is blocked in the exchange, and taken in when the window next lets messages run.
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>

#include "app/TFormCommPC.h"
#include "app/TransferInput.h"
#include "tests/app/DeviceWorkflowFixture.h"

namespace ovr {
namespace {

using test::Road;
using test::ScriptedMessages;

// Real time; the first clock reading after Arm (inside the read's first exchange) runs the hook once.
class HookClock : public SystemClock {
 public:
  int64_t NowMs() override {
    if (hook_) {
      auto hook = std::move(hook_);
      hook_ = nullptr;
      hook();
    }
    return SystemClock::NowMs();
  }
  void Arm(std::function<void()> hook) { hook_ = std::move(hook); }
  bool Fired() const { return !hook_; }

 private:
  std::function<void()> hook_;
};

enum class Gesture { KeyF4, ClickEcriture };

struct InputCase {
  Road road;
  Gesture gesture;
};

void PrintTo(const InputCase& c, std::ostream* out) {
  *out << (c.road == Road::Tcp ? "tcp" : "rtu") << (c.gesture == Gesture::KeyF4 ? "_F4" : "_click_Ecriture");
}

class InputDuringRead : public test::DeviceWorkflowTest, public ::testing::WithParamInterface<InputCase> {
 protected:
  void TearDown() override {
    if (injector_.joinable()) injector_.join();
    test::DeviceWorkflowTest::TearDown();
  }

  // Queues the gesture for the main window from another thread, as a desktop's input arrives; each event is
  // taken in when the window lets messages run again.
  void Inject(Gesture gesture) {
    QWindow* window = W().windowHandle();
    const QPoint at = W().BitBtn2->mapTo(&W(), W().BitBtn2->rect().center());
    const QPointF global = window->mapToGlobal(QPointF(at));
    QPointingDevice::primaryPointingDevice();  // made here, in the window's thread
    injector_ = std::thread([this, window, at, global, gesture] {
      posting_ = true;
      if (gesture == Gesture::KeyF4) {
        qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier);
      } else {
        qt_handleMouseEvent(window, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, 1000);
        qt_handleMouseEvent(window, QPointF(at), global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, 1100);
      }
      posted_ = true;
    });
    while (!posting_) std::this_thread::yield();
  }

  HookClock hookClock_;
  std::thread injector_;
  std::atomic<bool> posting_{false}, posted_{false};
};

TEST_P(InputDuringRead, IsDroppedNotCarriedOutAfterwards) {
  const InputCase c = GetParam();
  Start(c.road, {"--model", "MX19"});
  // A slow device: every reply comes 200 ms late, well within the link's time-out.
  FormCommPC->GetCurrentConfig()->SetTimeout(1000);
  ASSERT_EQ(Sim().Command("fault delay 200"), "ok");
  SetClock(&hookClock_);
  W().CreateLink();
  // The configuration of the device's model, so that "Ecriture" is enabled during the read.
  W().Config.Description.SetModel(1019);
  W().UpdateActions();
  ASSERT_TRUE(W().ActionProdEcriture->isEnabled());
  ASSERT_TRUE(W().BitBtn2->isEnabled());

  W().FirstActivate = false;
  W().show();
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));

  ScriptedMessages boxes;  // none: no write, no "Ecriture OK"
  hookClock_.Arm([&] { Inject(c.gesture); });
  QTest::keyClick(W().windowHandle(), Qt::Key_F5);
  EXPECT_TRUE(hookClock_.Fired());
  // The gesture has been taken in by now, or is taken in here; either way it must come to nothing.
  for (int i = 0; i < 500 && !posted_; ++i) QTest::qWait(10);
  EXPECT_TRUE(posted_);

  EXPECT_EQ(StatusText(), "OK");
  EXPECT_EQ(W().Config.Description.Model(), 1019);
  EXPECT_EQ(Commands(), std::vector<std::string>{}) << "no write command reached the device";
  W().hide();
}

INSTANTIATE_TEST_SUITE_P(Roads, InputDuringRead,
                         ::testing::Values(InputCase{Road::Rtu, Gesture::KeyF4},
                                           InputCase{Road::Rtu, Gesture::ClickEcriture},
                                           InputCase{Road::Tcp, Gesture::KeyF4},
                                           InputCase{Road::Tcp, Gesture::ClickEcriture}));

// The discard on its own: the main window's own widgets lose their clicks and keys, a window of its own (a
// question box of the transfer) keeps them, and a request to close is let through.
TEST(TransferInputDiscard, DropsTheWindowsInputOnlyAndLetsCloseThrough) {
  QWidget window;
  auto* button = new QPushButton("Ecriture", &window);
  auto* edit = new QLineEdit(&window);
  QDialog box(&window);
  auto* answer = new QPushButton("Oui", &box);
  int windowClicks = 0, boxClicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++windowClicks; });
  QObject::connect(answer, &QPushButton::clicked, [&] { ++boxClicks; });
  {
    const TransferInputDiscard discard(window);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClicks(edit, "abc");
    QTest::mouseClick(answer, Qt::LeftButton);
    QCloseEvent close;
    close.ignore();
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_TRUE(close.isAccepted()) << "the close request reaches the window";
  }
  EXPECT_EQ(windowClicks, 0);
  EXPECT_EQ(edit->text(), "");
  EXPECT_EQ(boxClicks, 1);
  // Afterwards the window takes its input again.
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::keyClicks(edit, "abc");
  EXPECT_EQ(windowClicks, 1);
  EXPECT_EQ(edit->text(), "abc");
}

}  // namespace
}  // namespace ovr
