// The launchers of the main window's editors and the checks shared by the launchers of the live views.
#include <QDialog>
#include <QPushButton>

#include "app/EditorFocus.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TFormImageSchema.h"
#include "app/TVoieForm.h"
#include "model/ResString.h"
#include "platform/qt/MessageBoxService.h"

namespace ovr {

namespace {

QString SenderName(const QObject* sender) { return sender ? sender->objectName() : QString(); }

// Gives the focus to the editor's control of that name, or to its cancel button when there is none.
void FocusControl(QDialog* editor, const QString& control, QWidget* cancel) {
  QWidget* target = control.isEmpty() ? nullptr : editor->findChild<QWidget*>(control);
  (target && target->isEnabled() ? target : cancel)->setFocus();
}

}  // namespace

void TForm1::RegisterEditorLaunchers() {
  SetLauncher(ActionProdConfOut[0], &TForm1::ActionProdConfOut1Execute);
  SetLauncher(ActionProdConfOut[1], &TForm1::ActionProdConfOut2Execute);
  SetLauncher(ActionProdConfOut[2], &TForm1::ActionProdConfOut3Execute);
  SetLauncher(ActionProdConfOut[3], &TForm1::ActionProdConfOut4Execute);
}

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
void TForm1::LaunchChannelEditor(int channel, QObject* sender) {
  if (ViewerProfile || !VoieForm || channel < 1 || channel > TStrCfgIhm::kChannelCount) return;
  TStrVoieX& record = Config.Voies[static_cast<size_t>(channel - 1)];
  VoieForm->EnableEditors();
  FocusControl(VoieForm, ChannelEditorControl(SenderName(sender), record.Grandeur() == kIdUnknown),
               VoieForm->BitBtnAnnuler);
  const TStrParam& p = Config.Param;
  if (!VoieForm->Execute(&record, p.SchBranchement(), p.FrqReseau(), Config.Description.OutputType(), channel,
                         Config.Description.VersionFirmware(), p.TPPrimaire(), p.TPSecondaire(), p.TCPrimaire()))
    return;
  ProductOutOfDate = true;
  DisplayChannel(record, channel - 1);
}

void TForm1::BitBtnSchemaClick() {
  if (FormImageSchema) FormImageSchema->ShowSchema(Config.Param.SchBranchement());
}

}  // namespace ovr
