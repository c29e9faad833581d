#pragma once
// A picture control: shows an image, optionally centred and scaled down in proportion, and reports clicks.
#include <QImage>
#include <QWidget>

namespace ovr {

class TImage : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  // Centre the picture and scale it down in proportion when it is larger than the control.
  void SetProportional(bool on) { proportional_ = on; update(); }
  // Where the picture is drawn (control coordinates).
  QRect PictureRect() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  QImage scaled_;
  bool proportional_ = false;
};

}  // namespace ovr
