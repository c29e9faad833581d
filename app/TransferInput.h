#pragma once
// The user's input during the main window's read or write. The exchanges block the window (the TCP link's
// connect and close let messages run, holding the user's input back meanwhile), so a key or a click made while
// the device is busy would otherwise be carried out once the transfer ends: a device written because of a key
// typed during another exchange. While a transfer runs, keys, clicks, shortcuts and wheel turns aimed at the
// main window are dropped instead. Windows of their own (the transfer's question boxes) get their input as
// always. A request to close the window is held and made again once the transfer has ended: let through, it
// would close the window in the middle of the exchange, and left in the window system's queue until a box of
// the transfer runs its loop, it would be lost (Qt drops a close request aimed at a window a modal box blocks).
#include <QObject>

class QWidget;

namespace ovr {

class TransferInputDiscard : public QObject {
 public:
  explicit TransferInputDiscard(QWidget& window);
  // Drops what came in during the transfer and is still waiting, then lets input through again; a close request
  // held meanwhile is made again.
  ~TransferInputDiscard() override;
  // Takes in what waits for the window now: called before each box of the transfer, so that a close request
  // still queued is held rather than lost while the box blocks the window.
  void TakeInWaiting();
  TransferInputDiscard(const TransferInputDiscard&) = delete;
  TransferInputDiscard& operator=(const TransferInputDiscard&) = delete;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  bool AimsAtWindow(QObject* receiver) const;

  QWidget& window_;
  bool closeHeld_ = false;
};

}  // namespace ovr
