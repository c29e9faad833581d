/*
 * Paints four framed panels side by side from the fixed widths, each with its stored text. Panel 1
 * is the exception when OnDrawPanel is set: the callback then paints inside that panel's frame
 * instead.
 */
#include "app/TStatusBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "controls/StatusPanelFrame.h"

namespace ovr {

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("StatusBar");
  setSizeGripEnabled(false);
  setFixedHeight(22);
}

QString TStatusBar::PanelText(int panel) const {
  return panel >= 0 && panel < kPanelCount ? texts_[static_cast<size_t>(panel)] : QString();
}

void TStatusBar::SetPanelText(int panel, const QString& text) {
  if (panel < 0 || panel >= kPanelCount) return;
  texts_[static_cast<size_t>(panel)] = text;
  update();
}

QRect TStatusBar::PanelRect(int panel) const {
  int left = 0;
  // Example: panel 2 starts at 250 + 22 = 272; panel 3 starts at 572 and, on an 800-pixel bar, is
  // 228 wide, never below its 50.
  for (int i = 0; i < panel; ++i) left += kPanelWidths[static_cast<size_t>(i)];
  // The last panel takes the rest of the bar.
  const int width = panel == kPanelCount - 1 ? std::max(kPanelWidths[static_cast<size_t>(panel)], this->width() - left)
                                             : kPanelWidths[static_cast<size_t>(panel)];
  return QRect(left, 0, width, height());
}

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int i = 0; i < kPanelCount; ++i) {
    const QRect inner = DrawStatusPanelFrame(p, palette(), PanelRect(i));
    // Without a callback, panel 1 shows its text like the others.
    if (i == 1 && OnDrawPanel) {
      OnDrawPanel(p, i, inner);
      continue;
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(inner.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, texts_[static_cast<size_t>(i)]);
  }
}

}  // namespace ovr
