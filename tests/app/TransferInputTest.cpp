// Keys and clicks made while the main window reads from or writes to a slow device are dropped, not carried out
// once the transfer has ended; a request to close the window waits for the transfer and is answered after it.
// The input goes the way a desktop's does: queued for the window from another thread while the window is
// blocked in the exchange, and taken in when the window next lets messages run.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <qpa/qwindowsysteminterface.h>
#include <string>
#include <thread>
#include <vector>

#include "app/TFormCommPC.h"
#include "app/TransferInput.h"
#include "tests/app/DeviceWorkflowFixture.h"

namespace ovr {
namespace {

using test::Road;
using test::ScriptedMessages;

// The write's 2000 ms wait skipped; the first clock reading after Arm (inside the transfer's first exchange) runs
// the hook once.
class HookClock : public test::SkipLongWaits {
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

enum class Kind { Read, Write };
enum class Gesture { KeyF4, ClickEcriture, Close };

struct InputCase {
  Kind kind;
  Road road;
  Gesture gesture;
};

void PrintTo(const InputCase& c, std::ostream* out) {
  *out << (c.kind == Kind::Read ? "read_" : "write_") << (c.road == Road::Tcp ? "tcp" : "rtu")
       << (c.gesture == Gesture::KeyF4 ? "_F4" : c.gesture == Gesture::ClickEcriture ? "_click_Ecriture" : "_close");
}

class TransferInput : public test::DeviceWorkflowTest {
 protected:
  void TearDown() override {
    if (injector_.joinable()) injector_.join();
    test::DeviceWorkflowTest::TearDown();
  }

  // The main window shown and active, on a device whose replies come 200 ms late (well within the link's
  // time-out), with "Ecriture" enabled. Before a write the device is read first, so that the configuration is
  // the device's own and the write asks nothing; an RS485 link takes a model with an RS485 card, whose settings
  // the PC side follows after the write.
  void Prepare(Kind kind, Road road) {
    const char* model = kind == Kind::Write && road == Road::Rtu ? "MX14" : "MX19";
    Start(road, {"--model", model});
    if (kind == Kind::Write) {
      ScriptedMessages none;
      W().ActionProdLectureExecute();
      ASSERT_EQ(StatusText(), "OK");
    } else {
      W().Config.Description.SetModel(1019);
    }
    FormCommPC->GetCurrentConfig()->SetTimeout(1000);
    ASSERT_EQ(Sim().Command("fault delay 200"), "ok");
    hookClock_.skipped.clear();
    SetClock(&hookClock_);
    W().CreateLink();
    W().UpdateActions();
    ASSERT_TRUE(W().ActionProdEcriture->isEnabled());
    ASSERT_TRUE(W().BitBtn2->isEnabled());
    Sim().ClearLog();

    W().FirstActivate = false;
    W().show();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  }

  // The key of the transfer, as the user types it; the gesture is made during the transfer's first exchange.
  void RunTransfer(Kind kind, Gesture gesture) {
    hookClock_.Arm([this, gesture] { Inject(gesture); });
    QTest::keyClick(W().windowHandle(), kind == Kind::Read ? Qt::Key_F5 : Qt::Key_F4);
    EXPECT_TRUE(hookClock_.Fired());
    // The gesture has been taken in by now, or is taken in here.
    for (int i = 0; i < 500 && !posted_; ++i) QTest::qWait(10);
    EXPECT_TRUE(posted_);
  }

  // Queues the gesture for the main window from another thread, as a desktop's input arrives; each event is
  // taken in when the window lets messages run again. A close request comes through the window system, as
  // the window manager's close button sends it.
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
      } else if (gesture == Gesture::ClickEcriture) {
        qt_handleMouseEvent(window, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, 1000);
        qt_handleMouseEvent(window, QPointF(at), global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, 1100);
      } else {
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(window);
      }
      posted_ = true;
    });
    // Keys and clicks are delivered at once: their call returns when the window has taken them in. A close
    // request is only queued, so it is known to wait in the queue before the transfer goes on.
    while (!(gesture == Gesture::Close ? posted_ : posting_)) std::this_thread::yield();
  }

  // The command words of one write of the configuration read from the device: the diagram, the ratios, the
  // frequency, the root-three flag, the communication card, then each channel's range and overrun.
  static std::vector<std::string> OneWrite(Road road) {
    return {"0606", "0609", "0605", "0608", road == Road::Tcp ? "0224" : "0205", "0900", "0903", "0900",
            "0903", "0900", "0903", "0900", "0903"};
  }

  HookClock hookClock_;
  std::thread injector_;
  std::atomic<bool> posting_{false}, posted_{false};
};

class InputDuringTransfer : public TransferInput, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputDuringTransfer, IsDroppedNotCarriedOutAfterwards) {
  const InputCase c = GetParam();
  Prepare(c.kind, c.road);
  if (HasFatalFailure()) return;
  {
    // The read shows none; the write its one "Ecriture OK" (a second write would show another).
    ScriptedMessages boxes;
    if (c.kind == Kind::Write) boxes.Expect(Text(53), MsgResult::OK);
    RunTransfer(c.kind, c.gesture);
  }
  EXPECT_EQ(StatusText(), "OK");
  EXPECT_EQ(W().Config.Description.Model(), c.kind == Kind::Write && c.road == Road::Rtu ? 1014 : 1019);
  if (c.kind == Kind::Read)
    EXPECT_EQ(Commands(), std::vector<std::string>{}) << "no write command reached the device";
  else
    EXPECT_EQ(Commands(), OneWrite(c.road)) << "the device was written once";
  W().hide();
}

INSTANTIATE_TEST_SUITE_P(Roads, InputDuringTransfer,
                         ::testing::Values(InputCase{Kind::Read, Road::Rtu, Gesture::KeyF4},
                                           InputCase{Kind::Read, Road::Rtu, Gesture::ClickEcriture},
                                           InputCase{Kind::Read, Road::Tcp, Gesture::KeyF4},
                                           InputCase{Kind::Read, Road::Tcp, Gesture::ClickEcriture},
                                           InputCase{Kind::Write, Road::Rtu, Gesture::KeyF4},
                                           InputCase{Kind::Write, Road::Rtu, Gesture::ClickEcriture},
                                           InputCase{Kind::Write, Road::Tcp, Gesture::KeyF4},
                                           InputCase{Kind::Write, Road::Tcp, Gesture::ClickEcriture}));

// Answers the program's real message boxes as a user does: the box is read for a while (meanwhile the window
// takes in what waited for it), then one of its buttons is clicked. The texts are kept in order.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::function<QMessageBox::StandardButton(const std::string&)> answer)
      : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      if (box != box_) {
        box_ = box;
        ticks_ = 0;
        texts.push_back(ToAnsi(box->text()));
      }
      if (++ticks_ == 10) {
        if (QAbstractButton* button = box->button(answer_(texts.back()))) QTest::mouseClick(button, Qt::LeftButton);
      } else if (ticks_ == 60) {
        // An answered box closes at once; one still shown is hidden here, which ends it, so that the test fails.
        texts.push_back("(the box stayed open after its answer)");
        box->hide();
      }
    });
    timer_.start(20);
  }
  std::vector<std::string> texts;

 private:
  std::function<QMessageBox::StandardButton(const std::string&)> answer_;
  QTimer timer_;
  QPointer<QMessageBox> box_;  // cleared when the box is gone: the next box may take its place in memory
  int ticks_ = 0;
};

// A close request made during a transfer's first exchange, through the window system as the window manager's close
// button sends it; the boxes are answered as a user does.
struct CloseCase {
  Kind kind;
  Road road;
  bool otherNumber;  // the configuration holds another device number than the device's own
};

void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << (c.kind == Kind::Read ? "read_" : "write_") << (c.road == Road::Tcp ? "tcp" : "rtu")
       << (c.otherNumber ? "_other_number" : "");
}

class CloseDuringTransfer : public TransferInput, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringTransfer, WaitsForTheTransferAndIsAnsweredAfterIt) {
  const CloseCase c = GetParam();
  Prepare(c.kind, c.road);
  if (HasFatalFailure()) return;
  if (c.otherNumber) {
    ASSERT_NE(W().Config.Description.NumeroAppareil(), "C3");
    W().Config.Description.SetNumeroAppareil("C3");
  }
  ASSERT_TRUE(W().Config.IsModified()) << "closing asks whether to save";
  // The transfer's own boxes (the device number question answered Yes, "Ecriture OK"), then the closing question,
  // answered No: the window closes without saving.
  BoxAnswerer boxes([](const std::string& text) {
    if (text == Text(51)) return QMessageBox::Yes;
    return text == Text(53) ? QMessageBox::Ok : QMessageBox::No;
  });
  RunTransfer(c.kind, Gesture::Close);
  for (int i = 0; i < 1000 && W().isVisible(); ++i) QTest::qWait(10);
  std::vector<std::string> expected;
  if (c.otherNumber) expected.push_back(Text(51));
  if (c.kind == Kind::Write) expected.push_back(Text(53));
  expected.push_back(Text(31));
  EXPECT_EQ(boxes.texts, expected);
  EXPECT_FALSE(W().isVisible()) << "the request was answered";
  EXPECT_EQ(StatusText(), "OK") << "the transfer went to its end";
  if (c.kind == Kind::Read)
    EXPECT_EQ(Commands(), std::vector<std::string>{}) << "no write command reached the device";
  else
    EXPECT_EQ(Commands(), OneWrite(c.road)) << "the device was written once";
}

INSTANTIATE_TEST_SUITE_P(Roads, CloseDuringTransfer,
                         ::testing::Values(CloseCase{Kind::Read, Road::Rtu, false},
                                           CloseCase{Kind::Read, Road::Tcp, false},
                                           CloseCase{Kind::Read, Road::Rtu, true},
                                           CloseCase{Kind::Read, Road::Tcp, true},
                                           CloseCase{Kind::Write, Road::Rtu, false},
                                           CloseCase{Kind::Write, Road::Tcp, false},
                                           CloseCase{Kind::Write, Road::Rtu, true},
                                           CloseCase{Kind::Write, Road::Tcp, true}),
                         [](const auto& info) {
                           const CloseCase& c = info.param;
                           return std::string(c.kind == Kind::Read ? "Read" : "Write") +
                                  (c.otherNumber ? "OtherNumber" : "") + (c.road == Road::Tcp ? "Tcp" : "Rtu");
                         });

// Records each close event that reaches a widget.
class CloseRecorder : public QObject {
 public:
  CloseRecorder(QWidget& widget, std::vector<std::string>& seen) : seen_(seen) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) seen_.push_back("close");
    return false;
  }

 private:
  std::vector<std::string>& seen_;
};

// The discard on its own: the main window's own widgets lose their clicks and keys, and a request to close the
// window through the window system is held; a window of its own (a box of the transfer) keeps its clicks and its
// close request.
TEST(TransferInputDiscard, DropsTheWindowsInputAndHoldsItsCloseRequestABoxKeepsBoth) {
  QWidget window;
  auto* button = new QPushButton("Ecriture", &window);
  auto* edit = new QLineEdit(&window);
  QDialog box(&window);
  auto* answer = new QPushButton("Oui", &box);
  int windowClicks = 0, boxClicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++windowClicks; });
  QObject::connect(answer, &QPushButton::clicked, [&] { ++boxClicks; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  std::vector<std::string> windowCloses, boxCloses;
  const CloseRecorder windowRecorder(window, windowCloses), boxRecorder(box, boxCloses);
  {
    TransferInputDiscard discard(window);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClicks(edit, "abc");
    QTest::mouseClick(answer, Qt::LeftButton);
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(box.windowHandle());
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(window.windowHandle());
    discard.TakeInWaiting();
    EXPECT_EQ(boxCloses.size(), 1u);
    EXPECT_FALSE(box.isVisible()) << "the box's close request is let through";
    EXPECT_EQ(windowCloses.size(), 0u);
    EXPECT_TRUE(window.isVisible()) << "the window's close request is held";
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

// A close request through the window system waits while the discard lives, a box of the transfer included, and is
// made again after it: the user sees the transfer's box, then the window closing.
TEST(TransferInputDiscard, HoldsACloseRequestUntilItEnds) {
  QWidget window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::vector<std::string> seen;
  const CloseRecorder recorder(window, seen);
  {
    TransferInputDiscard discard(window);
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(window.windowHandle());
    discard.TakeInWaiting();
    EXPECT_TRUE(window.isVisible());
    // The transfer's closing box, answered as a user does: meanwhile the window lets messages run.
    const BoxAnswerer answerer([&seen](const std::string& text) {
      seen.push_back(text);
      return QMessageBox::Ok;
    });
    QMessageBox box(QMessageBox::Information, "Information", "Ecriture OK", QMessageBox::Ok, &window);
    box.exec();
    EXPECT_TRUE(window.isVisible());
  }
  for (int i = 0; i < 500 && window.isVisible(); ++i) QTest::qWait(10);
  EXPECT_EQ(seen, (std::vector<std::string>{"Ecriture OK", "close"}));
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace ovr
