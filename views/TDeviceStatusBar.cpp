/*
 * A status bar with an icon panel, a text panel and an optional extra text panel. Setters store
 * the icon index or a text and repaint. paintEvent frames each rectangle from PanelRect, then
 * draws the icon through DrawPanel or the panel's text. A text width of 0 gives two panels, with
 * the text taking everything right of the icon; a positive width fixes the text panel and gives
 * the rest to the extra panel.
 */
#include "views/TDeviceStatusBar.h"

#include <QPainter>
#include <algorithm>

#include "controls/StatusPanelFrame.h"
#include "model/ResString.h"
#include "platform/qt/QtText.h"
#include "resources/ImageList.h"
#include "resources/StatusKind.h"

namespace ovr {

TDeviceStatusBar::TDeviceStatusBar(QWidget* parent) : QWidget(parent) {
  setObjectName("StatusBar1");
  resize(240, 23);
}

void TDeviceStatusBar::SetStatus(int kind, int code) {
  const StatusLook look = LookOfStatus(kind, code);
  // A status without an icon keeps the previous icon, such as a busy animation frame.
  if (look.icon) icon_ = *look.icon;
  text_ = ToQString(LoadResString(look.textId));
  repaint();
}

void TDeviceStatusBar::StepAnimation(int n) {
  icon_ = BusyIconOfStep(static_cast<uint16_t>(n));
  repaint();
}

void TDeviceStatusBar::SetText(const QString& text) {
  text_ = text;
  repaint();
}

void TDeviceStatusBar::SetTextPanelWidth(int width) {
  // A negative width becomes 0, which selects the two-panel layout.
  textWidth_ = std::max(0, width);
  update();
}

void TDeviceStatusBar::SetExtraText(const QString& text) {
  extra_ = text;
  repaint();
}

QRect TDeviceStatusBar::PanelRect(int panel) const {
  if (panel == 0) return QRect(0, 0, kIconPanelWidth, height());
  const int rest = std::max(0, width() - kIconPanelWidth);
  // The last panel takes the rest of the bar.
  if (textWidth_ == 0) return panel == 1 ? QRect(kIconPanelWidth, 0, rest, height()) : QRect();
  if (panel == 1) return QRect(kIconPanelWidth, 0, textWidth_, height());
  // The remainder is clamped at 0 when the text panel is wider than the space after the icon.
  if (panel == 2) return QRect(kIconPanelWidth + textWidth_, 0, std::max(0, rest - textWidth_), height());
  return QRect();
}

void TDeviceStatusBar::DrawPanel(QPainter& painter, int panel, const QRect& rect) const {
  if (panel != 0 || !images_) return;
  // Nothing is drawn without an image list, or for an index outside it, including -1.
  if (icon_ >= 0 && icon_ < images_->Count()) images_->Draw(painter, rect.left() + 1, rect.top() + 1, icon_);
}

void TDeviceStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const int panels = textWidth_ > 0 ? 3 : 2;
  for (int i = 0; i < panels; ++i) {
    const QRect inner = DrawStatusPanelFrame(p, palette(), PanelRect(i));
    if (i == 0) {
      DrawPanel(p, i, inner);
      continue;
    }
    p.setPen(palette().color(QPalette::WindowText));
    // The text is inset 2 pixels on each side of the panel.
    p.drawText(inner.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, i == 1 ? text_ : extra_);
  }
}

}  // namespace ovr
