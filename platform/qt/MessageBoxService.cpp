#include "platform/qt/MessageBoxService.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <utility>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowPlacement.h"

namespace ovr {
namespace {

MessageResponder& Responder() {
  static MessageResponder responder;
  return responder;
}

struct ButtonMap {
  unsigned ours;
  QMessageBox::StandardButton qt;
  MsgResult result;
};

constexpr ButtonMap kButtons[] = {
    {mbOK, QMessageBox::Ok, MsgResult::OK},          {mbCancel, QMessageBox::Cancel, MsgResult::Cancel},
    {mbYes, QMessageBox::Yes, MsgResult::Yes},       {mbNo, QMessageBox::No, MsgResult::No},
    {mbAbort, QMessageBox::Abort, MsgResult::Abort}, {mbRetry, QMessageBox::Retry, MsgResult::Retry},
    {mbIgnore, QMessageBox::Ignore, MsgResult::Ignore},
};

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The window manager writes the caption in the box's title bar, beside its icon and its buttons: a box narrower
// than that cuts the caption short ("I...n" for "Information"). Room for the caption in a bold face of at least
// 14 pixels (title bars write larger than the forms) and for the bar's icon and three buttons.
constexpr int kTitleBarAllowance = 130;
constexpr int kTitleMinPixels = 14;

void WidenForCaption(QMessageBox& box, const QString& caption) {
  QFont bold = box.font();
  bold.setBold(true);
  if (QFontInfo(bold).pixelSize() < kTitleMinPixels) bold.setPixelSize(kTitleMinPixels);
  const int width = QFontMetrics(bold).horizontalAdvance(caption) + kTitleBarAllowance;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

MsgResult ShowMessageBox(const AnsiString& text, const AnsiString& caption, unsigned buttons, MsgIcon icon,
                         QWidget* parent) {
  if (Responder()) return Responder()(MessageRequest{text, caption, buttons, icon});
  QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text), QMessageBox::NoButton, parent);
  for (const auto& b : kButtons)
    if (buttons & b.ours) box.addButton(b.qt);
  if (buttons == 0) box.addButton(QMessageBox::Ok);
  WidenForCaption(box, box.windowTitle());
  CentreOnParentWhenShown(box);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& b : kButtons)
    if (b.qt == pressed) return b.result;
  return (buttons & mbCancel) ? MsgResult::Cancel : MsgResult::None;
}

}  // namespace ovr
