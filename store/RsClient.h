#pragma once
// Components that subscribe to the change notifications of a settings store, and the store's list of them.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"

namespace ovr {

class TrsStorage;

enum TrsClientNotification : int {
  scnNone = 0,
  scnClear = 1,
  scnLoad = 2,
  scnSectionAdd = 3,
  scnSectionDelete = 4,
  scnSectionModify = 5,
  scnSectionClear = 6,
  scnRootSectionChanged = 7,
  scnKeyAdd = 8,
  scnKeyDelete = 9,
  scnKeyModify = 10,
  scnKeyValueModify = 11,
};
constexpr int kClientNotificationCount = 12;

// A set of notifications, one bit per value.
using TrsClientNotifications = uint16_t;
constexpr TrsClientNotifications NotificationBit(TrsClientNotification n) {
  return static_cast<TrsClientNotifications>(1u << static_cast<unsigned>(n));
}

// A client of a store. The base class subscribes to nothing; descendants fill Subscriptions() and override
// rsNotification.
class TrsStorageClient {
 public:
  TrsStorageClient() = default;
  virtual ~TrsStorageClient();
  TrsStorageClient(const TrsStorageClient&) = delete;
  TrsStorageClient& operator=(const TrsStorageClient&) = delete;

  bool Active() const { return active_; }
  virtual void SetActive(bool active) { active_ = active; }
  TrsStorage* Storage() const { return storage_; }
  // Leaves the previous store's client list and joins the new one's.
  virtual void SetStorage(TrsStorage* storage);
  virtual void rsNotification(TrsClientNotification notification, const AnsiString& text, intptr_t value);

  TrsClientNotifications Subscriptions() const { return subscriptions_; }

 protected:
  TrsClientNotifications subscriptions_ = 0;

 private:
  friend class TrsStorage;
  bool active_ = true;
  TrsStorage* storage_ = nullptr;
};

// The clients of one store, with for each notification the clients subscribed to it.
class TrsClientList {
 public:
  // An existing client gives its index unchanged; a new one is appended.
  int Add(TrsStorageClient* client);
  void Remove(TrsStorageClient* client);
  void Delete(int index);
  void Clear();
  int Count() const { return static_cast<int>(clients_.size()); }
  TrsStorageClient* GetClient(int index) const;
  int IndexOf(const TrsStorageClient* client) const;
  bool NotificationExist(TrsClientNotification notification) const;
  // Calls every subscribed, active client in subscription order, when the list is enabled.
  void DoNotification(TrsClientNotification notification, const AnsiString& text, intptr_t value = 0);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // True when a notification would reach some client now (to skip building its text otherwise).
  bool WouldNotify(TrsClientNotification notification) const {
    return enabled_ && NotificationExist(notification);
  }

 private:
  std::vector<TrsStorageClient*> clients_;
  std::array<std::vector<TrsStorageClient*>, kClientNotificationCount> subscribed_;
  bool enabled_ = true;
};

// Suspends a client list's notifications while it lives (also when an exception leaves the scope).
class TrsClientsSuspended {
 public:
  explicit TrsClientsSuspended(TrsClientList& list) : list_(list), enabled_(list.Enabled()) { list_.SetEnabled(false); }
  ~TrsClientsSuspended() { list_.SetEnabled(enabled_); }
  TrsClientsSuspended(const TrsClientsSuspended&) = delete;
  TrsClientsSuspended& operator=(const TrsClientsSuspended&) = delete;

 private:
  TrsClientList& list_;
  bool enabled_;
};

}  // namespace ovr
