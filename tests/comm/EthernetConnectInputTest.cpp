// The TCP link's connect lets the event loop run (paint events, timers) but holds the user's input: a key or a
// request to close a window made before or during the connect waits until Open has returned, so that no command
// of the user's runs in the middle of it. The input goes the way a desktop's does: queued in the window system's
// queue for a shown window, taken in when an event loop takes in that queue.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QTcpServer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <utility>

#include "comm/TCommEthernet.h"

namespace ovr {
namespace {

// A plain window that counts the keys it takes in and, watching its QWindow, notes where it was last moved to.
class InputWindow : public QWidget {
 public:
  int keys = 0;
  QPoint movedTo;

 protected:
  void keyPressEvent(QKeyEvent*) override { ++keys; }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == windowHandle() && e->type() == QEvent::Move) movedTo = static_cast<QMoveEvent*>(e)->pos();
    return QWidget::eventFilter(watched, e);
  }
};

TEST(EthernetConnectInput, UserInputWaitsUntilTheConnectHasEnded) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  TConfigCommEthernet config;
  config.SetIpAdr("127.0.0.1");
  config.SetPort(server.serverPort());
  TCommEthernet link(&config);

  InputWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWindow* handle = window.windowHandle();
  handle->installEventFilter(&window);
  const QRect before = handle->geometry();
  const QPoint target = before.topLeft() + QPoint(37, 23);

  // A key and a close request wait in the window system's queue, then a move of the window, which is not user
  // input and which a loop that holds user input still takes in.
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      handle, QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
  QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(handle);
  QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::AsynchronousDelivery>(
      handle, QRect(target, before.size()));

  ASSERT_EQ(link.Open(), rc::Ok);
  // The connect's event loop ran and took in the window system's queue past the key and the close: the move has
  // reached the window. That the loop runs at all does not depend on the machine: to 127.0.0.1 the kernel makes the
  // connection at once, but a non-blocking connect reports it "in progress" all the same (the peer's answer is
  // handled only as the call returns), and the socket learns that it is connected from its notifier, inside the
  // link's event loop. Were the connection known before the loop, this check would fail rather than the case pass
  // unseen. The window system's queue is taken in order, so a loop that took in user input would have delivered the
  // key and the close before the move.
  EXPECT_EQ(std::make_pair(window.movedTo.x(), window.movedTo.y()), std::make_pair(target.x(), target.y()))
      << "the connect's event loop took in the window system's queue";
  EXPECT_EQ(window.keys, 0) << "the key waits";
  EXPECT_TRUE(window.isVisible()) << "the close request waits";

  // Once Open has returned, the next event loop takes them in.
  QCoreApplication::processEvents();
  EXPECT_EQ(window.keys, 1);
  EXPECT_FALSE(window.isVisible());
  link.Close();
}

}  // namespace
}  // namespace ovr
