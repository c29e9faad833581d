#pragma once
// Windows that open centred on the window that owns them (the main window): the editors, the dialogs, the
// message boxes and the live views.
#include <QMargins>
#include <QRect>
#include <QWidget>

namespace ovr {

// The frame a window manager has put around a window (none before the window was first shown).
inline QMargins FrameMargins(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Where a window of `size` goes so that it stands, frame included, centred on `owner` (the owner's frame
// rectangle): the position to give `move`. `frame` is the window's own frame, null when not known yet (before
// its first showing); the owner's frame, drawn by the same window manager, then stands in for it. A window that
// exists on screen but is not framed yet takes a move as the place of its inner area, the frame coming around
// it later (`framePending`); otherwise a move places the frame.
inline QPoint CentredMovePosition(const QRect& owner, const QSize& size, const QMargins& frame,
                                  const QMargins& ownerFrame, bool framePending) {
  const QMargins f = frame.isNull() ? ownerFrame : frame;
  const QSize outer = size.grownBy(f);
  const QPoint framePos(owner.left() + (owner.width() - outer.width()) / 2,
                        owner.top() + (owner.height() - outer.height()) / 2);
  return framePending && frame.isNull() ? framePos + QPoint(f.left(), f.top()) : framePos;
}

// Centres the window on its owner's window, now.
inline void CentreOnParent(QWidget& window) {
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (!owner) return;
  window.move(CentredMovePosition(owner->frameGeometry(), window.size(), FrameMargins(window),
                                  FrameMargins(*owner), window.testAttribute(Qt::WA_WState_Created)));
}

// Centres the window on its owner at every showing, the first one included.
void CentreOnParentWhenShown(QWidget& window);

}  // namespace ovr
