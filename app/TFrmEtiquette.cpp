/*
 * Runs the label print dialog. A paint box previews the label for the current configuration, a
 * memo holds the user's text lines, and two spin boxes hold the printer X/Y offsets in
 * millimetres. LoadSettings reads the text lines and label settings and keeps an INI object on
 * that file so Enregistrer can save later. The offsets move from the spin boxes into Label on
 * every button and when the dialog ends, while the preview always draws without them. Printing
 * saves first, then draws the label with the memo text on the chosen printer.
 */
#include "app/TFrmEtiquette.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

#include "app/DialogServices.h"
#include "app/DisplayRules.h"
#include "app/FormControls.h"
#include "app/FormFont.h"
#include "controls/TCSpinEditFloat.h"
#include "model/ResString.h"
#include "model/TStrCfgIhm.h"
#include "platform/IniFile.h"
#include "platform/qt/MessageBoxService.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

// The preview's paint box hands its painting to the dialog.
class PaintBoxWidget : public QWidget {
 public:
  // The dialog is passed as both form and parent, so the pointer outlives the box.
  PaintBoxWidget(TFrmEtiquette* form, QWidget* parent) : QWidget(parent), form_(form) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_->PaintBoxPaint(painter);
  }

 private:
  TFrmEtiquette* form_;
};

// The printer offsets cannot move the sheet off itself.
constexpr double kOffsetLimit = 148.5;

TCSpinEditFloat* AddOffset(QWidget* parent, const char* name, const QRect& where) {
  // Offsets run from -kOffsetLimit to +kOffsetLimit in 0.1 mm steps, shown with one decimal.
  TCSpinEditFloat* spin = AddFloatSpin(parent, name, where);
  spin->SetIncrement(0.1);
  spin->SetRoundValue(0.1);
  spin->SetPrecision(1);
  spin->SetMinValue(-kOffsetLimit);
  spin->SetMaxValue(kOffsetLimit);
  return spin;
}

// Keys are 1-based: UserString_1, UserString_2 and so on.
AnsiString UserKey(int line) { return "UserString_" + std::to_string(line); }

}  // namespace

TFrmEtiquette::TFrmEtiquette(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmEtiquette");
  setWindowTitle(QString::fromUtf8("Imprimer étiquette"));
  ApplyFormFont(this);
  setFixedSize(944, 678);

  PaintBox = new PaintBoxWidget(this, this);
  PaintBox->setObjectName("PaintBox");
  PaintBox->setGeometry(8, 0, 929, 641);

  // The memo lies where the preview shows the lower part of the data sticker, the place of the printed box.
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(494, 492, 296, 86);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TFrmEtiquette::Memo1Change);

  lOffset = AddLabel(this, "lOffset", "Offset (mm) :", QRect(8, 648, 80, 22));
  AddLabel(this, "LOffsetX", "X", QRect(92, 648, 12, 22));
  CSEOffsetX = AddOffset(this, "CSEOffsetX", QRect(106, 648, 65, 22));
  AddLabel(this, "LOffsetY", "Y", QRect(184, 648, 12, 22));
  CSEOffsetY = AddOffset(this, "CSEOffsetY", QRect(198, 648, 65, 22));

  BtnPrint = AddButton(this, "BtnPrint", "Imprimer", QRect(614, 646, 100, 25));
  BtnPrint->setDefault(true);
  BtnEnregistrer = AddButton(this, "BtnEnregistrer", "Enregistrer", QRect(724, 646, 100, 25));
  // Memo1Change enables Enregistrer only while the memo differs from the saved text.
  BtnEnregistrer->setEnabled(false);
  BtnQuitter = AddButton(this, "BtnQuitter", "Quitter", QRect(834, 646, 100, 25));
  connect(BtnPrint, &QPushButton::clicked, this, &TFrmEtiquette::ImprimmerClick);
  connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmEtiquette::EnregistrerClick);
  connect(BtnQuitter, &QPushButton::clicked, this, &TFrmEtiquette::QuitterClick);
}

TFrmEtiquette::~TFrmEtiquette() = default;

void TFrmEtiquette::Execute(const TStrCfgIhm* config, const std::string& fileName) {
  load(config, fileName);
  exec();
  store();
}

void TFrmEtiquette::load(const TStrCfgIhm* config, const std::string& fileName) {
  // The offsets come from Label, as read by LoadSettings or left by an earlier run.
  CSEOffsetX->SetValue(Label.XOffset);
  CSEOffsetY->SetValue(Label.YOffset);
  config_ = config;
  fileName_ = fileName;
  BtnPrint->setFocus();
  PaintBox->update();
}

void TFrmEtiquette::store() { OffsetsFromControls(); }

void TFrmEtiquette::OffsetsFromControls() {
  // The spin values are narrowed from double to float.
  Label.XOffset = static_cast<float>(CSEOffsetX->GetValue());
  Label.YOffset = static_cast<float>(CSEOffsetY->GetValue());
}

void TFrmEtiquette::LoadSettings(IniFile& ini) {
  ini_ = std::make_unique<IniFile>(ini.FileName());
  QStringList lines;
  // A missing or non-positive count gives an empty text; a missing line key reads as an empty
  // line.
  const int count = ini.ReadInteger(Label.SectionName, "UserStringCount", 0);
  for (int i = 1; i <= count; ++i) lines << ToQString(ini.ReadString(Label.SectionName, UserKey(i), ""));
  savedText_ = lines.join('\n');
  Memo1->setPlainText(savedText_);
  Label.Load(ini);
}

void TFrmEtiquette::SaveSettings(IniFile& ini) {
  // A text typed and not saved by the user is dropped.
  Memo1->setPlainText(savedText_);
  // The count written matches the lines written, and reading stops at that count, so older keys
  // beyond it are never read back.
  const QStringList lines = MemoLines(savedText_);
  ini.WriteInteger(Label.SectionName, "UserStringCount", static_cast<int>(lines.size()));
  for (int i = 0; i < lines.size(); ++i) ini.WriteString(Label.SectionName, UserKey(i + 1), ToAnsi(lines[i]));
  Label.Save(ini);
}

void TFrmEtiquette::EnregistrerClick() {
  // Label takes the spin values before SaveSettings writes it.
  OffsetsFromControls();
  savedText_ = Memo1->toPlainText();
  if (ini_) SaveSettings(*ini_);
  // Now that the memo equals the saved text, this disables Enregistrer.
  Memo1Change();
}

void TFrmEtiquette::ImprimmerClick() {
  OffsetsFromControls();
  // Printing first saves the memo and offsets; the dialog closes afterwards whether the print
  // dialog was cancelled, the job was printed, or it failed.
  EnregistrerClick();
  QPrinter printer(QPrinter::HighResolution);
  if (RunPrintDialog(printer, this)) {
    if (config_) printer.setDocName(ToQString(PrintJobTitle(config_->Description)));
    QPainter painter;
    if (painter.begin(&printer)) {
      Label.UserText = Memo1->toPlainText();
      Label.Draw(painter, config_, false, fileName_);
      painter.end();
    } else {
      // The printer refused the job (off line, or a file it cannot write): say so rather than close silently.
      const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
      ShowMessageBox(FormatResString(52000, std::vector<char>{'s'}, {ToAnsi(where)}), LoadResString(41), mbOK,
                     MsgIcon::Error, this);
    }
  }
  accept();
}

void TFrmEtiquette::QuitterClick() {
  // Keeps the offsets in Label but leaves the memo text unsaved.
  OffsetsFromControls();
  reject();
}

void TFrmEtiquette::Memo1Change() { BtnEnregistrer->setEnabled(Memo1->toPlainText() != savedText_); }

void TFrmEtiquette::PaintBoxPaint(QPainter& painter) {
  // The preview shows the sheet where it would be without offsets.
  TEtiquette preview = Label;
  preview.XOffset = 0;
  preview.YOffset = 0;
  preview.Draw(painter, config_, true, fileName_);
}

}  // namespace ovr
