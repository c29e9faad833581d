// Life of the settings store: activation, load, merge, save, events, clients and iteration.
#include "store/RsStorage.h"

#include <vector>

#include "store/RsEncryptorLink.h"
#include "store/RsStorageData.h"

namespace ovr {
namespace {

// Clears state bits when the scope ends, also on an exception.
class StateScope {
 public:
  // Sets the bits on entry and clears the same bits on exit. With bits 0 it does nothing, which
  // Merge uses when Load calls it.
  StateScope(unsigned& state, unsigned bits) : state_(state), bits_(bits) { state_ |= bits_; }
  ~StateScope() { state_ &= ~bits_; }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;

 private:
  unsigned& state_;
  unsigned bits_;
};

}  // namespace

TrsStorage::TrsStorage() : keyWrapper_(*this), sectionWrapper_(*this) {}

TrsStorage::~TrsStorage() {
  try {
    Close();
  } catch (...) {
    // a destructor cannot report a failed save on close; callers who need it call Close() first
  }
  // The tree goes without key events: the handlers' owners may already be gone.
  OnKeyAdd = nullptr;
  OnKeyDeletion = nullptr;
  try {
    ClearAll();
  } catch (...) {
  }
  // Each client still listed is detached from this store before the list is emptied.
  for (int i = clients_.Count() - 1; i >= 0; --i)
    if (TrsStorageClient* c = clients_.GetClient(i)) c->storage_ = nullptr;
  clients_.Clear();
  // The back-end and encryptor links are broken from both sides, as SetStorageData and
  // SetEncryptor do.
  if (data_) data_->Forget(this);
  data_ = nullptr;
  if (encryptor_) encryptor_->LinkStorage(nullptr);
  encryptor_ = nullptr;
}

void TrsStorage::SetActive(bool active) {
  if (active == active_) return;
  if (active) {
    Open();
  } else {
    Close();
  }
}

void TrsStorage::Open() {
  if (active_) return;
  Load();
  // active_ is set only after Load returns, so a failing load leaves the store inactive.
  active_ = true;
}

void TrsStorage::Close() {
  if (!active_) return;
  // A save that raises leaves active_ true.
  if (options_ & soSaveOnClose) Save();
  active_ = false;
}

void TrsStorage::SetStorageData(TrsStorageData* data) {
  if (data == data_) return;
  // The old back-end is told to forget this store before the new one is linked.
  if (data_) data_->Forget(this);
  data_ = data;
  if (data_) data_->SetStorage(this);
}

void TrsStorage::SetEncryptor(TrsEncryptorLink* encryptor) {
  if (encryptor == encryptor_) return;
  if (encryptor_) encryptor_->LinkStorage(nullptr);
  encryptor_ = encryptor;
  if (encryptor_) encryptor_->LinkStorage(this);
}

void TrsStorage::Notify(TrsClientNotification n, const AnsiString& text) { clients_.DoNotification(n, text, 0); }

void TrsStorage::KeyOnAdd(int index) {
  // The key wrapper moves to the row even when nobody listens.
  keyWrapper_.SetCurrentIndex(index);
  const bool notify = clients_.WouldNotify(scnKeyAdd);
  // The name is copied only when a client or OnKeyAdd will receive it.
  if (!notify && !OnKeyAdd) return;
  const AnsiString name = keys_[static_cast<size_t>(index)].Name;
  if (notify) Notify(scnKeyAdd, name);
  if (OnKeyAdd) OnKeyAdd(*this, name);
}

void TrsStorage::KeyOnDeletion(int index) {
  keyWrapper_.SetCurrentIndex(index);
  const bool notify = clients_.WouldNotify(scnKeyDelete);
  if (!notify && !OnKeyDeletion) return;
  const AnsiString name = keys_[static_cast<size_t>(index)].Name;
  if (notify) Notify(scnKeyDelete, name);
  if (OnKeyDeletion) OnKeyDeletion(*this, name);
}

void TrsStorage::DoEncrypt() {
  // The encryptor is relinked to this store before every pass, and an absent or inactive one
  // leaves the data as it is.
  if (!encryptor_ || !encryptor_->IsActive()) return;
  encryptor_->LinkStorage(this);
  encryptor_->DoEncrypt();
}

void TrsStorage::DoDecrypt() {
  if (!encryptor_ || !encryptor_->IsActive()) return;
  encryptor_->LinkStorage(this);
  encryptor_->DoDecrypt();
}

// ---- load and save ---------------------------------------------------------------------------------------------

void TrsStorage::Load() {
  // ssLoading stays set through Merge, which then adds no ssMerging bit.
  StateScope loading(state_, ssLoading);
  try {
    ClearAll();
    Merge();
  } catch (...) {
    // Whatever was read before the failure goes: the caller gets an empty store and the error.
    ClearAll();
    throw;
  }
}

void TrsStorage::Merge() {
  StateScope merging(state_, (state_ & ssLoading) ? 0u : static_cast<unsigned>(ssMerging));
  if (OnBeforeLoad) OnBeforeLoad(*this);
  if (data_) {
    {
      // Clients hear nothing while the back-end fills the tree and decryption runs. When a
      // back-end is linked, they get a single scnLoad afterwards.
      TrsClientsSuspended quiet(clients_);
      data_->SetStorage(this);
      data_->Load();
      DoDecrypt();
    }
    Notify(scnLoad, AnsiString());
  }
  if (OnAfterLoad) OnAfterLoad(*this);
}

void TrsStorage::Save() {
  StateScope saving(state_, ssSaving);
  if (OnBeforeSave) OnBeforeSave(*this);
  if (data_) {
    // The data is encrypted in place only for the write and decrypted again whether or not the
    // back-end's Save raises, so the tree in memory stays readable.
    DoEncrypt();
    try {
      data_->SetStorage(this);
      data_->Save();
    } catch (...) {
      DoDecrypt();
      throw;
    }
    DoDecrypt();
  }
  if (OnAfterSave) OnAfterSave(*this);
}

void TrsStorage::SaveChanges(TrsStorageData& reference) {
  StateScope savingChanges(state_, ssSavingChanges);
  // If this store holds A=1 and B=2 and `reference` holds A=1 and C=3, then A matches and stays
  // unmarked, B is added and marked, and C is never visited. The deletion pass then leaves only B.
  TrsStorage temp;
  temp.SetStorageData(&reference);
  temp.Load();
  // full names of this store's sections, each computed once
  std::vector<AnsiString> sectionPaths(sections_.size());
  for (size_t i = 0; i < sections_.size(); ++i) sectionPaths[i] = "\\" + SectionFullName(static_cast<int>(i));
  int cachedRow = -1;
  for (size_t i = 0; i < keys_.size(); ++i) {
    const TrsKeyItem& key = keys_[i];
    AnsiString path;
    if (key.SectionId == 0) {
      path = "\\" + key.Name;
    } else {
      const TrsSectionItem* s = GetSectionItem(cachedRow);
      // Keys are sorted by section id, so consecutive keys usually share a section and the cached
      // row saves a search.
      if (!s || s->Id != key.SectionId) cachedRow = SectionFindById(0, SectionTableCount() - 1, key.SectionId);
      // A key whose section id is not in the section table is skipped.
      if (cachedRow < 0) continue;
      path = sectionPaths[static_cast<size_t>(cachedRow)] + "\\" + key.Name;
    }
    int row = temp.KeyFindAddItem(path, false);
    if (row >= 0 && temp.keyWrapper_.EqualValue(key.Value)) continue;
    if (row < 0) row = temp.KeyFindAddItem(path, true);
    if (row < 0) continue;
    temp.keyWrapper_.AssignValue(key.Value);
    // koTouched marks the rows that the pass below keeps.
    temp.keys_[static_cast<size_t>(row)].Value.Options |= koTouched;
  }
  // drop the keys that were not marked, in runs
  for (int i = temp.KeyTableCount() - 1; i >= 0;) {
    if (temp.keys_[static_cast<size_t>(i)].Value.Options & koTouched) {
      --i;
      continue;
    }
    int first = i;
    while (first > 0 && !(temp.keys_[static_cast<size_t>(first - 1)].Value.Options & koTouched)) --first;
    temp.KeyDeleteRows(first, i + 1);
    i = first - 1;
  }
  // The filtered copy is saved through this store's back-end, not through `reference`.
  temp.SetStorageData(data_);
  temp.Save();
}

// ---- iteration ------------------------------------------------------------------------------------------------

int TrsStorage::KeyFirst() {
  // At the root the iteration spans the whole key table, every section's keys. Elsewhere it spans
  // the current section's half-open range, turned inclusive.
  if (rootSection_.empty()) {
    keyIterFirst_ = 0;
    keyIterLast_ = KeyTableCount() - 1;
  } else {
    keyIterFirst_ = keyFirst_;
    keyIterLast_ = keyFirst_ < 0 ? -1 : keyLast_ - 1;
  }
  keyIter_ = (keyIterFirst_ >= 0 && keyIterFirst_ <= keyIterLast_) ? keyIterFirst_ : -1;
  if (keyIter_ >= 0) keyWrapper_.SetCurrentIndex(keyIter_);
  return keyIter_;
}

int TrsStorage::KeyLast() {
  KeyFirst();
  keyIter_ = (keyIterFirst_ >= 0 && keyIterFirst_ <= keyIterLast_) ? keyIterLast_ : -1;
  if (keyIter_ >= 0) keyWrapper_.SetCurrentIndex(keyIter_);
  return keyIter_;
}

int TrsStorage::KeyNext() {
  if (keyIter_ < 0) return -1;
  // The table-size test also ends an iteration whose bounds were taken before keys were deleted.
  keyIter_ = (keyIter_ + 1 <= keyIterLast_ && keyIter_ + 1 < KeyTableCount()) ? keyIter_ + 1 : -1;
  if (keyIter_ >= 0) keyWrapper_.SetCurrentIndex(keyIter_);
  return keyIter_;
}

int TrsStorage::KeyPrior() {
  if (keyIter_ < 0) return -1;
  keyIter_ = (keyIter_ - 1 >= keyIterFirst_ && keyIter_ - 1 < KeyTableCount()) ? keyIter_ - 1 : -1;
  if (keyIter_ >= 0) keyWrapper_.SetCurrentIndex(keyIter_);
  return keyIter_;
}

int TrsStorage::SectionFirst() {
  // Section iteration walks the whole section table, whatever the current section is.
  sectionIter_ = SectionTableCount() > 0 ? 0 : -1;
  sectionWrapper_.SetSectionIndex(sectionIter_);
  return sectionIter_;
}

int TrsStorage::SectionLast() {
  sectionIter_ = SectionTableCount() - 1;
  sectionWrapper_.SetSectionIndex(sectionIter_);
  return sectionIter_;
}

int TrsStorage::SectionNext() {
  if (sectionIter_ < 0) return -1;
  sectionIter_ = sectionIter_ + 1 < SectionTableCount() ? sectionIter_ + 1 : -1;
  sectionWrapper_.SetSectionIndex(sectionIter_);
  return sectionIter_;
}

int TrsStorage::SectionPrior() {
  if (sectionIter_ < 0) return -1;
  // From row 0 this gives -1, which ends the walk.
  sectionIter_ = sectionIter_ - 1;
  if (sectionIter_ >= SectionTableCount()) sectionIter_ = -1;
  sectionWrapper_.SetSectionIndex(sectionIter_);
  return sectionIter_;
}

// ---- section wrapper -----------------------------------------------------------------------------------------

int32_t TrsSectionWrapper::GetId() const {
  const TrsSectionItem* s = storage_.GetSectionItem(index_);
  // When GetSectionItem gives no item, 0 is returned, the id the tables use for the root.
  return s ? s->Id : 0;
}

int32_t TrsSectionWrapper::GetParentId() const {
  const TrsSectionItem* s = storage_.GetSectionItem(index_);
  return s ? s->ParentId : 0;
}

AnsiString TrsSectionWrapper::GetName() const {
  const TrsSectionItem* s = storage_.GetSectionItem(index_);
  return s ? s->Name : AnsiString();
}

int TrsSectionWrapper::GetLevel() const { return storage_.SectionLevel(index_); }

AnsiString TrsSectionWrapper::GetFullName() const { return storage_.SectionFullName(index_); }

}  // namespace ovr
