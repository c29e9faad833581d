#pragma once
// Shared set-up of the spin edit tests: a shown window holding the control and a second field to move the
// focus to, a beep counter and event counters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "controls/Beep.h"

namespace ovr::test {

template <typename Spin>
class SpinWindow {
 public:
  SpinWindow() : window_(std::make_unique<QWidget>()) {
    auto* layout = new QVBoxLayout(window_.get());
    spin = new Spin(window_.get());
    spin->setObjectName(QStringLiteral("spin"));
    other = new QLineEdit(window_.get());
    other->setObjectName(QStringLiteral("other"));
    layout->addWidget(spin);
    layout->addWidget(other);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  QWidget* window() const { return window_.get(); }

  // Gives the focus to the spin edit with the keyboard, then types.
  void Focus() {
    spin->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void Leave() {
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  // Replaces the whole text by typing.
  void Type(const QString& keys) {
    spin->selectAll();
    QTest::keyClicks(spin, keys);
  }

  Spin* spin = nullptr;
  QLineEdit* other = nullptr;

 private:
  std::unique_ptr<QWidget> window_;
};

class BeepCounter {
 public:
  BeepCounter() : hook_([this] { ++count; }) {}
  int count = 0;

 private:
  ScopedBeepHook hook_;
};

}  // namespace ovr::test
