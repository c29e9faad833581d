#pragma once
// TrsEncryptor: the encryptor a settings store may link. Before a save it replaces chosen keys or sections, or
// the whole tree, by enciphered copies; after the save and after a load it restores them. This class holds
// the whole procedure but no cipher: a working encryptor is a descendant that supplies EncryptBuffer,
// DecryptBuffer and the two size functions. Without them the encryptor refuses to run (TrsException).
//
// An enciphered key holds, as Base64 text without padding, the enciphered record of its type (u16
// little-endian) followed by its value: a text's or byte string's bytes, or the 8 bytes of the value slot for
// the other types. A key of type ktBuffer keeps the Base64 characters as a byte string, any other as a text.
//
// An enciphered section (or, with EncryptAll, the whole tree) is its section stream, enciphered, kept as the
// only key of the emptied section: a byte string named kEncryptedBlockName. Key options inside it are lost.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnsiString.h"
#include "store/RsEncryptorLink.h"

namespace ovr {

class TrsStorage;

// Name of the key that holds an enciphered section.
inline constexpr const char* kEncryptedBlockName = "rsEncryptedData";

class TrsEncryptor : public TrsEncryptorLink {
 public:
  TrsEncryptor() = default;
  // Unlinks the encryptor from its store.
  ~TrsEncryptor() override;
  TrsEncryptor(const TrsEncryptor&) = delete;
  TrsEncryptor& operator=(const TrsEncryptor&) = delete;

  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  // True: the whole tree is enciphered as one block.
  bool EncryptAll() const { return encryptAll_; }
  void SetEncryptAll(bool all) { encryptAll_ = all; }
  // Paths (from the root) of the keys and sections to encipher when EncryptAll is off.
  const std::vector<AnsiString>& EncryptKeys() const { return encryptKeys_; }
  void SetEncryptKeys(const std::vector<AnsiString>& paths) { encryptKeys_ = paths; }
  // The linked store. SetStorage also makes this the store's encryptor (and leaves the previous store).
  TrsStorage* Storage() const { return storage_; }
  void SetStorage(TrsStorage* storage);
  // The key type found by the last GetEncryptedKey, GetDecryptedKey or GetDecryptedValue.
  uint16_t LastKeyType() const { return lastKeyType_; }

  // ---- what the store calls ----------------------------------------------------------------------------------
  bool IsActive() const override { return active_; }
  void LinkStorage(TrsStorage* storage) override { storage_ = storage; }
  // Enciphers the whole tree, or each entry of EncryptKeys that names a key (else a section); an entry naming
  // neither is skipped. When one fails, those already enciphered are restored before the error goes on.
  void DoEncrypt() override;
  void DoDecrypt() override;

  // ---- the cipher ----------------------------------------------------------------------------------------------
  // Transform the first `size` bytes of `buffer` in place, within a buffer of at least the matching size
  // function's result, and give the number of meaningful bytes afterwards. The base class has no cipher: -1.
  virtual int DecryptBuffer(uint8_t* buffer, int size);
  virtual int EncryptBuffer(uint8_t* buffer, int size);
  // Room the transformation of `size` bytes needs. Base class: -1 (no room beyond the bytes themselves).
  virtual int CalcDecryptBufferSize(int size);
  virtual int CalcEncryptBufferSize(int size);

  // ---- the procedure -----------------------------------------------------------------------------------------
  virtual void DoDecryptAll();
  virtual void DoDecryptKey(const AnsiString& path);
  virtual void DoDecryptSection(const AnsiString& path);
  // The value bytes of an enciphered key (text or byte string); nothing when the key is missing, holds
  // another type, or does not decipher to a record of a valid key type.
  virtual std::optional<std::string> GetDecryptedKey(const AnsiString& path);
  // The text of an enciphered free text; "" when it does not decipher to a record.
  virtual AnsiString GetDecryptedValue(const AnsiString& text);
  virtual void DoEncryptAll();
  virtual void DoEncryptKey(const AnsiString& path);
  virtual void DoEncryptSection(const AnsiString& path);
  // The Base64 text of the enciphered record of a key; "" when the key is missing.
  virtual AnsiString GetEncryptedKey(const AnsiString& path);
  // The Base64 text of the enciphered record of a free text (type ktString).
  virtual AnsiString GetEncryptedValue(const AnsiString& text);
  // True when the key exists and its value text is exactly GetEncryptedValue(text).
  virtual bool IsSameEncryptedKey(const AnsiString& path, const AnsiString& text);

 protected:
  // The cipher applied to a whole byte string, padded to the room it asks for and trimmed to its result.
  // TrsException when there is no cipher or it claims more bytes than its buffer holds.
  std::string Encipher(std::string bytes);
  std::string Decipher(std::string bytes);

 private:
  // A record deciphered from Base64 text: its type and value bytes, when valid.
  std::optional<std::string> DecipherRecord(const std::string& base64);
  // The enciphered section block of a section path (normalised), when present.
  std::optional<std::string> BlockOf(const AnsiString& sectionPath);
  void LoadSection(const AnsiString& sectionPath, const std::string& block);
  void Decrypt(const AnsiString& path);

  bool active_ = true;
  bool encryptAll_ = false;
  std::vector<AnsiString> encryptKeys_;
  TrsStorage* storage_ = nullptr;
  uint16_t lastKeyType_ = 0;
};

}  // namespace ovr
