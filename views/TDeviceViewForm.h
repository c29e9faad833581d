#pragma once
// What the input diagnostics and the phasor diagram windows share: the command panel at the top (status line and
// "Fermeture"), the link, device and image list of an opening, the one-second poll timer, the start of the reads
// once the window is shown or activated, and the guard that keeps two device exchanges from overlapping.
#include <QDialog>
#include <cstdint>

#include "views/DeviceExchange.h"

class QPainter;
class QPushButton;
class QTimer;

namespace ovr {

class ImageList;
class TCommBase;
class TDeviceStatusBar;
class TOvrel2;

class TDeviceViewForm : public QDialog {
  Q_OBJECT

 public:
  TDeviceViewForm(QWidget* parent, const char* name, const QString& caption, int clientWidth, int clientHeight);

  // One modal opening on the link and device of the main window, with its status image list; its steps.
  void Execute(TCommBase* link, TOvrel2* device, const ImageList* images);
  // Keeps the pointers, stops the timer, opens the link and shows the result.
  virtual void load(TCommBase* link, TOvrel2* device, const ImageList* images);
  // Closes the link when it is open and stops the timer.
  void finish();

  // The reads of the first activation of an opening; the poll.
  virtual void FormActivate() = 0;
  virtual void Timer1Timer() = 0;

  void BitBtnExitClick() { done(1); }
  void StatusBar1DrawPanel(QPainter& painter, int panel, const QRect& rect);
  void SetStatus(int kind, int code = 0);
  void StepAnimation(int n);

  TCommBase* Link = nullptr;
  TOvrel2* Device = nullptr;
  const ImageList* StatusImages = nullptr;
  bool FirstActivate = false;
  int32_t AnimStep = 0;

  QWidget* pCmdDiagOut = nullptr;
  QWidget* PStatusBarDiagOut = nullptr;
  QWidget* pExitDiagOut = nullptr;
  TDeviceStatusBar* StatusBar1 = nullptr;
  QPushButton* BitBtnExit = nullptr;
  QTimer* Timer1 = nullptr;  // 1000 ms, stopped at start

 protected:
  // The link is open within an opening and a device is there to read.
  bool LinkOpen() const;
  // The poll's timer starts again only within an opening.
  void Rearm();

  // Whether an exchange runs, this window's or another's: a tick or an activation that falls due meanwhile (a TCP
  // link lets messages run while it connects) is dropped.
  bool Exchanging() const;
  // Held for one exchange with the device: the window busy and the program's one exchange running, both released
  // however the exchange ends.
  class ExchangeScope {
   public:
    explicit ExchangeScope(TDeviceViewForm& form) : busy_(form.busy_) {}

   private:
    BusyScope busy_;
    DeviceExchange exchange_;
  };
  // Held for the length of a poll: the exchange, then the timer started again however the poll ends (an
  // exception included), so that the window polls on.
  class PollScope {
   public:
    explicit PollScope(TDeviceViewForm& form) : form_(form), exchange_(form) {}
    ~PollScope() { form_.Rearm(); }
    PollScope(const PollScope&) = delete;
    PollScope& operator=(const PollScope&) = delete;

   private:
    TDeviceViewForm& form_;
    ExchangeScope exchange_;
  };
  // Whether a poll that falls due now runs. Not while an exchange runs, nor after the opening; a link found
  // closed ends the polling and says so in the status (the values shown are no longer read).
  bool PollMayRun();

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override { BitBtnExitClick(); }  // Escape closes like the exit button

 private:
  void QueueActivate();
  bool busy_ = false;  // an exchange of this window runs
  bool running_ = false;
  bool activateQueued_ = false;  // one activation waits to run
};

}  // namespace ovr
