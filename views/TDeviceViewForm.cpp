/*
 * Builds the frame shared by the device dialogs and runs one modal opening. Execute calls load,
 * which keeps the link, device and image list, sets FirstActivate, stops the timer, sets running_
 * and opens the link; then exec runs the modal loop and finish closes the link and stops the
 * timer. While FirstActivate holds, the first show and each window activation queue one deferred
 * call to the subclass's FormActivate. The one-second timer calls the subclass's Timer1Timer,
 * which asks PollMayRun whether to go on. running_ marks the opening: LinkOpen and Rearm both need
 * it.
 */
#include "views/TDeviceViewForm.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "comm/ResultCode.h"
#include "comm/TCommBase.h"
#include "controls/FormFont.h"
#include "resources/StatusKind.h"
#include "views/TDeviceStatusBar.h"

namespace ovr {

TDeviceViewForm::TDeviceViewForm(QWidget* parent, const char* name, const QString& caption, int clientWidth,
                                 int clientHeight)
    : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  ApplyFormFont(this);
  setFixedSize(clientWidth, clientHeight);

  pCmdDiagOut = new QWidget(this);
  pCmdDiagOut->setObjectName("pCmdDiagOut");
  pCmdDiagOut->setGeometry(0, 0, clientWidth, 25);
  PStatusBarDiagOut = new QWidget(pCmdDiagOut);
  PStatusBarDiagOut->setObjectName("PStatusBarDiagOut");
  PStatusBarDiagOut->setGeometry(0, 0, 384, 25);
  StatusBar1 = new TDeviceStatusBar(PStatusBarDiagOut);
  // The bar takes the whole status panel, so that the longest result texts show whole.
  StatusBar1->setGeometry(0, 1, 384, 23);
  pExitDiagOut = new QWidget(pCmdDiagOut);
  pExitDiagOut->setObjectName("pExitDiagOut");
  // The exit panel sits 75 pixels from the right edge and the status panel takes the left 384, so
  // with a client width under 459 the two overlap.
  pExitDiagOut->setGeometry(clientWidth - 75, 0, 75, 25);
  BitBtnExit = new QPushButton("Fermeture", pExitDiagOut);
  BitBtnExit->setObjectName("BitBtnExit");
  BitBtnExit->setGeometry(0, 1, 75, 22);
  BitBtnExit->setDefault(true);
  connect(BitBtnExit, &QPushButton::clicked, this, &TDeviceViewForm::BitBtnExitClick);

  // The timer is not started here: load stops it and only Rearm starts it, so polling begins when
  // a subclass rearms it.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  // The call dispatches to the subclass's Timer1Timer.
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TDeviceViewForm::Execute(TCommBase* link, TOvrel2* device, const ImageList* images) {
  load(link, device, images);
  exec();
  finish();
}

void TDeviceViewForm::load(TCommBase* link, TOvrel2* device, const ImageList* images) {
  Link = link;
  Device = device;
  StatusImages = images;
  StatusBar1->SetImages(images);
  FirstActivate = true;
  AnimStep = 0;
  Timer1->stop();
  running_ = true;
  // A null link gives rc::PortUndefined without any open attempt; any nonzero result shows as an
  // error with that code.
  const TResultCode r = Link ? Link->Open() : rc::PortUndefined;
  if (r == 0) SetStatus(skOK);
  else SetStatus(skError, r);
}

void TDeviceViewForm::finish() {
  // Cleared first, so LinkOpen and Rearm no longer treat the window as within an opening.
  running_ = false;
  if (Link && Link->IsOpen()) Link->Close();
  Timer1->stop();
}

bool TDeviceViewForm::LinkOpen() const { return running_ && Link && Device && Link->IsOpen(); }

void TDeviceViewForm::Rearm() {
  if (running_) Timer1->start();
}

bool TDeviceViewForm::Exchanging() const { return busy_ || DeviceExchange::Running(); }

bool TDeviceViewForm::PollMayRun() {
  // When busy_ is set, this window's own exchange runs and its PollScope restarts the timer on
  // exit, so returning here without rearming does not end the polling.
  if (!running_ || busy_) return false;  // the running poll starts the timer again
  if (DeviceExchange::Running()) {
    Rearm();  // another window's exchange: the next tick tries again
    return false;
  }
  // The timer is not rearmed here, so it stays stopped.
  if (!LinkOpen()) {
    SetStatus(skError, rc::PortClosed);  // polling has ended: the user reopens the window
    return false;
  }
  return true;
}

void TDeviceViewForm::StatusBar1DrawPanel(QPainter& painter, int panel, const QRect& rect) {
  StatusBar1->DrawPanel(painter, panel, rect);
}

void TDeviceViewForm::SetStatus(int kind, int code) { StatusBar1->SetStatus(kind, code); }

void TDeviceViewForm::StepAnimation(int n) { StatusBar1->StepAnimation(n); }

// The reads of an opening run once the window is shown or activated and drawn (without a window manager a
// window is shown without being activated).
bool TDeviceViewForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) QueueActivate();
  return QDialog::event(e);
}

void TDeviceViewForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  QueueActivate();
}

void TDeviceViewForm::closeEvent(QCloseEvent* e) {
  // Ends the modal loop with result 1, as the exit button does, and lets the window close.
  done(1);
  e->accept();
}

void TDeviceViewForm::QueueActivate() {
  // Runs only while FirstActivate holds and queues one call at a time: a show and an activation in
  // the same turn of the event loop run FormActivate once.
  if (!FirstActivate || activateQueued_) return;
  activateQueued_ = true;
  // The zero-delay call runs once control returns to the event loop, after the show or activation
  // has been handled. The flag is cleared before the call so that a FormActivate that leaves
  // FirstActivate set can be queued again.
  QTimer::singleShot(0, this, [this] {
    activateQueued_ = false;
    FormActivate();
  });
}

}  // namespace ovr
