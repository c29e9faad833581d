#pragma once
// The user profile: the configurator profile edits and writes, the viewer profile only opens, reads and watches.
// A password chosen on entering the viewer profile is asked for to come back. The profile and the scrambled
// password are kept for every user of the machine.
#include <QDialog>

#include "platform/AnsiString.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovr {

class TFrmModeExe : public QDialog {
  Q_OBJECT

 public:
  // Reads the stored profile and password, and puts the main window in that profile.
  explicit TFrmModeExe(QWidget* parent = nullptr);

  // Scrambles and unscrambles (the same operation): the first 32 characters, each combined with the key.
  AnsiString ScramblePassword(const AnsiString& text) const;

  // The profile dialog: true when the user confirmed and the profile was switched.
  bool Execute();
  // Its steps: fill the dialog for the profile in force; run it; switch and store on confirmation.
  void load();
  bool store(bool confirmed);

  void SetCaptions();
  void EdPassWordModeExeChange();

  AnsiString StoredPassword;

  QLabel* LPassWordModeExe = nullptr;
  QLineEdit* EdPassWordModeExe = nullptr;
  QLabel* LConfirmPassWord = nullptr;
  QLineEdit* EdConfirmPassWord = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

  // Where the profile is kept, under the machine's part of the registry.
  static constexpr const char* kKey = "SOFTWARE\\Meltrax";
  static constexpr int kPasswordLength = 32;

 private:
  bool Viewer() const;
  void SetViewer(bool viewer);

  AnsiString ProfileKey;
};

}  // namespace ovr
