// The launchers of the main window's editors and the checks shared by the launchers of the live views.
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

#include "app/EditorFocus.h"
#include "app/Forms.h"
#include "app/TComForm.h"
#include "app/TDescForm.h"
#include "app/TForm1.h"
#include "app/TFormImageSchema.h"
#include "app/TParamForm.h"
#include "app/TVoieForm.h"
#include "app/WorkflowTexts.h"
#include "model/Diagrams.h"
#include "model/ItemList.h"
#include "model/OutputValues.h"
#include "model/ResString.h"
#include "platform/qt/MessageBoxService.h"

namespace ovr {

namespace {

// A null sender gives an empty name, which the editor-control lookups receive like any other name.
QString SenderName(const QObject* sender) { return sender ? sender->objectName() : QString(); }

// Gives the focus to the editor's control of that name; the cancel button keeps it when there is none or the
// control cannot take it.
void FocusControl(QDialog* editor, const QString& control, QWidget* cancel) {
  cancel->setFocus();
  // An empty name skips findChild entirely, so a child with an empty object name is never matched.
  if (QWidget* target = control.isEmpty() ? nullptr : editor->findChild<QWidget*>(control)) target->setFocus();
}

// Ids into the resource string table, read through LoadResString and FormatResString.
constexpr ResId kTextClassesRecomputed = 23;  // "Les classes de précisions des sorties ont été recalculées."
constexpr ResId kTextChannelsReset = 24;      // "Les voies suivantes hors classe a été réinitialisées :"
constexpr ResId kTextChannel = 14;            // "Voie %0"

}  // namespace

// Binds each editor action to its launcher; the output actions at index 0 to 3 reach channels 1 to
// 4 through the numbered wrappers.
void TForm1::RegisterEditorLaunchers() {
  SetLauncher(ActionProdConfDesc, &TForm1::ActionProdConfDescExecute);
  SetLauncher(ActionProdConfParam, &TForm1::ActionProdConfParamExecute);
  SetLauncher(ActionProdConfComm, &TForm1::ActionProdConfCommExecute);
  SetLauncher(ActionProdConfOut[0], &TForm1::ActionProdConfOut1Execute);
  SetLauncher(ActionProdConfOut[1], &TForm1::ActionProdConfOut2Execute);
  SetLauncher(ActionProdConfOut[2], &TForm1::ActionProdConfOut3Execute);
  SetLauncher(ActionProdConfOut[3], &TForm1::ActionProdConfOut4Execute);
}

// Passes at once when the product is not marked out of date; otherwise a yes/no box is shown, and
// any answer other than Yes stops the caller.
bool TForm1::ConfirmProductOutOfDate() {
  if (!ProductOutOfDate) return true;
  return ShowMessageBox(LoadResString(kTextProductOutOfDate), LoadResString(kCaptionQuestion), mbYesNo, MsgIcon::Error,
                        this) == MsgResult::Yes;
}

// In the viewer profile, or without the editor, the action does nothing. Config.Comm is handed to
// the editor by address, and only a confirmed edit marks the product out of date and refreshes the
// communication display.
void TForm1::ActionProdConfCommExecute(QObject* sender) {
  if (ViewerProfile || !ComForm) return;
  // Both groups are shown first so that any of their fields can take the focus; the editor keeps the card's.
  ComForm->GBComm485->show();
  ComForm->GBCommEthernet->show();
  FocusControl(ComForm, CommEditorControl(SenderName(sender)), ComForm->BitBtnAnnuler);
  if (!ComForm->Execute(&Config.Comm)) return;
  ProductOutOfDate = true;
  DisplayComm();
}

void TForm1::ActionProdConfParamExecute(QObject* sender) {
  if (ViewerProfile || !ParamForm) return;
  FocusControl(ParamForm, ParamEditorControl(SenderName(sender)), ParamForm->BitBtnAnnuler);
  // The metrology values are captured before Execute because the editor receives Config.Param by
  // address; ApplyMetrologyChange compares them with the new values.
  const TStrParam& p = Config.Param;
  const DiagramId diagram = p.SchBranchement();
  const FrequencyId frequency = p.FrqReseau();
  const int32_t vtPrimary = p.TPPrimaire(), vtSecondary = p.TPSecondaire(), ctPrimary = p.TCPrimaire();
  const TStrDescription& d = Config.Description;
  if (!ParamForm->Execute(&Config.Param, d.Model(), d.VersionFirmware(), d.LimitationFreqReseau())) return;
  ProductOutOfDate = true;
  ApplyMetrologyChange(diagram, frequency, vtPrimary, vtSecondary, ctPrimary);
}

// Checks in priority order. A changed diagram reinitialises every channel and stops there.
// Otherwise a changed frequency converts each channel's response time, and a changed transformer
// value rechecks the output classes.
void TForm1::ApplyMetrologyChange(DiagramId diagram, FrequencyId frequency, int32_t vtPrimary, int32_t vtSecondary,
                                  int32_t ctPrimary) {
  const TStrParam& p = Config.Param;
  if (p.SchBranchement() != diagram) {
    // Another diagram offers other quantities: every channel starts again from its defaults.
    for (TStrVoieX& v : Config.Voies) v.Init(Config.Description.OutputType());
    DisplayMetrology();
    return;
  }
  if (p.FrqReseau() != frequency) {
    // Each response time is turned into its index under the old frequency, then back into an id
    // under the new frequency, so the channel keeps the same index.
    for (TStrVoieX& v : Config.Voies)
      v.SetTpsReponse(GetResponseTimeId(GetResponseTimeIndex(v.TpsReponse(), frequency), p.FrqReseau()));
    ShowMessageBox(LoadResString(kTextClassesRecomputed), LoadResString(kCaptionQuestion), mbOK, MsgIcon::Warning,
                   this);
  }
  // Direct diagrams compare the VT secondary, the others the VT primary. For example, on a direct
  // diagram a change of the VT primary alone counts as no VT change.
  const InputKind kind = GetDiagramInputKind(p.SchBranchement());
  const bool direct = kind == InputDirectVoltage || kind == InputDirectAndCurrent;
  const bool vtChanged = direct ? p.TPSecondaire() != vtSecondary : p.TPPrimaire() != vtPrimary;
  if (vtChanged || p.TCPrimaire() != ctPrimary) {
    const ClassRecheck recheck = RedisplayClasses();
    // Reset channels take precedence: one error box lists them, one tab-indented line per channel,
    // and the recomputed-classes warning is then skipped.
    if (!recheck.reset.empty()) {
      AnsiString message = LoadResString(kTextChannelsReset);
      for (int channel : recheck.reset) message += "\r\n\t\t" + FormatResString(kTextChannel, {'d'}, {channel});
      ShowMessageBox(message, LoadResString(kCaptionError), mbOK, MsgIcon::Error, this);
    } else if (recheck.changed) {
      ShowMessageBox(LoadResString(kTextClassesRecomputed), LoadResString(kCaptionQuestion), mbOK, MsgIcon::Warning,
                     this);
    }
  }
  // Also reached when nothing compared differs, so the metrology display is refreshed after every
  // confirmed edit that keeps the diagram.
  DisplayMetrology();
}

void TForm1::ActionProdConfDescExecute(QObject* sender) {
  if (ViewerProfile || !DescForm) return;
  FocusControl(DescForm, DescEditorControl(SenderName(sender)), DescForm->BitBtnAnnuler);
  // Model and output type are captured before the editor, which receives the description by
  // address, can change them.
  const ModelId model = Config.Description.Model();
  const OutputRangeId outputType = Config.Description.OutputType();
  if (!DescForm->Execute(&Config.Description)) return;
  ProductOutOfDate = true;
  ApplyDescriptionChange(model, outputType);
}

// A new model resets parameters and communication and takes the first diagram offered for that
// model; an empty list leaves the diagram unknown. The channels are reinitialised when either the
// model or the output type changed.
void TForm1::ApplyDescriptionChange(ModelId model, OutputRangeId outputType) {
  const TStrDescription& d = Config.Description;
  if (d.Model() != model) {
    // Another model: its own metrology (the first diagram of its list for the default network type) and
    // communication defaults.
    Config.Param.Reset();
    VectorItemList diagrams;
    // The wiring type is passed relative to kNetworkMono, so the mono wiring type gives 0.
    FillDiagramList(diagrams, d.Model(), Config.Param.TypeCablage() - kNetworkMono);
    Config.Param.SetSchBranchement(diagrams.Count() > 0 ? diagrams.ObjectAt(0) : kIdUnknown);
    Config.Comm.Reset();
  }
  if (d.Model() != model || d.OutputType() != outputType)
    for (TStrVoieX& v : Config.Voies) v.Init(d.OutputType());
  DisplayAll();
}
void TForm1::ActionProdConfOut1Execute(QObject* sender) { LaunchChannelEditor(1, sender); }
void TForm1::ActionProdConfOut2Execute(QObject* sender) { LaunchChannelEditor(2, sender); }
void TForm1::ActionProdConfOut3Execute(QObject* sender) { LaunchChannelEditor(3, sender); }
void TForm1::ActionProdConfOut4Execute(QObject* sender) { LaunchChannelEditor(4, sender); }
// The channel is 1-based and must lie in 1..kChannelCount; anything outside is ignored. The record
// at channel - 1 is edited in place, and only that channel's display is refreshed.
void TForm1::LaunchChannelEditor(int channel, QObject* sender) {
  if (ViewerProfile || !VoieForm || channel < 1 || channel > TStrCfgIhm::kChannelCount) return;
  TStrVoieX& record = Config.Voies[static_cast<size_t>(channel - 1)];
  VoieForm->EnableEditors();
  // The focus target also depends on whether the channel has no quantity yet.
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
  // Shows the picture of the diagram currently selected in the parameters; without the window
  // nothing happens.
  if (FormImageSchema) FormImageSchema->ShowSchema(Config.Param.SchBranchement());
}

}  // namespace ovr
