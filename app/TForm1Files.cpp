// The configuration file commands of the main window.
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include "app/DialogServices.h"
#include "app/DisplayRules.h"
#include "app/Forms.h"
#include "app/TApplication.h"
#include "app/TForm1.h"

#include "app/TFrmEtiquette.h"
#include "app/TFrmListeConfig.h"
#include "app/TStaticText.h"
#include "model/ConfigFileIo.h"
#include "model/ResString.h"
#include "platform/Paths.h"
#include "platform/qt/QtText.h"

namespace ovr {


// The file name is cleared first, so the next save asks for a name through SaveAs.
void TForm1::ActionFileNewExecute() {
  file_->xml.SetFileName("");
  Config.Reset();
  DisplayAll();
  UpdateCaption();
}

bool TForm1::OpenFile(const std::string& fileName, const std::function<void()>& beforeErrorBox) {
  return RunGuarded([&] {
    // The file is read into a fresh store: the current file, store and configuration change only once the
    // whole file has been read.
    auto file = std::make_unique<ConfigFileStore>();
    try {
      LoadConfigFile(*file, fileName, Config);
    } catch (...) {
      // beforeErrorBox runs only on failure, before the exception is rethrown to RunGuarded.
      if (beforeErrorBox) beforeErrorBox();
      throw;
    }
    // The previous store is released when the lambda ends.
    file_.swap(file);
    return true;
  });
}

void TForm1::ActionFileOpenExecute() {
  const auto chosen = RunFileDialog(ConfigFileDialog(false, DataDir, CurrentFileName()), this);
  if (!chosen) return;
  if (!OpenFile(chosen->toStdString())) return;
  DisplayAll();
  UpdateCaption();
}

bool TForm1::SaveCurrent() {
  // With no name SaveAs asks for one, sets it and comes back here, so the name is no longer empty.
  if (CurrentFileName().empty()) return SaveAs();
  return RunGuarded([&] {
    SaveConfigFile(*file_, Config);
    return true;
  });
}

void TForm1::ActionFileSaveExecute() { SaveCurrent(); }

bool TForm1::SaveAs() {
  const auto chosen = RunFileDialog(ConfigFileDialog(true, DataDir, CurrentFileName()), this);
  if (!chosen) return false;
  const std::string previous = CurrentFileName();
  file_->xml.SetFileName(chosen->toStdString());
  // On failure the previous name is restored, so later saves still target the old file.
  if (!SaveCurrent()) {
    file_->xml.SetFileName(previous);
    return false;
  }
  UpdateCaption();
  return true;
}

void TForm1::ActionFileSaveAsExecute() { SaveAs(); }

void TForm1::ActionFileViewExecute() {
  std::string name = CurrentFileName();
  // Only a result of 1 opens the chosen name from DataDir.
  if (!FrmListeConfig || FrmListeConfig->Execute(DataDir, name) != 1) return;
  if (!OpenFile(IncludeTrailingPathDelimiter(DataDir) + name)) return;
  DisplayAll();
  UpdateCaption();
}

void TForm1::ActionFilePrintExecute() {
  QPrinter printer(QPrinter::HighResolution);
  if (!RunPrintDialog(printer, this)) return;
  // Single borders are turned on only for the capture and turned off again afterwards.
  const QList<TStaticText*> texts = findChildren<TStaticText*>();
  for (TStaticText* t : texts) t->SetSingleBorder(true);
  printer.setDocName(ToQString(PrintJobTitle(Config.Description)));
  // The client area: everything below the menu bar.
  const int top = menuWidget() ? menuWidget()->height() : 0;
  const QPixmap image = grab(QRect(0, top, width(), height() - top));
  QPainter painter;
  if (painter.begin(&printer)) {
    const QRect page = painter.viewport();
    QSize size = image.size();
    // The capture keeps its proportions, for example 800x600 on a 4000x5000 page is drawn at
    // 4000x3000 from the top-left.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    painter.end();
  }
  for (TStaticText* t : texts) t->SetSingleBorder(false);
}

void TForm1::ActionFilePrintStickExecute() {
  if (FrmEtiquette) FrmEtiquette->Execute(&Config, CurrentFileName());
}

}  // namespace ovr
