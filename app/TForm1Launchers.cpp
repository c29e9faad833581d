// The launchers of the main window's editors and the checks shared by the launchers of the live views.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TFormImageSchema.h"
#include "model/ResString.h"
#include "platform/qt/MessageBoxService.h"

namespace ovr {

bool TForm1::ConfirmProductOutOfDate() {
  if (!ProductOutOfDate) return true;
  return ShowMessageBox(LoadResString(80), LoadResString(40), mbYesNo, MsgIcon::Error, this) == MsgResult::Yes;
}

void TForm1::ActionProdConfCommExecute(QObject*) {}
void TForm1::ActionProdConfParamExecute(QObject*) {}
void TForm1::ActionProdConfDescExecute(QObject*) {}
void TForm1::ActionProdConfOut1Execute(QObject* sender) { LaunchChannelEditor(1, sender); }
void TForm1::ActionProdConfOut2Execute(QObject* sender) { LaunchChannelEditor(2, sender); }
void TForm1::ActionProdConfOut3Execute(QObject* sender) { LaunchChannelEditor(3, sender); }
void TForm1::ActionProdConfOut4Execute(QObject* sender) { LaunchChannelEditor(4, sender); }
void TForm1::LaunchChannelEditor(int, QObject*) {}

void TForm1::BitBtnSchemaClick() {
  if (FormImageSchema) FormImageSchema->ShowSchema(Config.Param.SchBranchement());
}

}  // namespace ovr
