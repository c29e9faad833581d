// The main window's language and help menus.
#include "app/LanguageModules.h"
#include "app/TForm1.h"
#include "model/ResString.h"
#include "platform/qt/MessageBoxService.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ShellService.h"

#include <QAction>

namespace ovr {

namespace {

// Opens the address of a text id; a failure shows its error box.
void OpenAddress(int addressId, int errorId, QWidget* parent) {
  const AnsiString target = LoadResString(addressId);
  if (target.empty()) return;
  if (!ShellOpen(ToQString(target))) ShowMessageBox(LoadResString(errorId), LoadResString(41), mbOK, MsgIcon::None, parent);
}

}  // namespace

void TForm1::Langue1Click() {
  for (int i = 0; i < kLanguageCount; ++i) LanguageItems[i]->setEnabled(LanguageAvailable(kLanguages[i].code));
}

QAction* TForm1::LanguageItem(const std::string& code) const {
  for (int i = 0; i < kLanguageCount; ++i)
    if (code == kLanguages[i].code) return LanguageItems[i];
  return nullptr;
}

void TForm1::SetLanguage(const std::string& code) {
  const std::string old = RecordedLanguage();
  // A choice that cannot be recorded simply has no effect at the next start.
  RecordLanguage(code);
  if (code == old) return;
  if (ShowMessageBox(LoadResString(10), LoadResString(11), mbYesNo, MsgIcon::Question, this) == MsgResult::Yes)
    close();
}

void TForm1::LanguageMenuAtStart() {
  std::string lang = RecordedLanguage();
  for (char& c : lang) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Langue1Click();
  for (int i = 0; i < kLanguageCount; ++i) {
    if (lang == kLanguages[i].code && LanguageItems[i]->isEnabled()) {
      LanguageItems[i]->setChecked(true);
      return;
    }
  }
  AutomatiqueLng->setChecked(true);
}

void TForm1::AboutMainMenuClick() {
  Contact1->setEnabled(!LoadResString(6).empty());
  Pagedaccueil1->setEnabled(!LoadResString(4).empty());
}

void TForm1::Contact1Click() { OpenAddress(6, 5, this); }

void TForm1::Pagedaccueil1Click() { OpenAddress(4, 3, this); }

}  // namespace ovr
