// The global pointers of the program's forms.
#include "app/Forms.h"

namespace ovr {

// Each pointer is null until the form set builds its form, and null again after the set tears it
// down. Code running outside that span must test the pointer, as the settings helpers do.
TForm1* Form1 = nullptr;
TParamForm* ParamForm = nullptr;
TComForm* ComForm = nullptr;
TDescForm* DescForm = nullptr;
TVoieForm* VoieForm = nullptr;
TAboutFrm* AboutFrm = nullptr;
TFrmImgApp* FrmImgApp = nullptr;
TFormCommPC* FormCommPC = nullptr;
TFormImageSchema* FormImageSchema = nullptr;
TFrmScan* FrmScan = nullptr;
TDiagForm* DiagForm = nullptr;
TFrmInst* FrmInst = nullptr;
TFrmDiagIn* FrmDiagIn = nullptr;
TFrmFresnel* FrmFresnel = nullptr;
TFrmGalva* FrmGalva = nullptr;
TFrmGalvaSetup* FrmGalvaSetup = nullptr;
TFrmEtiquette* FrmEtiquette = nullptr;
TFrmModeExe* FrmModeExe = nullptr;
TFrmListeConfig* FrmListeConfig = nullptr;

}  // namespace ovr
