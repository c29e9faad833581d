#pragma once
// The recording controls of a live window (start and record buttons in one place, pause, recording mode list,
// file button and file field) and how they follow the start, the pause and a chosen mode.
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ovr {

struct RecordingControls {
  QPushButton* run = nullptr;
  QPushButton* record = nullptr;
  QPushButton* pause = nullptr;
  QComboBox* mode = nullptr;
  QPushButton* fileButton = nullptr;
  QLineEdit* fileEdit = nullptr;

  // Polling started by `clicked`: pause enabled; the clicked button, the mode list and the file controls disabled.
  void Started(QPushButton* clicked) const;
  // Polling paused: both start buttons and the mode list enabled, the file controls when a mode is chosen.
  void Paused() const;
  // A mode chosen by the user: the file controls enabled with a recording mode; the start button without one,
  // the record button with one.
  void ModeChosen() const;
};

}  // namespace ovr
