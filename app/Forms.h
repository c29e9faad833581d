#pragma once
// The program's forms: each is created once at start, in a fixed order, and lives until the program ends.
// The global pointers name the forms of the running program (null while a form does not exist).
#include <memory>
#include <string>

class QWidget;

namespace ovr {

class IniFile;
class ImageList;
class TCommBase;
class TForm1;
class TParamForm;
class TComForm;
class TDescForm;
class TVoieForm;
class TAboutFrm;
class TFrmImgApp;
class TFormCommPC;
class TFormImageSchema;
class TFrmScan;
class TDiagForm;
class TFrmInst;
class TFrmDiagIn;
class TFrmFresnel;
class TFrmEtiquette;
class TFrmModeExe;
class TFrmListeConfig;
class TFrmGalva;
class TFrmGalvaSetup;

extern TForm1* Form1;
extern TParamForm* ParamForm;
extern TComForm* ComForm;
extern TDescForm* DescForm;
extern TVoieForm* VoieForm;
extern TAboutFrm* AboutFrm;
extern TFrmImgApp* FrmImgApp;
extern TFormCommPC* FormCommPC;
extern TFormImageSchema* FormImageSchema;
extern TFrmScan* FrmScan;
extern TDiagForm* DiagForm;
extern TFrmInst* FrmInst;
extern TFrmDiagIn* FrmDiagIn;
extern TFrmFresnel* FrmFresnel;
extern TFrmEtiquette* FrmEtiquette;
extern TFrmModeExe* FrmModeExe;
extern TFrmListeConfig* FrmListeConfig;
extern TFrmGalva* FrmGalva;
extern TFrmGalvaSetup* FrmGalvaSetup;

class TForms {
 public:
  // Creates the forms in the order of the program's start; the main window first.
  TForms();
  // Releases them in the reverse order and clears the global pointers.
  ~TForms();
  TForms(const TForms&) = delete;
  TForms& operator=(const TForms&) = delete;

 private:
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TParamForm> param_;
  std::unique_ptr<TComForm> com_;
  std::unique_ptr<TDescForm> desc_;
  std::unique_ptr<TVoieForm> voie_;
  std::unique_ptr<TAboutFrm> about_;
  std::unique_ptr<TFrmImgApp> imgApp_;
  std::unique_ptr<TFormCommPC> commPC_;
  std::unique_ptr<TFormImageSchema> imageSchema_;
  std::unique_ptr<TFrmScan> scan_;
  std::unique_ptr<TDiagForm> diag_;
  std::unique_ptr<TFrmInst> inst_;
  std::unique_ptr<TFrmDiagIn> diagIn_;
  std::unique_ptr<TFrmFresnel> fresnel_;
  std::unique_ptr<TFrmGalva> galva_;
  std::unique_ptr<TFrmGalvaSetup> galvaSetup_;
  std::unique_ptr<TFrmEtiquette> etiquette_;
  std::unique_ptr<TFrmModeExe> modeExe_;
  std::unique_ptr<TFrmListeConfig> listeConfig_;
};

// The forms that keep a section of the program's INI file read and write it in this order: the PC link dialog,
// then the label printing dialog, the phasor diagram, the file browser, the device search and the gauges.
void LoadFormSettings(IniFile& ini);
void SaveFormSettings(IniFile& ini);

// The device search with a link of the given PC link type; its modal result (1 OK, else 2).
int RunDeviceSearch(int commType, TCommBase* link, const ImageList* images);

}  // namespace ovr
