/*
 * Owns every form of the program and publishes each through its global pointer. The constructor
 * builds the main window first, then each other form with the main window as parent, setting each
 * global right after creation so that forms built later can reach it. The destructor tears the
 * forms down in reverse order and clears each pointer. The settings functions pass an ini file to
 * the forms that keep settings, skipping any form that is not built.
 */
#include "app/Forms.h"

#include "app/TAboutFrm.h"
#include "app/TComForm.h"
#include "app/TDescForm.h"
#include "app/TForm1.h"
#include "app/TFormCommPC.h"
#include "app/TFormImageSchema.h"
#include "app/TFrmEtiquette.h"
#include "app/TFrmImgApp.h"
#include "app/TFrmScan.h"
#include "app/TFrmListeConfig.h"
#include "app/TFrmModeExe.h"
#include "app/TParamForm.h"
#include "app/TVoieForm.h"
#include "platform/qt/WindowPlacement.h"
#include "views/TDiagForm.h"
#include "views/TFrmInst.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmFresnel.h"
#include "views/TFrmGalva.h"
#include "views/TFrmGalvaSetup.h"

namespace ovr {

TForms::TForms() {
  // The main window must exist before the others, which all take it as their parent.
  form1_ = std::make_unique<TForm1>();
  Form1 = form1_.get();
  param_ = std::make_unique<TParamForm>(Form1);
  ParamForm = param_.get();
  com_ = std::make_unique<TComForm>(Form1);
  ComForm = com_.get();
  desc_ = std::make_unique<TDescForm>(Form1);
  DescForm = desc_.get();
  voie_ = std::make_unique<TVoieForm>(Form1);
  VoieForm = voie_.get();
  about_ = std::make_unique<TAboutFrm>(Form1);
  AboutFrm = about_.get();
  imgApp_ = std::make_unique<TFrmImgApp>(Form1);
  FrmImgApp = imgApp_.get();
  commPC_ = std::make_unique<TFormCommPC>(Form1);
  FormCommPC = commPC_.get();
  imageSchema_ = std::make_unique<TFormImageSchema>(Form1);
  FormImageSchema = imageSchema_.get();
  diag_ = std::make_unique<TDiagForm>(Form1);
  DiagForm = diag_.get();
  listeConfig_ = std::make_unique<TFrmListeConfig>(Form1);
  FrmListeConfig = listeConfig_.get();
  inst_ = std::make_unique<TFrmInst>(Form1);
  FrmInst = inst_.get();
  diagIn_ = std::make_unique<TFrmDiagIn>(Form1);
  FrmDiagIn = diagIn_.get();
  fresnel_ = std::make_unique<TFrmFresnel>(Form1);
  FrmFresnel = fresnel_.get();
  scan_ = std::make_unique<TFrmScan>(Form1);
  FrmScan = scan_.get();
  galva_ = std::make_unique<TFrmGalva>(Form1);
  FrmGalva = galva_.get();
  // The gauge setup is built before the gauge view is given it, and the view then reaches it
  // through Setup.
  galvaSetup_ = std::make_unique<TFrmGalvaSetup>(Form1);
  FrmGalvaSetup = galvaSetup_.get();
  FrmGalva->Setup = FrmGalvaSetup;
  etiquette_ = std::make_unique<TFrmEtiquette>(Form1);
  FrmEtiquette = etiquette_.get();
  // Last: it puts the main window in the stored profile.
  modeExe_ = std::make_unique<TFrmModeExe>(Form1);
  FrmModeExe = modeExe_.get();
  // The editors, the dialogs and the live views open centred on the main window, from their first opening on.
  for (QWidget* window : std::initializer_list<QWidget*>{ParamForm, ComForm, DescForm, VoieForm, FormCommPC,
                                                         FormImageSchema, DiagForm, FrmListeConfig, FrmInst,
                                                         FrmDiagIn, FrmFresnel, FrmScan, FrmGalva, FrmGalvaSetup,
                                                         FrmEtiquette, FrmModeExe})
    CentreOnParentWhenShown(*window);
}

TForms::~TForms() {
  // Reverse order of creation: the child forms go while their parent still exists. If the main
  // window went first, Qt would delete its children itself and the unique_ptrs would be left
  // dangling. Each pointer is cleared at once after its reset.
  modeExe_.reset();
  FrmModeExe = nullptr;
  etiquette_.reset();
  FrmEtiquette = nullptr;
  galvaSetup_.reset();
  FrmGalvaSetup = nullptr;
  galva_.reset();
  FrmGalva = nullptr;
  scan_.reset();
  FrmScan = nullptr;
  fresnel_.reset();
  FrmFresnel = nullptr;
  diagIn_.reset();
  FrmDiagIn = nullptr;
  inst_.reset();
  FrmInst = nullptr;
  listeConfig_.reset();
  FrmListeConfig = nullptr;
  diag_.reset();
  DiagForm = nullptr;
  imageSchema_.reset();
  FormImageSchema = nullptr;
  commPC_.reset();
  FormCommPC = nullptr;
  imgApp_.reset();
  FrmImgApp = nullptr;
  about_.reset();
  AboutFrm = nullptr;
  voie_.reset();
  VoieForm = nullptr;
  desc_.reset();
  DescForm = nullptr;
  com_.reset();
  ComForm = nullptr;
  param_.reset();
  ParamForm = nullptr;
  form1_.reset();
  Form1 = nullptr;
}

void LoadFormSettings(IniFile& ini) {
  // Each form is tested first, so these calls do nothing for a form that was not built or is
  // already gone.
  if (FormCommPC) FormCommPC->LoadSettings(ini);
  if (FrmEtiquette) FrmEtiquette->LoadSettings(ini);
  if (FrmFresnel) FrmFresnel->LoadSettings(ini);
  if (FrmListeConfig) FrmListeConfig->LoadSettings(ini);
  if (FrmScan) FrmScan->LoadSettings(ini);
  if (FrmGalva) FrmGalva->LoadGauges(ini);
}

void SaveFormSettings(IniFile& ini) {
  if (FormCommPC) FormCommPC->SaveSettings(ini);
  if (FrmEtiquette) FrmEtiquette->SaveSettings(ini);
  if (FrmFresnel) FrmFresnel->SaveSettings(ini);
  if (FrmListeConfig) FrmListeConfig->SaveSettings(ini);
  if (FrmScan) FrmScan->SaveSettings(ini);
  if (FrmGalva) FrmGalva->SaveGauges(ini);
}

int RunDeviceSearch(int commType, TCommBase* link, const ImageList* images) {
  // Without the scan form, the search returns 2 at once and shows nothing.
  return FrmScan ? FrmScan->Execute(commType, link, images) : 2;
}

}  // namespace ovr
