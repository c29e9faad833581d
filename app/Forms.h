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
class TVoieForm;
class TAboutFrm;
class TFrmImgApp;
class TFormCommPC;
class TFormImageSchema;
class TFrmDiagIn;
class TFrmEtiquette;
class TFrmGalva;
class TFrmGalvaSetup;

extern TForm1* Form1;
extern TVoieForm* VoieForm;
extern TAboutFrm* AboutFrm;
extern TFrmImgApp* FrmImgApp;
extern TFormCommPC* FormCommPC;
extern TFormImageSchema* FormImageSchema;
extern TFrmDiagIn* FrmDiagIn;
extern TFrmEtiquette* FrmEtiquette;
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
  std::unique_ptr<TVoieForm> voie_;
  std::unique_ptr<TAboutFrm> about_;
  std::unique_ptr<TFrmImgApp> imgApp_;
  std::unique_ptr<TFormCommPC> commPC_;
  std::unique_ptr<TFormImageSchema> imageSchema_;
  std::unique_ptr<TFrmDiagIn> diagIn_;
  std::unique_ptr<TFrmGalva> galva_;
  std::unique_ptr<TFrmGalvaSetup> galvaSetup_;
  std::unique_ptr<TFrmEtiquette> etiquette_;
};

// The forms that keep a section of the program's INI file read and write it in this order: the PC link dialog,
// then the label printing dialog, the phasor diagram, the file browser, the device search and the gauges.
void LoadFormSettings(IniFile& ini);
void SaveFormSettings(IniFile& ini);

// The configuration file browser on a folder and a file, both updated; 1 when the user confirmed with a file
// chosen. Gives 2 (nothing chosen) while the program has no browser.
int RunConfigBrowser(std::string& folder, std::string& file);

// The device search with a link of the given PC link type; its modal result (1 OK). Gives 2 (cancel) while the
// program has no search dialog.
int RunDeviceSearch(int commType, TCommBase* link, const ImageList* images);

}  // namespace ovr
