/*
 * Draws a two-panel status line, with an icon on the left and text on the right, each set in a
 * sunken frame. The setters store the icon index or the text and repaint at once. paintEvent draws
 * the frames first, then the icon when an image list is set and the index is in range, then the
 * text.
 */
#include "views/TStatusLine.h"

#include <QPainter>

#include "model/ResString.h"
#include "platform/qt/QtText.h"
#include "resources/ImageList.h"
#include "resources/StatusKind.h"

namespace ovr {

TStatusLine::TStatusLine(int iconPanelWidth, QWidget* parent) : QWidget(parent), iconPanelWidth_(iconPanelWidth) {
  setMinimumHeight(22);
}

void TStatusLine::SetStatus(int kind, int code) {
  const StatusLook look = LookOfStatus(kind, code);
  // A status look without an icon keeps the previous icon, while the text is always replaced.
  if (look.icon) iconIndex_ = *look.icon;
  text_ = ToQString(LoadResString(look.textId));
  // repaint paints synchronously, unlike update, so the line changes even while the event loop is
  // blocked.
  repaint();
}

void TStatusLine::StepAnimation(int step) {
  iconIndex_ = BusyIconOfStep(static_cast<uint16_t>(step));
  repaint();
}

void TStatusLine::SetText(const QString& text) {
  text_ = text;
  repaint();
}

void TStatusLine::SetIconIndex(int index) {
  iconIndex_ = index;
  repaint();
}

QRect TStatusLine::PanelRect(int panel) const {
  return panel == 0 ? QRect(0, 0, iconPanelWidth_, height()) : QRect(iconPanelWidth_, 0, width() - iconPanelWidth_, height());
}

void TStatusLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int panel = 0; panel < 2; ++panel) {
    // Leaves 1 pixel above and below and 2 pixels between the panels; the Mid top and left edges
    // against the Light bottom and right edges make the frame look sunken.
    const QRect r = PanelRect(panel).adjusted(0, 1, -2, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  }
  const QRect icon = PanelRect(0);
  // The starting index of -1 draws no icon until a status or index is set.
  if (images_ && iconIndex_ >= 0 && iconIndex_ < images_->Count())
    images_->Draw(p, icon.left() + 1, icon.top() + 1, iconIndex_);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(PanelRect(1).adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace ovr
