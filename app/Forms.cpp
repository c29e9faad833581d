#include "app/Forms.h"

#include "app/TAboutFrm.h"
#include "app/TForm1.h"
#include "app/TFormCommPC.h"
#include "app/TFormImageSchema.h"
#include "app/TFrmEtiquette.h"
#include "app/TFrmImgApp.h"
#include "app/TVoieForm.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmGalva.h"
#include "views/TFrmGalvaSetup.h"

namespace ovr {

TForms::TForms() {
  form1_ = std::make_unique<TForm1>();
  Form1 = form1_.get();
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
  diagIn_ = std::make_unique<TFrmDiagIn>(Form1);
  FrmDiagIn = diagIn_.get();
  galva_ = std::make_unique<TFrmGalva>(Form1);
  FrmGalva = galva_.get();
  galvaSetup_ = std::make_unique<TFrmGalvaSetup>(Form1);
  FrmGalvaSetup = galvaSetup_.get();
  FrmGalva->Setup = FrmGalvaSetup;
  etiquette_ = std::make_unique<TFrmEtiquette>(Form1);
  FrmEtiquette = etiquette_.get();
}

TForms::~TForms() {
  etiquette_.reset();
  FrmEtiquette = nullptr;
  galvaSetup_.reset();
  FrmGalvaSetup = nullptr;
  galva_.reset();
  FrmGalva = nullptr;
  diagIn_.reset();
  FrmDiagIn = nullptr;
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
  form1_.reset();
  Form1 = nullptr;
}

void LoadFormSettings(IniFile& ini) {
  if (FormCommPC) FormCommPC->LoadSettings(ini);
  if (FrmEtiquette) FrmEtiquette->LoadSettings(ini);
  if (FrmGalva) FrmGalva->LoadGauges(ini);
}

void SaveFormSettings(IniFile& ini) {
  if (FormCommPC) FormCommPC->SaveSettings(ini);
  if (FrmEtiquette) FrmEtiquette->SaveSettings(ini);
  if (FrmGalva) FrmGalva->SaveGauges(ini);
}

int RunConfigBrowser(std::string&, std::string&) { return 2; }

int RunDeviceSearch(int, TCommBase*, const ImageList*) { return 2; }

}  // namespace ovr
