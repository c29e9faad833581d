/*
 * Keeps the enabled and visible states of a live window's recording widgets in step through three
 * calls. Every pointer is dereferenced without a check, so all six must be set before any call.
 */
#include "views/RecordingControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "views/MeasureLog.h"

namespace ovr {

void RecordingControls::Started(QPushButton* clicked) const {
  pause->setEnabled(true);
  clicked->setEnabled(false);
  mode->setEnabled(false);
  fileButton->setEnabled(false);
  fileEdit->setEnabled(false);
}

void RecordingControls::Paused() const {
  pause->setEnabled(false);
  record->setEnabled(true);
  run->setEnabled(true);
  mode->setEnabled(true);
  // Index kLogModeInactive means no recording, so the file controls stay off.
  const bool recording = mode->currentIndex() != kLogModeInactive;
  fileButton->setEnabled(recording);
  fileEdit->setEnabled(recording);
}

void RecordingControls::ModeChosen() const {
  const bool recording = mode->currentIndex() != kLogModeInactive;
  fileButton->setEnabled(recording);
  fileEdit->setEnabled(recording);
  // Run and record swap visibility, so exactly one start button shows.
  run->setVisible(!recording);
  record->setVisible(recording);
}

}  // namespace ovr
