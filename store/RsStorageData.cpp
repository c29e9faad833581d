/*
 * Implements the back-ends of the settings store. TrsStorageData keeps the list of linked stores
 * and the current one. Its Load and Save run the before-event, reset progress, call the virtual
 * InternalLoad or InternalSave, put back the store's root section, and run the after-event.
 * TrsStreamData works out a file name from its folder mode, name and extension, then either reads
 * the whole file (or its in-memory internal data) into a work stream for LoadFromStream, or
 * formats into that stream with SaveToStream and writes the file. A fixed buffer collects the
 * format writer's output and flushes it to the stream that LoadFromStream or SaveToStream
 * recorded.
 */
#include "store/RsStorageData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Paths.h"
#include "store/RsStorage.h"

namespace ovr {
namespace {

// Folder part of a name: up to and including its last "/"; "" when none.
AnsiString FolderPart(const AnsiString& name) {
  // Only '/' counts as a folder separator here, e.g. "cfg/opt.ini" gives "cfg/".
  const size_t p = name.rfind('/');
  return p == AnsiString::npos ? AnsiString() : name.substr(0, p + 1);
}

AnsiString NamePart(const AnsiString& name) {
  const size_t p = name.rfind('/');
  return p == AnsiString::npos ? name : name.substr(p + 1);
}

// Extension of a name (with its "."), "" when none.
AnsiString ExtPart(const AnsiString& name) {
  const AnsiString n = NamePart(name);
  const size_t p = n.rfind('.');
  return p == AnsiString::npos ? AnsiString() : n.substr(p);
}

// The extension is replaced only when the last dot lies after the last slash: "a/b.txt" with
// ".ini" gives "a/b.ini", but "dir.d/name" gives "dir.d/name.ini".
AnsiString ReplaceExt(const AnsiString& path, const AnsiString& ext) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot != AnsiString::npos && (slash == AnsiString::npos || dot > slash)) return path.substr(0, dot) + ext;
  return path + ext;
}

// The user's application-data folder: $XDG_CONFIG_HOME, else ~/.config; "" when neither is known.
AnsiString UserDataFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return x;
  if (const char* h = std::getenv("HOME"); h && *h) return AnsiString(h) + "/.config";
  return AnsiString();
}

}  // namespace

// ---- TrsStorageData ------------------------------------------------------------------------------------------

TrsStorageData::~TrsStorageData() {
  // Iterates over a copy, because UnlinkStorage erases entries from stores_ during the loop.
  const std::vector<TrsStorage*> stores = stores_;
  for (TrsStorage* s : stores) UnlinkStorage(s);
}

void TrsStorageData::SetStorage(TrsStorage* storage) {
  // A store already in the list is not added twice. A nullptr is never added, but it still clears
  // the current store.
  if (storage && std::find(stores_.begin(), stores_.end(), storage) == stores_.end()) stores_.push_back(storage);
  current_ = storage;
}

void TrsStorageData::Forget(TrsStorage* storage) {
  stores_.erase(std::remove(stores_.begin(), stores_.end(), storage), stores_.end());
  if (current_ == storage) current_ = nullptr;
}

void TrsStorageData::UnlinkStorage(TrsStorage* storage) {
  if (std::find(stores_.begin(), stores_.end(), storage) == stores_.end()) return;
  Forget(storage);
  // The store's back pointer is cleared only while it still points to this back-end, so a store
  // linked elsewhere keeps its new link.
  if (storage->data_ == this) storage->data_ = nullptr;
}

void TrsStorageData::Load() {
  // The event fires before current_ is read, so a handler may still choose the store with
  // SetStorage. When no store is current, the event still fires but nothing is loaded.
  if (OnBeforeLoad) OnBeforeLoad(*this);
  TrsStorage* s = current_;
  if (!s) return;
  ResetProgress();
  try {
    InternalLoad();
  } catch (...) {
    // On failure the store is also put back at the root before the exception goes on, so it is
    // never left inside a section the load entered. OnAfterLoad runs only after a load that
    // succeeded.
    s->SetRootSection(AnsiString());
    throw;
  }
  s->SetRootSection(AnsiString());
  if (OnAfterLoad) OnAfterLoad(*this);
}

void TrsStorageData::Save() {
  if (OnBeforeSave) OnBeforeSave(*this);
  TrsStorage* s = current_;
  if (!s) return;
  // Saving always starts from the root, so the whole store is written. The caller's root section
  // is remembered and put back afterwards, on the failure path too.
  const AnsiString remembered = s->RootSection();
  s->SetRootSection(AnsiString());
  ResetProgress();
  try {
    InternalSave();
  } catch (...) {
    s->SetRootSection(remembered);
    throw;
  }
  s->SetRootSection(remembered);
  if (OnAfterSave) OnAfterSave(*this);
}

void TrsStorageData::DoProgress() {
  if (!OnProgress || progressTotal_ < 1) return;
  // The percentage is integer division, e.g. 37 of 200 gives 18. The handler fires only when the
  // value rises at least one point above the last one reported. lastPercent_ starts at -1 after
  // ResetProgress, so 0 is reported too. The guard on progressTotal_ avoids dividing by zero.
  const int percent = static_cast<int>(progressCount_ * 100 / progressTotal_);
  if (percent >= lastPercent_ + 1) {
    lastPercent_ = percent;
    OnProgress(*this, percent);
  }
}

// ---- TrsStreamData ------------------------------------------------------------------------------------------

AnsiString TrsStreamData::GetFileName() const {
  AnsiString folder;
  // Worked example: with fdUserProfile, XDG_CONFIG_HOME unset, HOME "/h", fileName_ "cfg/opt.ini"
  // and no doAutoName, the folder becomes "/h/.config/". The subfolder "cfg/" is added, then name
  // "opt.ini", giving "/h/.config/cfg/opt.ini".
  switch (fileDir_) {
    case fdCustom: folder = FolderPart(fileName_); break;
    case fdApplication: folder = AppFolder(); break;
    case fdWindows: folder = "/etc"; break;
    case fdUserProfile: folder = UserDataFolder(); break;
  }
  // An empty folder (fdUserProfile with neither variable set) stays empty, so the result is a
  // relative name.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // Outside fdCustom, the folder part of fileName_ becomes a subfolder of the fixed folder. Its
  // leading slashes are stripped so it cannot escape to the filesystem root.
  if (fileDir_ != fdCustom) {
    AnsiString sub = FolderPart(fileName_);
    while (!sub.empty() && sub.front() == '/') sub.erase(0, 1);
    if (!sub.empty()) folder += sub;
  }
  // With doAutoName the name comes from ExeBaseName, yet the extension is still taken from
  // fileName_, or from defaultExt_ when fileName_ has none.
  AnsiString name = (options_ & doAutoName) ? ExeBaseName() : NamePart(fileName_);
  while (!name.empty() && name.front() == '/') name.erase(0, 1);
  AnsiString ext = ExtPart(fileName_);
  if (ext.empty()) ext = defaultExt_;
  return ReplaceExt(folder + name, ext);
}

void TrsStreamData::SetInternalFileName(const AnsiString& name) {
  std::string bytes;
  // Internal data is kept only when the file exists and reads fully. Otherwise both the data and
  // the name are cleared, so an empty InternalFileName means there is no internal data.
  if (!name.empty() && FileExists(name) && ReadFileBytes(name, bytes)) {
    internalData_ = TrsMemoryStream(std::move(bytes));
    internalFileName_ = name;
  } else {
    internalData_.Clear();
    internalFileName_.clear();
  }
}

void TrsStreamData::CheckCreateDirs(const AnsiString& path) {
  std::error_code ec;
  // Creates each prefix that ends just before a '/', and then the whole path. For "/a/b/" that is
  // "/a", "/a/b" and "/a/b/". Prefixes ending in ':' are skipped, and errors land in ec and are
  // ignored, so folders that already exist do no harm.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const AnsiString prefix = path.substr(0, i);
    if (prefix.empty() || prefix.back() == ':') continue;
    std::filesystem::create_directory(prefix, ec);
  }
}

void TrsStreamData::InternalLoad() {
  workStream_.Clear();
  bool standard = true;
  if (OnLoadFromStream) {
    standard = false;
    // The handler may fill the work stream and leave doStandard false, or set it true to have the
    // file step run too. The file step replaces the work stream or switches to the internal data.
    OnLoadFromStream(*this, workStream_, standard);
  }
  TrsMemoryStream* source = &workStream_;
  if (standard) {
    const AnsiString name = GetFileName();
    // Reads the file into the work stream; false when there is none. A file that exists but cannot be read
    // raises the file error.
    auto readFile = [&] {
      std::string bytes, error;
      if (ReadFileBytes(name, bytes, &error)) {
        workStream_ = TrsMemoryStream(std::move(bytes));
        return true;
      }
      if (!FileExists(name)) return false;
      throw EFOpenError("Cannot open file \"" + name + "\". " + error);
    };
    // iflAlways uses only the internal data. iflNone reads the file, and a missing file leaves the
    // work stream empty, so nothing is loaded. iflNoRealFile falls back to the internal data only
    // when the file is missing.
    switch (internalFileLoad_) {
      case iflAlways: source = &internalData_; break;
      case iflNone: readFile(); break;
      case iflNoRealFile:
        if (!readFile()) source = &internalData_;
        break;
    }
  }
  source->SetPosition(0);
  // An empty source returns before LoadFromStream, so the store's contents stay as they were.
  if (source->Size() == 0) return;
  try {
    LoadFromStream(*source);
  } catch (...) {
    // The work stream is emptied to free its bytes. The internal data is kept but rewound, so the
    // next load reads it from the start.
    if (source == &workStream_) workStream_.Clear();
    source->SetPosition(0);
    throw;
  }
  if (source == &workStream_) workStream_.Clear();
  source->SetPosition(0);
}

void TrsStreamData::InternalSave() {
  workStream_.Clear();
  // Formatting happens before the handler runs, so the handler receives the finished bytes. It can
  // take them and leave doStandard false, in which case no file is written.
  SaveToStream(workStream_);
  workStream_.SetPosition(0);
  bool standard = true;
  if (OnSaveToStream) {
    standard = false;
    OnSaveToStream(*this, workStream_, standard);
  }
  if (standard) {
    const AnsiString name = GetFileName();
    // Folders are created only with doAutoCreateDir; otherwise a missing folder makes the write
    // fail.
    if (options_ & doAutoCreateDir) CheckCreateDirs(FolderPart(name));
    std::string error;
    // The previous file stays untouched unless every byte of the new one was written.
    if (!WriteFileAtomic(name, workStream_.Bytes(), &error))
      throw EFCreateError("Cannot create file \"" + name + "\". " + error);
  }
  workStream_.Clear();
}

void TrsStreamData::BufferWrite(const void* bytes, size_t count) {
  if (count == 0) return;
  // A block at least as large as the buffer is written straight to the stream, after the pending
  // bytes are flushed, so output keeps its order.
  if (count >= kBufferSize) {
    BufferFlush();
    if (currentStream_) currentStream_->Write(bytes, count);
    return;
  }
  // E.g. with 4000 bytes filled, a 200-byte write does not fit in the 96 free bytes, so the buffer
  // is flushed first and the write then starts an empty buffer.
  if (count > kBufferSize - bufferFill_) BufferFlush();
  std::memcpy(buffer_.data() + bufferFill_, bytes, count);
  bufferFill_ += count;
}

void TrsStreamData::BufferWriteEOL() {
  if (kBufferSize - bufferFill_ < 5) BufferFlush();
  buffer_[bufferFill_++] = '\r';
  buffer_[bufferFill_++] = '\n';
}

void TrsStreamData::BufferFlush() {
  // Without a current stream the pending bytes are dropped, but the fill is still reset.
  if (bufferFill_ > 0 && currentStream_) currentStream_->Write(buffer_.data(), bufferFill_);
  bufferFill_ = 0;
}

bool TrsStreamData::BufferTakeBack(size_t count) {
  if (count > bufferFill_) return false;
  bufferFill_ -= count;
  return true;
}

}  // namespace ovr
