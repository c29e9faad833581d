#pragma once
// Every message box of the program goes through here. Tests install a responder that checks the expected
// questions in order and gives the answers.
#include <functional>

#include "platform/AnsiString.h"

class QWidget;

namespace ovr {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum MsgButtons : unsigned {
  mbOK = 1u << 0,
  mbCancel = 1u << 1,
  mbYes = 1u << 2,
  mbNo = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbOKCancel = mbOK | mbCancel,
  mbYesNo = mbYes | mbNo,
  mbYesNoCancel = mbYes | mbNo | mbCancel,
};
enum class MsgResult { None, OK, Cancel, Yes, No, Abort, Retry, Ignore };

struct MessageRequest {
  AnsiString text;
  AnsiString caption;
  unsigned buttons = mbOK;
  MsgIcon icon = MsgIcon::None;
};

using MessageResponder = std::function<MsgResult(const MessageRequest&)>;

// Shows the box (or asks the responder) and returns the button pressed.
MsgResult ShowMessageBox(const AnsiString& text, const AnsiString& caption, unsigned buttons, MsgIcon icon,
                         QWidget* parent = nullptr);
// nullptr (an empty function) restores the real message box.
void SetMessageResponder(MessageResponder responder);

}  // namespace ovr
