// Start-up and shutdown of the main window.
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "app/Forms.h"
#include "app/TAboutFrm.h"
#include "app/TForm1.h"
#include "model/ResString.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/qt/MessageBoxService.h"

namespace ovr {

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The first activation runs once the window is on screen.
  if (FirstActivate) QTimer::singleShot(0, this, &TForm1::FormActivate);
}


void TForm1::FormActivate() {
  // showEvent can queue this call more than once before the first run clears the flag; later calls
  // return here.
  if (!FirstActivate) return;
  FirstActivate = false;
  if (AboutFrm) {
    AboutFrm->ShowAbout(true, this);
    // Lets the about box paint before the start-up work that follows.
    QCoreApplication::processEvents();
  }

  // The command-line file overrides the last file named in the INI file, and each one is used only
  // if it still exists.
  std::string current;
  {
    IniFile ini(AppIniPath());
    const std::string last = ini.ReadString("Settings", "LastFileName", "");
    ShowWarningDialog = ini.ReadBool("Settings", "ShowWarningDialog", true);
    if (!last.empty() && FileExists(last)) current = last;
    LoadFormSettings(ini);
  }

  CreateLink();
  UpdateActions();

  if (!CmdLineFileName.empty() && FileExists(CmdLineFileName)) current = CmdLineFileName;
  // A successful open marks the product out of date; the callback passed to OpenFile ends the
  // splash.
  if (!current.empty() && OpenFile(current, [] {
        if (AboutFrm) AboutFrm->EndSplash();
      }))
    ProductOutOfDate = true;

  DisplayAll();
  UpdateCaption();
  LanguageMenuAtStart();
  WaitForSplash();
}

void TForm1::WaitForSplash() {
  // The splash hides itself once its time is over and the start-up work has ended, whichever comes later.
  if (AboutFrm && AboutFrm->IsSplashVisible()) QTimer::singleShot(20, this, &TForm1::WaitForSplash);
}

bool TForm1::FormCloseQuery() {
  // Nothing is asked for an unmodified configuration or one without a model. Yes closes only if
  // the save succeeds; any answer other than Yes or No keeps the window open.
  if (!Config.IsModified() || Config.Description.Model() == kIdUnknown) return true;
  switch (ShowMessageBox(LoadResString(31), LoadResString(30), mbYesNoCancel, MsgIcon::Warning, this)) {
    case MsgResult::Yes: return SaveAs();
    case MsgResult::No: return true;
    default: return false;
  }
}

void TForm1::FormClose() {
  // The link is dropped before the settings are written. LastFileName is written only while a file
  // is open, so the stored name is kept otherwise.
  Link.reset();
  IniFile ini(AppIniPath());
  const std::string current = CurrentFileName();
  if (!current.empty()) ini.WriteString("Settings", "LastFileName", current);
  ini.WriteBool("Settings", "ShowWarningDialog", ShowWarningDialog);
  SaveFormSettings(ini);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // FormClose runs only once the query allows the close.
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TForm1::MenuQuit() { close(); }

}  // namespace ovr
