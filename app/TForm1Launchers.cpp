// The launchers of the main window's editors and the checks shared by the launchers of the live views.
#include "app/TForm1.h"
#include "model/ResString.h"
#include "platform/qt/MessageBoxService.h"

namespace ovr {

bool TForm1::ConfirmProductOutOfDate() {
  if (!ProductOutOfDate) return true;
  return ShowMessageBox(LoadResString(80), LoadResString(40), mbYesNo, MsgIcon::Error, this) == MsgResult::Yes;
}

}  // namespace ovr
