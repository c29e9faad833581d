/*
 * Shows a picture in a widget and emits clicked on a left-button release inside it. PictureRect
 * places the picture, and paintEvent keeps a smoothed copy cached until that place changes size.
 */
#include "app/TImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace ovr {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  // Drops the old picture's scaled copy so that paintEvent rebuilds it.
  scaled_ = QImage();
  update();
}

QRect TImage::PictureRect() const {
  if (picture_.isNull()) return {};
  if (!proportional_) return QRect(QPoint(0, 0), picture_.size());
  QSize size = picture_.size();
  // Example: a 400 x 200 picture in a 325 x 325 control becomes 325 x 162 and is drawn 81 pixels
  // down; smaller pictures keep their size.
  if (size.width() > width() || size.height() > height()) size.scale(this->size(), Qt::KeepAspectRatio);
  return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  const QRect target = PictureRect();
  if (target.size() != picture_.size()) {
    if (scaled_.size() != target.size())
      scaled_ = picture_.convertToFormat(QImage::Format_RGB32)
                    .scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter(this).drawImage(target.topLeft(), scaled_);
  } else {
    QPainter(this).drawImage(target.topLeft(), picture_);
  }
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace ovr
