/*
 * Carries out the encryptor's procedure on its linked store. A key is replaced by the Base64 text
 * of an enciphered record tagged with its type; a section, or the whole tree, is replaced by one
 * enciphered byte-string key that holds its section stream. DoEncrypt and DoDecrypt are the passes
 * the store drives, and they send each configured path to the key routine or the section routine.
 * Every transform goes through Encipher or Decipher, which call the virtual buffer functions.
 * lastKeyType_ carries the key type from GetEncryptedKey or DecipherRecord to DoEncryptKey or
 * DoDecryptKey, so those calls must stay in that order.
 */
#include "store/RsEncryptor.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "store/RsSectionStream.h"
#include "store/RsStorage.h"
#include "store/RsStream.h"
#include "store/RsUtils.h"

namespace ovr {
namespace {

// A path taken from the root: a leading separator added when it has none.
AnsiString FromRoot(const AnsiString& path) {
  // A path that already starts with a separator is kept; otherwise "\" is put in front, so "a\b"
  // becomes "\a\b".
  if (!path.empty() && IsSectionSeparator(path[0])) return path;
  return "\\" + path;
}

// A section path from the root without a trailing separator ("\" alone stays: the root).
AnsiString SectionPath(const AnsiString& path) {
  AnsiString p = FromRoot(path);
  // "\a\" becomes "\a"; the size check keeps "\" alone as the root.
  if (p.size() > 1 && IsSectionSeparator(p.back())) p.pop_back();
  return p;
}

// The type goes in as two bytes, low byte first, followed by the value. For example, ktInteger (3)
// gives the bytes 03 00 followed by the 8 slot bytes, 10 bytes in all.
std::string Record(uint16_t type, std::string_view value) {
  std::string r;
  r.push_back(static_cast<char>(type & 0xFF));
  r.push_back(static_cast<char>(type >> 8));
  r += value;
  return r;
}

std::string_view ValueBytes(const TrsKeyValue& v) {
  if (v.KeyType == ktString || v.KeyType == ktBuffer) return v.Data;
  // Every fixed-size type gives all 8 slot bytes, whatever its own size, so a deciphered record
  // always has a full slot to copy back.
  return std::string_view(reinterpret_cast<const char*>(v.Slot), sizeof v.Slot);
}

}  // namespace

TrsEncryptor::~TrsEncryptor() {
  // The store is unlinked only while it still names this encryptor, so a store that has already
  // taken another encryptor keeps it.
  if (storage_ && storage_->Encryptor() == this) storage_->SetEncryptor(nullptr);
  storage_ = nullptr;
}

void TrsEncryptor::SetStorage(TrsStorage* storage) {
  if (storage == storage_) return;
  if (storage_ && storage_->Encryptor() == this) storage_->SetEncryptor(nullptr);
  storage_ = storage;
  if (storage_) storage_->SetEncryptor(this);
}

// ---- the cipher ------------------------------------------------------------------------------------------------

int TrsEncryptor::DecryptBuffer(uint8_t*, int) { return -1; }
int TrsEncryptor::EncryptBuffer(uint8_t*, int) { return -1; }
int TrsEncryptor::CalcDecryptBufferSize(int) { return -1; }
int TrsEncryptor::CalcEncryptBufferSize(int) { return -1; }

std::string TrsEncryptor::Encipher(std::string bytes) {
  // The limit keeps the size, and the room the cipher asks for, within the int range that the
  // buffer functions take.
  if (bytes.size() > INT_MAX / 2) rsError(egSetKeyValue, "Can't encrypt: the value is too large.");
  const int size = static_cast<int>(bytes.size());
  // The base size function gives -1, so room falls back to the size itself. A cipher asking 16
  // bytes for 10 gets 6 zero bytes of padding, and the result is then cut to the n bytes it
  // reports.
  const int room = std::max(size, CalcEncryptBufferSize(size));
  bytes.resize(static_cast<size_t>(room), '\0');
  const int n = EncryptBuffer(reinterpret_cast<uint8_t*>(bytes.data()), size);
  if (n < 0) rsError(egSetKeyValue, "Can't encrypt: the encryptor has no cipher.");
  if (n > room) rsError(egSetKeyValue, "Can't encrypt: the cipher overran its buffer.");
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}

std::string TrsEncryptor::Decipher(std::string bytes) {
  if (bytes.size() > INT_MAX / 2) rsError(egGetKeyValue, "Can't decrypt: the value is too large.");
  const int size = static_cast<int>(bytes.size());
  const int room = std::max(size, CalcDecryptBufferSize(size));
  bytes.resize(static_cast<size_t>(room), '\0');
  const int n = DecryptBuffer(reinterpret_cast<uint8_t*>(bytes.data()), size);
  if (n < 0) rsError(egGetKeyValue, "Can't decrypt: the encryptor has no cipher.");
  if (n > room) rsError(egGetKeyValue, "Can't decrypt: the cipher overran its buffer.");
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}

// ---- keys and values -------------------------------------------------------------------------------------------

AnsiString TrsEncryptor::GetEncryptedKey(const AnsiString& path) {
  // A lookup with false gives a negative index for a missing key; when the key is found,
  // KeyWrapper refers to it, and the next lines read it.
  if (!storage_ || storage_->KeyFindAddItem(path, false) < 0) return AnsiString();
  TrsKeyValue v;
  storage_->KeyWrapper().AssignValueTo(v);
  lastKeyType_ = v.KeyType;
  return StrToBase64(Encipher(Record(v.KeyType, ValueBytes(v))));
}

AnsiString TrsEncryptor::GetEncryptedValue(const AnsiString& text) {
  return StrToBase64(Encipher(Record(ktString, text)));
}

std::optional<std::string> TrsEncryptor::DecipherRecord(const std::string& base64) {
  const std::string bytes = Base64ToStr(base64);
  // Text that decodes to no bytes cannot hold a record.
  if (bytes.empty()) return std::nullopt;
  const std::string record = Decipher(bytes);
  // A record needs at least its two type bytes.
  if (record.size() < 2) return std::nullopt;
  const uint16_t type = static_cast<uint16_t>(static_cast<uint8_t>(record[0]) | static_cast<uint8_t>(record[1]) << 8);
  // A type above ktPointer is taken to mean the bytes did not decipher to a record.
  if (type > ktPointer) return std::nullopt;
  lastKeyType_ = type;
  return record.substr(2);
}

std::optional<std::string> TrsEncryptor::GetDecryptedKey(const AnsiString& path) {
  if (!storage_ || storage_->KeyFindAddItem(path, false) < 0) return std::nullopt;
  TrsKeyValue v;
  storage_->KeyWrapper().AssignValueTo(v);
  // Only a text or a byte string can hold the Base64 characters of an enciphered key.
  if (v.KeyType != ktString && v.KeyType != ktBuffer) return std::nullopt;
  return DecipherRecord(v.Data);
}

AnsiString TrsEncryptor::GetDecryptedValue(const AnsiString& text) {
  const std::optional<std::string> value = DecipherRecord(text);
  return value ? AnsiString(*value) : AnsiString();
}

bool TrsEncryptor::IsSameEncryptedKey(const AnsiString& path, const AnsiString& text) {
  if (!storage_ || storage_->KeyFindAddItem(path, false) < 0) return false;
  const AnsiString current = storage_->KeyWrapper().GetAsString();
  // The comparison only holds when the cipher gives the same output every time for the same input.
  return current == GetEncryptedValue(text);
}

void TrsEncryptor::DoEncryptKey(const AnsiString& path) {
  if (!storage_ || storage_->KeyFindAddItem(path, false) < 0) return;
  const AnsiString text = GetEncryptedKey(path);
  // The key is looked up again so that KeyWrapper refers to it for the write that follows.
  storage_->KeyFindAddItem(path, false);
  TrsKeyWrapper& key = storage_->KeyWrapper();
  if (lastKeyType_ == ktBuffer) {
    key.SetAsBuffer(text.data(), static_cast<int>(text.size()));
  } else {
    key.SetAsString(text);
  }
}

void TrsEncryptor::DoDecryptKey(const AnsiString& path) {
  const std::optional<std::string> bytes = GetDecryptedKey(path);
  if (!bytes || storage_->KeyFindAddItem(path, false) < 0) return;
  TrsKeyWrapper& key = storage_->KeyWrapper();
  TrsKeyValue v;
  // AssignValue replaces the whole value, options included, so the key's current options are
  // copied in first.
  v.Options = key.GetKeyOptions();
  v.KeyType = lastKeyType_;
  if (v.KeyType == ktString || v.KeyType == ktBuffer) {
    v.Data = *bytes;
  } else {
    // A record shorter than 8 bytes leaves the rest of the slot zero.
    std::memcpy(v.Slot, bytes->data(), std::min(bytes->size(), sizeof v.Slot));
  }
  key.AssignValue(v);
}

// ---- sections and the whole tree ---------------------------------------------------------------------------------

void TrsEncryptor::DoEncryptSection(const AnsiString& path) {
  if (!storage_) return;
  const AnsiString section = SectionPath(path);
  // The root ("\", size 1) is refused here; the whole tree goes through DoEncryptAll.
  if (section.size() < 2 || !storage_->SectionExist(section)) return;
  TrsMemoryStream subtree;
  SectionSaveToStream(*storage_, section, subtree);
  // Enciphering happens before SectionClear, so a cipher that raises an error leaves the section
  // untouched.
  const std::string block = Encipher(subtree.Bytes());
  storage_->SectionClear(section);
  storage_->WriteBuffer(section + "\\" + kEncryptedBlockName, block.data(), static_cast<int>(block.size()));
}

void TrsEncryptor::DoEncryptAll() {
  if (!storage_) return;
  storage_->SetRootSection(AnsiString());
  TrsMemoryStream tree;
  SectionSaveToStream(*storage_, AnsiString(), tree);
  const std::string block = Encipher(tree.Bytes());
  // As with a section, the tree is cleared only after Encipher has succeeded.
  storage_->ClearAll();
  storage_->WriteBuffer(AnsiString("\\") + kEncryptedBlockName, block.data(), static_cast<int>(block.size()));
}

std::optional<std::string> TrsEncryptor::BlockOf(const AnsiString& sectionPath) {
  // The root "\" maps to "", so its block key is "\rsEncryptedData" and not "\\rsEncryptedData".
  const AnsiString key = (sectionPath == "\\" ? AnsiString() : sectionPath) + "\\" + kEncryptedBlockName;
  // Only a byte-string key counts as a block; a text key of the same name is ignored.
  if (!storage_ || storage_->GetKeyType(key) != ktBuffer) return std::nullopt;
  storage_->KeyFindAddItem(key, false);
  TrsKeyValue v;
  storage_->KeyWrapper().AssignValueTo(v);
  return v.Data;
}

void TrsEncryptor::LoadSection(const AnsiString& sectionPath, const std::string& block) {
  TrsMemoryStream plain(Decipher(block));
  // A block that deciphers to nothing would only empty the section.
  if (plain.Size() == 0) rsError(egGetKeyValue, "Damaged section stream: empty.");
  SectionLoadFromStream(*storage_, sectionPath, plain);
}

void TrsEncryptor::DoDecryptSection(const AnsiString& path) {
  const AnsiString section = SectionPath(path);
  // The root block is restored only through DoDecryptAll.
  if (section.size() < 2) return;
  // A section that holds no enciphered block (never enciphered, or already restored) is left alone.
  if (const std::optional<std::string> block = BlockOf(section)) LoadSection(section, *block);
}

void TrsEncryptor::DoDecryptAll() {
  const std::optional<std::string> block = BlockOf("\\");
  if (!block) return;
  storage_->SetRootSection(AnsiString());
  LoadSection(AnsiString(), *block);
}

// ---- passes ---------------------------------------------------------------------------------------------------------

void TrsEncryptor::Decrypt(const AnsiString& path) {
  const AnsiString p = FromRoot(path);
  // When a key and a section share a path, the key is taken.
  if (storage_->KeyExist(p)) {
    DoDecryptKey(p);
  } else if (storage_->SectionExist(p)) {
    DoDecryptSection(p);
  }
}

void TrsEncryptor::DoEncrypt() {
  if (!storage_) return;
  if (encryptAll_) {
    DoEncryptAll();
    return;
  }
  std::vector<AnsiString> done;
  try {
    for (const AnsiString& entry : encryptKeys_) {
      const AnsiString p = FromRoot(entry);
      if (storage_->KeyExist(p)) {
        DoEncryptKey(p);
      } else if (storage_->SectionExist(p)) {
        DoEncryptSection(p);
      } else {
        continue;
      }
      // Only paths that were actually transformed are recorded, so the rollback touches nothing
      // else.
      done.push_back(p);
    }
  } catch (...) {
    // Leave the store as it was: restore what was enciphered before the failure.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      // Errors during the rollback are swallowed, so that the original error is the one rethrown.
      try {
        Decrypt(*it);
      } catch (...) {
      }
    }
    throw;
  }
}

void TrsEncryptor::DoDecrypt() {
  if (!storage_) return;
  if (encryptAll_) {
    DoDecryptAll();
    return;
  }
  // The reverse order undoes nested entries (a section and a key inside it) correctly.
  for (auto it = encryptKeys_.rbegin(); it != encryptKeys_.rend(); ++it) Decrypt(*it);
}

}  // namespace ovr
