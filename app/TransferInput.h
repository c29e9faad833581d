#pragma once
// The user's input during the main window's read or write. The exchanges block the window (the TCP link's
// connect and close let messages run, holding the user's input back meanwhile), so a key or a click made while
// the device is busy would otherwise be carried out once the transfer ends: a device written because of a key
// typed during another exchange. While a transfer runs, keys, clicks, shortcuts and wheel turns aimed at the
// main window are dropped instead. Windows of their own (the transfer's question boxes) get their input as
// always, and a request to close the window waits until the transfer has ended.
#include <QObject>

class QWidget;

namespace ovr {

class TransferInputDiscard : public QObject {
 public:
  explicit TransferInputDiscard(QWidget& window);
  // Drops what came in during the transfer and is still waiting, then lets input through again.
  ~TransferInputDiscard() override;
  TransferInputDiscard(const TransferInputDiscard&) = delete;
  TransferInputDiscard& operator=(const TransferInputDiscard&) = delete;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  bool AimsAtWindow(QObject* receiver) const;

  QWidget& window_;
};

}  // namespace ovr
