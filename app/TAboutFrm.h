#pragma once
// The About box, also shown as the start-up splash: the program picture with the maker's lines over it.
#include <QDialog>
#include <QImage>

class QLabel;
class QTimer;

namespace ovr {

class TImage;

class TAboutFrm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSplashMs = 1000;

  explicit TAboutFrm(QWidget* parent = nullptr);

  // Shows the box centred on `owner` (when given): as a splash without waiting, or modally.
  void ShowAbout(bool splash, QWidget* owner);
  // Whether the splash still runs; hides it once its time is over.
  bool IsSplashVisible();
  // Ends the splash at once (before a start-up error box, which must not sit under it).
  void EndSplash();

  // The steps of ShowAbout: place and fill the box; then show it (splash) or run it modally.
  void load(bool splash, QWidget* owner);

  bool IsSplash() const { return splash_; }
  bool TimerStartRunning() const;

  TImage* ImageApp;
  QLabel* LblSoft1;
  QLabel* LblSoft2;
  QLabel* LblSociete;
  QLabel* LblRue;
  QLabel* LblVille;
  QLabel* LblPays;
  QLabel* LblTel;
  QLabel* LblFax;
  QLabel* LblContact;
  QTimer* TimerStart;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FormClick();
  void TimerStartTimer();
  void FormClose();

  bool splash_ = false;
  bool timerRunning_ = false;
  int64_t timerStartedAt_ = 0;
};

}  // namespace ovr
