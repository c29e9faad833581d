/*
 * Implements the spin edit frame over QLineEdit. Every text change goes through OnEditChange,
 * which applies the subclass's FilterText, restores the cursor, then emits OnChange and calls
 * TextChanged. Keys go to KeyDown first, then the arrows step, then a typed character is passed as
 * a Windows-1252 byte to KeyPress, which may drop or replace it. Focus events note when the focus
 * only visited another window, so coming back neither reselects the text nor counts as leaving.
 */
#include "controls/SpinEditBase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "controls/SpinButtons.h"
#include "platform/AnsiString.h"

namespace ovr {
namespace {

// The character a key event types, as the Windows-1252 byte the field works with; false for keys that type
// nothing (arrows, Delete, Escape, Tab) and for shortcuts, which go to the field's default handling.
bool TypedChar(const QKeyEvent& event, char& c) {
  // Shortcuts such as Ctrl+C type nothing here and reach the line edit's own handling.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (event.key()) {
    case Qt::Key_Return:
    // Return and Backspace carry no printable text but must reach KeyPress as their control codes.
    case Qt::Key_Enter: c = '\r'; return true;
    case Qt::Key_Backspace: c = '\b'; return true;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return false;
    default: break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return false;
  const char32_t code = text.at(0).unicode();
  if (code == 0x7F) return false;
  // Control codes pass through as their byte value; any other character is mapped to its
  // Windows-1252 byte.
  c = code < 0x20 ? static_cast<char>(code) : UnicodeToAnsiChar(code);
  return true;
}

}  // namespace

SpinEditBase::SpinEditBase(QWidget* parent) : QLineEdit(parent) {
  // Set before textChanged is connected, so this first text does not run the filter.
  QLineEdit::setText(QStringLiteral("0"));
  button_ = new SpinButtons(this);
  button_->SetFocusControl(this);
  // The right margin keeps the text from running under the buttons, with two pixels to spare.
  setTextMargins(0, 0, SpinButtons::kWidth + 2, 0);
  setMinimumHeight(GetMinHeight());
  connect(this, &QLineEdit::textChanged, this, &SpinEditBase::OnEditChange);
  connect(button_, &SpinButtons::UpClick, this, [this] { UpClick(); });
  connect(button_, &SpinButtons::DownClick, this, [this] { DownClick(); });
  LayoutButton();
}

void SpinEditBase::SetText(const QString& text) {
  const QString before = QLineEdit::text();
  QLineEdit::setText(text);
  // Without signals, textChanged did not run the filter.
  if (signalsBlocked() && QLineEdit::text() != before) OnEditChange();
}

void SpinEditBase::OnEditChange() {
  if (filtering_) return;
  const QString current = text();
  const QString kept = FilterText(current);
  if (kept != current) {
    // The cursor keeps its place among the characters that stay.
    const int cursor = FilterText(current.left(cursorPosition())).size();
    // Guards against the textChanged raised by this setText running the filter a second time.
    filtering_ = true;
    QLineEdit::setText(kept);
    setCursorPosition(cursor);
    filtering_ = false;
  }
  emit OnChange(this);
  TextChanged();
}

void SpinEditBase::keyPressEvent(QKeyEvent* event) {
  if (KeyDown(event)) {
    event->accept();
    return;
  }
  // The arrow keys step, as the buttons do.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    if (event->key() == Qt::Key_Up) UpClick(); else DownClick();
    event->accept();
    return;
  }
  char c = 0;
  if (!TypedChar(*event, c)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const char typed = c;
  // A false KeyPress swallows the key, so nothing is inserted.
  if (!KeyPress(c)) {
    event->accept();
    return;
  }
  if (c == typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A replaced character is inserted through a copy of the event carrying its Unicode text; the
  // copy's acceptance is passed back.
  QKeyEvent replaced(event->type(), event->key(), event->modifiers(),
                     QString(QChar(static_cast<char16_t>(AnsiCharToUnicode(static_cast<unsigned char>(c))))),
                     event->isAutoRepeat(), static_cast<quint16>(event->count()));
  QLineEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

bool SpinEditBase::IsWindowFocusChange(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void SpinEditBase::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back from another window or a popup menu is not entering the field.
  const bool returning = returning_ && IsWindowFocusChange(event->reason());
  returning_ = false;
  if (returning) return;
  // A left-button click leaves the cursor where the click put it, without selecting or
  // deselecting.
  const bool leftMouse =
      event->reason() == Qt::MouseFocusReason && (QApplication::mouseButtons() & Qt::LeftButton);
  if (leftMouse) return;
  if (autoSelect_) {
    selectAll();
  } else {
    deselect();
  }
}

void SpinEditBase::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window or a popup menu took the focus: the field is not left.
  if (IsWindowFocusChange(event->reason())) {
    returning_ = true;
    return;
  }
  FocusLeft();
}

void SpinEditBase::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  // A focus change recorded before hiding must not stop the selection on the next entry.
  returning_ = false;
}

int SpinEditBase::GetMinHeight() const {
  const int textHeight = fontMetrics().height();
  const int systemHeight = QFontMetrics(QApplication::font()).height();
  constexpr int kBorderHeight = 1;
  // Example: text and system heights of 13 give 13 + 13/4 (3) + 4 + 2 = 22 pixels.
  return textHeight + std::min(systemHeight, textHeight) / 4 + 4 * kBorderHeight + 2;
}

QSize SpinEditBase::sizeHint() const {
  QSize size = QLineEdit::sizeHint();
  size.setHeight(std::max(size.height(), GetMinHeight()));
  return size;
}

QSize SpinEditBase::minimumSizeHint() const {
  QSize size = QLineEdit::minimumSizeHint();
  size.setHeight(std::max(size.height(), GetMinHeight()));
  return size;
}

void SpinEditBase::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  LayoutButton();
}

void SpinEditBase::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    setMinimumHeight(GetMinHeight());
    updateGeometry();
    LayoutButton();
  }
}

void SpinEditBase::LayoutButton() {
  int frame = 0;
  if (hasFrame()) {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The buttons sit inside the frame border, so the border stays drawn around them.
    frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  }
  // Kept at least 2 pixels high, one row for each half.
  button_->setGeometry(width() - frame - SpinButtons::kWidth, frame, SpinButtons::kWidth,
                       std::max(2, height() - 2 * frame));
}

}  // namespace ovr
