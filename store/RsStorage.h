#pragma once
// TrsStorage: the settings store, a tree of named sections holding named, typed keys, addressed by paths
// such as "Settings\Param\TypeCablage" ("/" and "\" both separate; names compare case-insensitively).
//
// The tree lives in two flat tables sorted for binary search: the key table by (section id, name) and the
// section table by (parent id, name). The store loads and saves through a linked back-end (TrsStorageData).
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/DateTime.h"
#include "store/RsClient.h"
#include "store/RsKeyValue.h"
#include "store/RsKeyWrapper.h"
#include "store/RsStream.h"
#include "store/RsUtils.h"

namespace ovr {

class TrsStorageData;
class TrsEncryptorLink;

struct TrsKeyItem {
  TrsKeyItem() {}
  AnsiString Name;
  int32_t SectionId = 0;  // 0: the root
  TrsKeyValue Value;
};

struct TrsSectionItem {
  AnsiString Name;
  int32_t Id = 0;
  int32_t ParentId = 0;  // 0: a child of the root
};

enum TrsStorageOption : unsigned { soSaveOnClose = 1, soSaveEmptySection = 2 };
enum TrsStorageState : unsigned {
  ssClearing = 1,
  ssLoading = 2,
  ssMerging = 4,
  ssSaving = 8,
  ssSavingChanges = 16,
};

// A row of the section table seen as an object.
class TrsSectionWrapper {
 public:
  explicit TrsSectionWrapper(TrsStorage& storage) : storage_(storage) {}
  void SetSectionIndex(int index) { index_ = index; }
  int SectionIndex() const { return index_; }
  int32_t GetId() const;
  int32_t GetParentId() const;
  AnsiString GetName() const;
  int GetLevel() const;
  AnsiString GetFullName() const;

 private:
  TrsStorage& storage_;
  int index_ = -1;
};

class TrsStorage {
 public:
  using NotifyEvent = std::function<void(TrsStorage&)>;
  using KeyEvent = std::function<void(TrsStorage&, const AnsiString& keyName)>;

  TrsStorage();
  virtual ~TrsStorage();
  TrsStorage(const TrsStorage&) = delete;
  TrsStorage& operator=(const TrsStorage&) = delete;

  static const char* GetVersion() { return "3.49"; }

  // ---- component --------------------------------------------------------------------------------------------
  bool Active() const { return active_; }
  void SetActive(bool active);
  // Loads and becomes active (when not active yet).
  void Open();
  // Saves first with soSaveOnClose, then becomes inactive (when active).
  void Close();
  TrsStorageData* StorageData() const { return data_; }
  void SetStorageData(TrsStorageData* data);
  TrsEncryptorLink* Encryptor() const { return encryptor_; }
  void SetEncryptor(TrsEncryptorLink* encryptor);
  unsigned Options() const { return options_; }
  void SetOptions(unsigned options) { options_ = options; }
  unsigned State() const { return state_; }
  TrsClientList& Clients() { return clients_; }
  TrsKeyWrapper& KeyWrapper() { return keyWrapper_; }
  TrsSectionWrapper& SectionWrapper() { return sectionWrapper_; }
  // A lock for callers that share a store between threads; the store itself never takes it.
  void Lock() { lock_.lock(); }
  void Unlock() { lock_.unlock(); }

  NotifyEvent OnBeforeLoad, OnAfterLoad, OnBeforeSave, OnAfterSave;
  KeyEvent OnKeyAdd, OnKeyDeletion;

  // ---- lifecycle ----------------------------------------------------------------------------------------
  // Empties the tree and reads the back-end's data into it. On failure the tree is left empty, the states
  // and notifications are restored, and the error is raised.
  void Load();
  // Reads the back-end's data into the tree as it is.
  void Merge();
  // Writes the whole tree through the back-end.
  void Save();
  // Writes, through this store's back-end, the keys that differ from those `reference` holds or are missing
  // from it.
  void SaveChanges(TrsStorageData& reference);

  // ---- sections -------------------------------------------------------------------------------------------
  // Row index of the section of a path (-1 not found, or not creatable with add).
  int SectionFind(const AnsiString& path, bool add);
  bool SectionExist(const AnsiString& path);
  bool SectionAdd(const AnsiString& path);
  void SectionDelete(const AnsiString& path);
  void SectionClear(const AnsiString& path);
  // Deletes all subsections and keys of the current section.
  void Clear();
  // Empties both tables.
  void ClearAll();
  const AnsiString& RootSection() const { return rootSection_; }
  // Makes the path (always taken from the root) current, creating it when missing; "" makes the root current.
  void SetRootSection(const AnsiString& path);
  bool ChangeDownRootSection(const AnsiString& name);
  bool ChangeUpRootSection();
  int SectionCount() const;
  int32_t SectionCurrentId() const;
  int SectionCurrentIndex() const { return chain_.empty() ? -1 : chain_.back(); }
  // Levels between the root and the current section (0 at the root).
  int SectionDepth() const { return static_cast<int>(chain_.size()); }
  AnsiString SectionName() const;
  AnsiString SectionFullName(int index) const;
  int SectionLevel(int index) const;
  const TrsSectionItem* GetSectionItem(int index) const;
  bool GetSectionChildRange(int& first, int& last) const;
  int SectionFindById(int first, int last, int32_t id) const;
  void SectionList(std::vector<AnsiString>& names) const;
  void KeyList(std::vector<AnsiString>& names) const;

  // ---- keys ------------------------------------------------------------------------------------------------
  // Row index of the key of a path (-1 not found, or not creatable with add); the key becomes the key
  // wrapper's current key.
  int KeyFindAddItem(const AnsiString& path, bool add);
  bool KeyExist(const AnsiString& path);
  void KeyDelete(const AnsiString& path);
  int KeyCount() const;
  const TrsKeyItem* GetKeyItem(int index) const;
  bool GetKeyRange(int& first, int& last) const;
  int GetKeyType(const AnsiString& path);
  void SetKeyType(const AnsiString& path, uint16_t type);
  int GetKeyOptions(const AnsiString& path);
  void SetKeyOptions(const AnsiString& path, uint16_t options);

  // ---- table internals (also for the back-ends and the section streams) --------------------------------------
  int KeyTableCount() const { return static_cast<int>(keys_.size()); }
  int SectionTableCount() const { return static_cast<int>(sections_.size()); }
  int KeyCapacity() const { return keyCapacity_; }
  int SectionCapacity() const { return sectionCapacity_; }
  // Inserts a key (no check for an existing one) in sorted place within [first, last) (the whole table when
  // last is negative); gives its row.
  int KeyAdd(int first, int last, std::string_view name, int32_t sectionId);
  // For readers that fill the current section: the key of a plain name (no separator) in the current
  // section, created when missing; gives its row (-1 for an empty name).
  int KeyFindAddInCurrent(AnsiString&& name);
  // For readers: SectionAdd and ChangeDownRootSection of a plain name in one step; false for an empty name.
  bool SectionAddAndEnter(const AnsiString& name);
  // Binary search in rows [low, high] (inclusive); -1 when absent.
  int KeyFindIdx(int low, int high, int32_t sectionId, std::string_view name) const;
  int SectionFindIdxEx(int low, int high, int32_t parentId, std::string_view name) const;
  // The rows [first, last) of one section's keys / one parent's children; (-1, -1) when none.
  void KeyFindRange(int32_t sectionId, int& first, int& last) const;
  void SectionFindRange(int32_t parentId, int& first, int& last) const;
  TrsKeyValue& KeyValueAt(int index) { return keys_[static_cast<size_t>(index)].Value; }

  // ---- typed access --------------------------------------------------------------------------------------
  AnsiString ReadString(const AnsiString& path, const AnsiString& def);
  AnsiString ReadText(const AnsiString& path, const AnsiString& def);
  int32_t ReadInteger(const AnsiString& path, int32_t def);
  int64_t ReadInt64(const AnsiString& path, int64_t def);
  double ReadFloat(const AnsiString& path, double def);
  int64_t ReadCurrency(const AnsiString& path, int64_t def);
  TDateTime ReadDateTime(const AnsiString& path, TDateTime def);
  bool ReadBoolean(const AnsiString& path, bool def);
  void* ReadPointer(const AnsiString& path, void* def);
  void ReadPoint(const AnsiString& path, TrsPoint& point);
  int ReadBuffer(const AnsiString& path, void* destination, int size);
  int64_t ReadStream(const AnsiString& path, TrsStream& stream);
  bool ReadArray(const AnsiString& path, TrsVariant& value);
  TrsVariant GetValue(const AnsiString& path);

  void WriteString(const AnsiString& path, const AnsiString& value);
  void WriteText(const AnsiString& path, const AnsiString& value);
  void WriteInteger(const AnsiString& path, int32_t value);
  void WriteInt64(const AnsiString& path, int64_t value);
  void WriteFloat(const AnsiString& path, double value);
  void WriteCurrency(const AnsiString& path, int64_t amount);
  void WriteDateTime(const AnsiString& path, TDateTime value);
  void WriteBoolean(const AnsiString& path, bool value);
  void WritePoint(const AnsiString& path, TrsPoint value);
  void WritePointer(const AnsiString& path, void* value);
  void WriteBuffer(const AnsiString& path, const void* bytes, int count);
  void WriteStream(const AnsiString& path, TrsStream& stream);
  void WriteArray(const AnsiString& path, const TrsVariant& value);
  void SetValue(const AnsiString& path, const TrsVariant& value);

  // ---- iteration ------------------------------------------------------------------------------------------
  int KeyFirst();
  int KeyLast();
  int KeyNext();
  int KeyPrior();
  int SectionFirst();
  int SectionLast();
  int SectionNext();
  int SectionPrior();

  // ---- string lists as numbered keys (Name.Item0, Name.Item1, ...) -------------------------------------------
  void WriteStrings(const AnsiString& path, const std::vector<AnsiString>& strings);
  bool ReadStrings(const AnsiString& path, std::vector<AnsiString>& strings);

 protected:
  // Called after every key insertion and before every key removal.
  virtual void KeyOnAdd(int index);
  virtual void KeyOnDeletion(int index);
  virtual void DoEncrypt();
  virtual void DoDecrypt();

 private:
  friend class TrsStorageData;
  friend class TrsKeyWrapper;

  enum class StartPoint { Normal, Root, Current };

  int32_t CurrentId() const;
  void Notify(TrsClientNotification n, const AnsiString& text);
  // Resolves a section path; `chain` receives the rows from the top level down to the result.
  int SectionFindChain(const AnsiString& path, bool add, std::vector<int>* chain);
  int SubSectionAddEx(int32_t parentId, const AnsiString& name);
  void SectionChildDel(int index, bool deleteSelf);
  void SectionEraseRows(int first, int last);
  void SectionDeleteRows(int first, int last);
  void KeyDeleteRows(int first, int last);
  void KeyGrow(int n);
  int KeyInsertAt(int row, AnsiString&& name, int32_t sectionId);
  // Moves the current section's key range after row `row` of section `sectionId` was inserted.
  void KeyRangeInserted(int row, int32_t sectionId);
  void SectionGrow(int n);
  void KeySetCapacity(int capacity);
  void SectionSetCapacity(int capacity);
  void KeyShrink();
  void SectionShrink();
  // Makes the rows of `chain` the current section with `text` as RootSection.
  void MakeCurrent(std::vector<int> chain, const AnsiString& text);
  void MakeRootCurrent();
  void RefreshRanges();
  // Makes the section part of a path current (created when missing) for a string-list operation; restores
  // the previous current section when the object dies.
  class CurrentSectionScope;

  // tables
  std::vector<TrsKeyItem> keys_;
  int keyCapacity_ = 0;
  std::vector<TrsSectionItem> sections_;
  int sectionCapacity_ = 0;
  int32_t idCounter_ = 0;

  // current section: rows from the top level down to it (empty for the root)
  std::vector<int> chain_;
  AnsiString rootSection_;
  int keyFirst_ = -1, keyLast_ = -1;
  int childFirst_ = -1, childLast_ = -1;
  StartPoint startPoint_ = StartPoint::Normal;

  // lookup memory
  uint64_t sectionGeneration_ = 1;
  AnsiString memSectionPath_;
  int memSectionIndex_ = -1;
  int32_t memSectionId_ = 0;
  uint64_t memSectionGeneration_ = 0;
  AnsiString memKeyName_;
  int memKeyIndex_ = -1;
  int32_t memKeySectionId_ = 0;

  // iteration
  int keyIter_ = -1, keyIterFirst_ = -1, keyIterLast_ = -1;
  int sectionIter_ = -1;

  bool active_ = false;
  unsigned options_ = soSaveOnClose;
  unsigned state_ = 0;
  TrsStorageData* data_ = nullptr;
  TrsEncryptorLink* encryptor_ = nullptr;
  TrsClientList clients_;
  TrsKeyWrapper keyWrapper_;
  TrsSectionWrapper sectionWrapper_;
  std::recursive_mutex lock_;
};

}  // namespace ovr
