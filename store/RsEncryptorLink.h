#pragma once
// What a settings store asks of the encryptor linked to it: the store makes itself the encryptor's linked
// store before each pass, enciphers chosen keys before writing and restores them after writing and after
// reading. An encryptor component derives from this.

namespace ovr {

class TrsStorage;

class TrsEncryptorLink {
 public:
  virtual ~TrsEncryptorLink() = default;
  // The store calls the encryptor only while it is active.
  virtual bool IsActive() const = 0;
  // The store being served; nullptr when the store unlinks itself (or is destroyed).
  virtual void LinkStorage(TrsStorage* storage) = 0;
  virtual void DoEncrypt() = 0;
  virtual void DoDecrypt() = 0;
};

}  // namespace ovr
