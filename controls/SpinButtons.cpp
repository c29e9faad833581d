/*
 * Draws two stacked bevel buttons and turns left-button presses into UpClick or DownClick. A press
 * records the half in pressed_, steps once and starts the repeat timer. Each tick steps again only
 * while over_, kept current by mouseMoveEvent, says the mouse is on that half. Release, disabling
 * and hiding all stop the timer and clear the press.
 */
#include "controls/SpinButtons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace ovr {

SpinButtons::SpinButtons(QWidget* parent) : QWidget(parent) {
  // The buttons never take the focus themselves; a press hands it to the focus control instead.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  resize(kWidth, kHeight);
  connect(&repeat_, &QTimer::timeout, this, &SpinButtons::RepeatTick);
}

QRect SpinButtons::HalfRect(Half half) const {
  // The up half gets the floor of half the height: at 17 pixels, up has 8 rows and down has 9.
  const int top = height() / 2;
  if (half == Half::Up) return QRect(0, 0, width(), top);
  return QRect(0, top, width(), height() - top);
}

SpinButtons::Half SpinButtons::HalfAt(const QPoint& pos) const {
  if (HalfRect(Half::Up).contains(pos)) return Half::Up;
  if (HalfRect(Half::Down).contains(pos)) return Half::Down;
  return Half::None;
}

void SpinButtons::Step(Half half) {
  if (half == Half::Up) emit UpClick();
  if (half == Half::Down) emit DownClick();
}

void SpinButtons::RepeatTick() {
  if (pressed_ == Half::None) {
    repeat_.stop();
    return;
  }
  // The first tick comes after kFirstRepeatMs; from then on, ticks come every kRepeatMs.
  repeat_.setInterval(kRepeatMs);
  if (over_) Step(pressed_);
}

void SpinButtons::Release() {
  repeat_.stop();
  if (pressed_ == Half::None) return;
  pressed_ = Half::None;
  over_ = false;
  update();
}

void SpinButtons::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  if (focusControl_ && focusControl_->isEnabled() && (focusControl_->focusPolicy() & Qt::ClickFocus) &&
      !focusControl_->hasFocus()) {
    focusControl_->setFocus(Qt::MouseFocusReason);
  }
  const Half half = HalfAt(event->position().toPoint());
  // A press on no half neither steps nor starts the timer.
  if (half == Half::None) return;
  pressed_ = half;
  over_ = true;
  update();
  repeat_.start(kFirstRepeatMs);
  Step(half);
}

void SpinButtons::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == Half::None) return;
  // Leaving the pressed half raises the button and pauses the stepping; coming back resumes it
  // without a new press.
  const bool over = HalfAt(event->position().toPoint()) == pressed_;
  if (over != over_) {
    over_ = over;
    update();
  }
}

void SpinButtons::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Release();
}

void SpinButtons::changeEvent(QEvent* event) {
  // Without this, a press held while the widget becomes disabled would keep stepping.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) Release();
  QWidget::changeEvent(event);
}

void SpinButtons::hideEvent(QHideEvent* event) {
  Release();
  QWidget::hideEvent(event);
}

void SpinButtons::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (Half half : {Half::Up, Half::Down}) {
    QStyleOptionButton panel;
    panel.initFrom(this);
    panel.rect = HalfRect(half);
    const bool down = pressed_ == half && over_;
    panel.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &painter, this);

    QStyleOption arrow;
    arrow.initFrom(this);
    // The arrow is inset inside the bevel and shifts one pixel down and right while its half shows
    // sunken.
    arrow.rect = panel.rect.adjusted(3, 1, -3, -1);
    if (down) arrow.rect.translate(1, 1);
    style()->drawPrimitive(half == Half::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                           &painter, this);
  }
}

}  // namespace ovr
