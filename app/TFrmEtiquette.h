#pragma once
// The label printing dialog "Imprimer étiquette": the preview of the device's label sheet, the printer offsets,
// the user's reference text for the label's box, and printing.
#include <QDialog>
#include <memory>
#include <string>

#include "app/TEtiquette.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ovr {

class IniFile;
class TCSpinEditFloat;
class TStrCfgIhm;

class TFrmEtiquette : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmEtiquette(QWidget* parent = nullptr);
  ~TFrmEtiquette() override;

  // The modal dialog on the configuration, with its file name as the sheet's title.
  void Execute(const TStrCfgIhm* config, const std::string& fileName);
  // Its steps: fill the offsets and keep what is printed; run the dialog; take the offsets back, whatever
  // closed the dialog.
  void load(const TStrCfgIhm* config, const std::string& fileName);
  void store();

  // Start-up: the reference text and the offsets; the dialog keeps an INI file of its own on the same file,
  // which its save button writes through. Shutdown (and the save button): the last saved text and the offsets.
  void LoadSettings(IniFile& ini);
  void SaveSettings(IniFile& ini);

  void PaintBoxPaint(QPainter& painter);
  void ImprimmerClick();
  void EnregistrerClick();
  void QuitterClick();
  void Memo1Change();

  TEtiquette Label;

  QWidget* PaintBox = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLabel* lOffset = nullptr;
  TCSpinEditFloat* CSEOffsetX = nullptr;
  TCSpinEditFloat* CSEOffsetY = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnEnregistrer = nullptr;
  QPushButton* BtnQuitter = nullptr;

 private:
  void OffsetsFromControls();

  const TStrCfgIhm* config_ = nullptr;
  std::string fileName_;
  QString savedText_;
  std::unique_ptr<IniFile> ini_;
};

}  // namespace ovr
