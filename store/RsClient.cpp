/*
 * Keeps the clients of one store together with, for each notification, the clients subscribed to
 * it, and delivers notifications to those groups. A client joins through SetStorage and leaves
 * through SetStorage or its destructor, so the list never keeps a destroyed client. Subscriptions
 * are read only when a client is added; changing them later has no effect until the client is
 * removed and added again.
 */
#include "store/RsClient.h"

#include <algorithm>

#include "store/RsStorage.h"

namespace ovr {

TrsStorageClient::~TrsStorageClient() {
  if (storage_) storage_->Clients().Remove(this);
}

void TrsStorageClient::SetStorage(TrsStorage* storage) {
  // Setting the same store again returns early, so the client is neither removed nor re-added and
  // keeps its position.
  if (storage == storage_) return;
  if (storage_) storage_->Clients().Remove(this);
  storage_ = storage;
  if (storage_) storage_->Clients().Add(this);
}

void TrsStorageClient::rsNotification(TrsClientNotification, const AnsiString&, intptr_t) {}

int TrsClientList::Add(TrsStorageClient* client) {
  if (!client) return -1;
  const int existing = IndexOf(client);
  if (existing >= 0) return existing;
  clients_.push_back(client);
  // Each notification code from 0 to 11 is tested against the client's bit set; for example,
  // subscriptions 0x0104 put the client in the lists of scnLoad (2) and scnKeyAdd (8).
  for (int n = 0; n < kClientNotificationCount; ++n) {
    if (client->Subscriptions() & NotificationBit(static_cast<TrsClientNotification>(n)))
      subscribed_[static_cast<size_t>(n)].push_back(client);
  }
  return static_cast<int>(clients_.size()) - 1;
}

void TrsClientList::Remove(TrsStorageClient* client) {
  const int i = IndexOf(client);
  if (i >= 0) Delete(i);
}

void TrsClientList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  TrsStorageClient* client = clients_[static_cast<size_t>(index)];
  clients_.erase(clients_.begin() + index);
  // The client is also erased from every per-notification list, so no later DoNotification reaches
  // it.
  for (auto& list : subscribed_) list.erase(std::remove(list.begin(), list.end(), client), list.end());
}

void TrsClientList::Clear() {
  clients_.clear();
  for (auto& list : subscribed_) list.clear();
}

TrsStorageClient* TrsClientList::GetClient(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return clients_[static_cast<size_t>(index)];
}

int TrsClientList::IndexOf(const TrsStorageClient* client) const {
  for (size_t i = 0; i < clients_.size(); ++i)
    if (clients_[i] == client) return static_cast<int>(i);
  return -1;
}

bool TrsClientList::NotificationExist(TrsClientNotification notification) const {
  if (notification < 0 || notification >= kClientNotificationCount) return false;
  return !subscribed_[static_cast<size_t>(notification)].empty();
}

void TrsClientList::DoNotification(TrsClientNotification notification, const AnsiString& text, intptr_t value) {
  if (!WouldNotify(notification)) return;
  // A client may leave the list from its handler: work on a copy and skip those gone meanwhile.
  const std::vector<TrsStorageClient*> targets = subscribed_[static_cast<size_t>(notification)];
  for (TrsStorageClient* c : targets) {
    if (IndexOf(c) < 0) continue;
    // Inactive clients stay subscribed but are skipped until they are active again.
    if (c->Active()) c->rsNotification(notification, text, value);
  }
}

}  // namespace ovr
