#include "platform/qt/MessageBoxService.h"

#include <QMessageBox>
#include <utility>

#include "platform/qt/QtText.h"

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

}  // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

MsgResult ShowMessageBox(const AnsiString& text, const AnsiString& caption, unsigned buttons, MsgIcon icon,
                         QWidget* parent) {
  if (Responder()) return Responder()(MessageRequest{text, caption, buttons, icon});
  QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text), QMessageBox::NoButton, parent);
  for (const auto& b : kButtons)
    if (buttons & b.ours) box.addButton(b.qt);
  if (buttons == 0) box.addButton(QMessageBox::Ok);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const auto& b : kButtons)
    if (b.qt == pressed) return b.result;
  return (buttons & mbCancel) ? MsgResult::Cancel : MsgResult::None;
}

}  // namespace ovr
