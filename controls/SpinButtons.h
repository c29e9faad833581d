#pragma once
// The up/down button pair at the right edge of a spin edit. A press on a half steps once at once; holding it
// down repeats the step, first after 400 ms, then every 100 ms, until the button is released.
#include <QTimer>
#include <QWidget>

namespace ovr {

class SpinButtons : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 15;
  static constexpr int kHeight = 17;
  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  enum class Half { None, Up, Down };

  explicit SpinButtons(QWidget* parent = nullptr);

  // The widget that takes the focus when a half is pressed with the left button.
  void SetFocusControl(QWidget* control) { focusControl_ = control; }
  Half PressedHalf() const { return pressed_; }
  const QTimer& RepeatTimer() const { return repeat_; }
  // One tick of the repeat timer: steps again while the pressed half is under the mouse.
  void RepeatTick();

  QSize sizeHint() const override { return {kWidth, kHeight}; }
  QSize minimumSizeHint() const override { return {kWidth, 2}; }

 signals:
  void UpClick();
  void DownClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Half HalfAt(const QPoint& pos) const;
  QRect HalfRect(Half half) const;
  void Step(Half half);
  void Release();

  QWidget* focusControl_ = nullptr;
  QTimer repeat_;
  Half pressed_ = Half::None;
  bool over_ = false;
};

}  // namespace ovr
