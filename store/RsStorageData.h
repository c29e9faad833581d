#pragma once
// Back-ends of the settings store. TrsStorageData frames each load and save of the stores it serves with
// events and progress; TrsStreamData binds the data to a file, read whole into a work stream before parsing
// and written whole from it after formatting.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Exceptions.h"
#include "store/RsStream.h"

namespace ovr {

class TrsStorage;

class TrsStorageData {
 public:
  using NotifyEvent = std::function<void(TrsStorageData&)>;
  using ProgressEvent = std::function<void(TrsStorageData&, int percent)>;

  TrsStorageData() = default;
  virtual ~TrsStorageData();
  TrsStorageData(const TrsStorageData&) = delete;
  TrsStorageData& operator=(const TrsStorageData&) = delete;

  // Makes the store current, adding it to the linked stores when new; nullptr makes none current.
  void SetStorage(TrsStorage* storage);
  TrsStorage* GetStorage() const { return current_; }
  // Takes a linked store off the list and clears its link to this back-end.
  void UnlinkStorage(TrsStorage* storage);
  const std::vector<TrsStorage*>& Storages() const { return stores_; }

  // Reads into / writes from the current store, framed by the events.
  void Load();
  void Save();

  NotifyEvent OnBeforeLoad, OnAfterLoad, OnBeforeSave, OnAfterSave;
  ProgressEvent OnProgress;

 protected:
  virtual void DoProgress();
  virtual void InternalLoad() {}
  virtual void InternalSave() {}
  void ResetProgress() {
    progressTotal_ = 0;
    progressCount_ = 0;
    lastPercent_ = -1;
  }

  int64_t progressTotal_ = 0;
  int64_t progressCount_ = 0;
  int lastPercent_ = -1;

 private:
  friend class TrsStorage;
  // The store leaves this back-end (relinked elsewhere or destroyed).
  void Forget(TrsStorage* storage);

  std::vector<TrsStorage*> stores_;
  TrsStorage* current_ = nullptr;
};

enum TrsStreamFileDir : int { fdCustom = 0, fdApplication = 1, fdWindows = 2, fdUserProfile = 3 };
enum TrsStreamDataOption : unsigned { doAutoName = 1, doAutoCreateDir = 2 };
enum TrsInternalFileLoad : int { iflNone = 0, iflAlways = 1, iflNoRealFile = 2 };

class TrsStreamData : public TrsStorageData {
 public:
  // The handler may fill (load) or take (save) the work stream itself, or set doStandard.
  using StreamEvent = std::function<void(TrsStreamData&, TrsStream&, bool& doStandard)>;

  TrsStreamData() = default;

  const AnsiString& FileName() const { return fileName_; }
  void SetFileName(const AnsiString& name) { fileName_ = name; }
  TrsStreamFileDir FileDir() const { return fileDir_; }
  void SetFileDir(TrsStreamFileDir dir) { fileDir_ = dir; }
  unsigned Options() const { return options_; }
  void SetOptions(unsigned options) { options_ = options; }
  const AnsiString& DefaultExt() const { return defaultExt_; }
  // The full file name after the folder, name and extension rules.
  AnsiString GetFileName() const;

  // A file whose content is kept in memory as the internal data (cleared when the file does not exist).
  const AnsiString& InternalFileName() const { return internalFileName_; }
  void SetInternalFileName(const AnsiString& name);
  TrsInternalFileLoad InternalFileLoad() const { return internalFileLoad_; }
  void SetInternalFileLoad(TrsInternalFileLoad mode) { internalFileLoad_ = mode; }
  TrsMemoryStream& InternalData() { return internalData_; }

  StreamEvent OnLoadFromStream, OnSaveToStream;

  // Parses / formats the whole document; a format overrides these and calls the base first.
  virtual void LoadFromStream(TrsStream& stream) { currentStream_ = &stream; }
  virtual void SaveToStream(TrsStream& stream) { currentStream_ = &stream; }

  // Creates every folder of the path from the outermost in; failures are ignored.
  static void CheckCreateDirs(const AnsiString& path);

  static constexpr size_t kBufferSize = 4096;

 protected:
  void InternalLoad() override;
  void InternalSave() override;

  // The format writer's output buffer, flushed to the current stream.
  void BufferClear() { bufferFill_ = 0; }
  void BufferWrite(const void* bytes, size_t count);
  void BufferWriteStr(std::string_view text) { BufferWrite(text.data(), text.size()); }
  // Appends CR LF, flushing first when fewer than 5 bytes are free, so the line end stays in the buffer.
  void BufferWriteEOL();
  void BufferFlush();
  // Takes back the last `count` bytes written when they are still in the buffer; false otherwise.
  bool BufferTakeBack(size_t count);

  void SetDefaultExt(const AnsiString& ext) { defaultExt_ = ext; }
  TrsStream* CurrentStream() const { return currentStream_; }
  TrsMemoryStream& WorkStream() { return workStream_; }

 private:
  AnsiString fileName_;
  TrsStreamFileDir fileDir_ = fdApplication;
  unsigned options_ = doAutoName;
  AnsiString defaultExt_;
  AnsiString internalFileName_;
  TrsInternalFileLoad internalFileLoad_ = iflNone;
  TrsMemoryStream workStream_;
  TrsMemoryStream internalData_;
  std::array<char, kBufferSize> buffer_{};
  size_t bufferFill_ = 0;
  TrsStream* currentStream_ = nullptr;
};

}  // namespace ovr
