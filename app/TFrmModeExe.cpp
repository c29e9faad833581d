/*
 * Switches between the configurator and viewer profiles, guarded by a password. The profile flag
 * lives on the main window and is set through SetViewer, which also refreshes its profile images;
 * the dialog holds only the password. The constructor reads the last profile and the scrambled
 * password from the machine's registry key, unscrambling with the same XOR that stores it.
 * Entering the viewer profile takes the password typed twice, leaving it takes the stored
 * password, and the OK button is enabled only while the rule in force holds. On confirmation the
 * new profile and the scrambled password are written back when the registry allows.
 */
#include "app/TFrmModeExe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FormFont.h"
#include "app/Forms.h"
#include "app/TForm1.h"
#include "model/ResString.h"
#include "platform/Registry.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

// The key is longer than the 32 characters kept, so every password position has a key character.
constexpr int kKeyLength = 64;

// The scrambling key, computed from each position so that it is never kept in clear: printable 7-bit codes.
AnsiString MakeProfileKey() {
  AnsiString key(kKeyLength, ' ');
  // The modulo keeps the sum in 0..93, so each key character lies in 33..126.
  for (int i = 0; i < kKeyLength; ++i) key[static_cast<size_t>(i)] = static_cast<char>(33 + (i * 53 + 29) % 94);
  return key;
}

QLineEdit* AddPasswordEdit(QWidget* parent, const char* name, const QRect& where) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  // The limit matches the 32 characters that ScramblePassword keeps, so nothing typed is cut off
  // when stored.
  edit->setMaxLength(TFrmModeExe::kPasswordLength);
  edit->setEchoMode(QLineEdit::Password);
  edit->setStyleSheet("lineedit-password-character: 35");  // "#"
  edit->setGeometry(where);
  return edit;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QRect& where) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(where);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

// ProfileKey is built in the initializer list, before the registry read below unscrambles the
// stored password with it.
TFrmModeExe::TFrmModeExe(QWidget* parent) : QDialog(parent), ProfileKey(MakeProfileKey()) {
  setObjectName("FrmModeExe");
  ApplyFormFont(this);
  setFixedSize(394, 106);

  LPassWordModeExe = AddLabel(this, "LPassWordModeExe", QRect(8, 12, 170, 21));
  EdPassWordModeExe = AddPasswordEdit(this, "EdPassWordModeExe", QRect(186, 12, 200, 21));
  LConfirmPassWord = AddLabel(this, "LConfirmPassWord", QRect(8, 42, 170, 21));
  EdConfirmPassWord = AddPasswordEdit(this, "EdConfirmPassWord", QRect(186, 42, 200, 21));
  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setGeometry(106, 74, 85, 25);
  BtnOk->setDefault(true);
  BtnCancel = new QPushButton("Annuler", this);
  BtnCancel->setObjectName("BtnCancel");
  BtnCancel->setGeometry(203, 74, 85, 25);
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(EdPassWordModeExe, &QLineEdit::textChanged, this, &TFrmModeExe::EdPassWordModeExeChange);
  connect(EdConfirmPassWord, &QLineEdit::textChanged, this, &TFrmModeExe::EdPassWordModeExeChange);

  // Starts in the configurator profile and stays there when the key or the value is missing or
  // zero.
  SetViewer(false);
  if (Registry::KeyExists(RegRoot::LocalMachine, kKey)) {
    const auto mode = Registry::ReadInteger(RegRoot::LocalMachine, kKey, "ModeExeO2");
    if (mode && *mode != 0) SetViewer(true);
    // The stored value is scrambled; applying the same XOR again gives back the clear text.
    if (const auto password = Registry::ReadString(RegRoot::LocalMachine, kKey, "PWO2"))
      StoredPassword = ScramblePassword(*password);
  }
}

AnsiString TFrmModeExe::ScramblePassword(const AnsiString& text) const {
  // Text past 32 characters is dropped before the combination.
  AnsiString result = text.substr(0, kPasswordLength);
  for (size_t i = 0; i < result.size(); ++i) result[i] = static_cast<char>(result[i] ^ ProfileKey[i]);
  return result;
}

// Without a main window the profile is taken as configurator.
bool TFrmModeExe::Viewer() const { return Form1 && Form1->ViewerProfile; }

void TFrmModeExe::SetViewer(bool viewer) {
  // Without a main window the switch is dropped.
  if (!Form1) return;
  Form1->ViewerProfile = viewer;
  Form1->SetProfileImages();
}

void TFrmModeExe::SetCaptions() {
  LPassWordModeExe->setText(ToQString(LoadResString(40001)));
  LConfirmPassWord->setText(ToQString(LoadResString(40000)));
}

bool TFrmModeExe::Execute() {
  load();
  return store(exec() == QDialog::Accepted);
}

void TFrmModeExe::load() {
  SetCaptions();
  EdPassWordModeExe->setFocus();
  const bool viewer = Viewer();
  // In the viewer profile only the first field shows, for typing the password; the hidden second
  // field holds the stored one, which the change handler does not read in that profile.
  EdConfirmPassWord->setVisible(!viewer);
  LConfirmPassWord->setVisible(!viewer);
  if (viewer) {
    EdPassWordModeExe->setText(QString());
    EdConfirmPassWord->setText(ToQString(StoredPassword));
    setWindowTitle(ToQString(LoadResString(40002)));
  } else {
    // In the configurator profile both fields start with the previous password, so OK is enabled
    // at once and confirming keeps it.
    EdPassWordModeExe->setText(ToQString(StoredPassword));
    EdConfirmPassWord->setText(ToQString(StoredPassword));
    setWindowTitle(ToQString(LoadResString(40003)));
  }
  // The fills above ran the change handler already; run it once more on what the dialog shows now.
  EdPassWordModeExeChange();
}

// Cancel changes nothing. OK flips the profile: entering the viewer profile saves the typed
// password, leaving it keeps StoredPassword as it was.
bool TFrmModeExe::store(bool confirmed) {
  if (!confirmed) return false;
  if (!Viewer()) {
    StoredPassword = ToAnsi(EdPassWordModeExe->text());
    SetViewer(true);
  } else {
    SetViewer(false);
  }
  // Without the rights to write for every user, the switch holds for this run only.
  if (Registry::WriteInteger(RegRoot::LocalMachine, kKey, "ModeExeO2", Viewer() ? 1 : 0))
    Registry::WriteString(RegRoot::LocalMachine, kKey, "PWO2", ScramblePassword(StoredPassword));
  return true;
}

// Configurator profile: both fields must be equal, both empty included. Viewer profile: the typed
// text must equal the stored password.
void TFrmModeExe::EdPassWordModeExeChange() {
  if (!Viewer())
    BtnOk->setEnabled(EdPassWordModeExe->text() == EdConfirmPassWord->text());
  else
    BtnOk->setEnabled(ToAnsi(EdPassWordModeExe->text()) == StoredPassword);
}

}  // namespace ovr
