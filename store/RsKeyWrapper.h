#pragma once
// The accessor through which the settings store converts the value of its current key to and from the
// caller's types.
#include <cstdint>

#include "platform/AnsiString.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "store/RsKeyValue.h"
#include "store/RsStream.h"
#include "store/RsUtils.h"

namespace ovr {

class TrsStorage;
struct TrsKeyItem;

class TrsKeyWrapper {
 public:
  explicit TrsKeyWrapper(TrsStorage& storage) : storage_(storage) {}
  TrsKeyWrapper(const TrsKeyWrapper&) = delete;
  TrsKeyWrapper& operator=(const TrsKeyWrapper&) = delete;

  TrsStorage& Storage() const { return storage_; }
  // The current key: a row of the key table (-1 none). Every successful path lookup makes the found key current.
  int CurrentIndex() const { return index_; }
  void SetCurrentIndex(int index) { index_ = index; }
  bool HasKey() const;

  uint16_t GetKeyType() const;
  void SetKeyType(uint16_t type);
  uint16_t GetKeyOptions() const;
  void SetKeyOptions(uint16_t options);
  AnsiString GetName() const;
  AnsiString GetSectionName() const;
  AnsiString GetSectionFullName() const;
  int GetSectionLevel() const;
  // "\" + section full name + "\" + key name ("\\Name" for a key of the root).
  AnsiString GetFullName() const;
  int SectionIndex() const;

  // Releases a text or byte-string value; the value becomes zero.
  void Clear();

  // Conversions of the current key's value; see the tables of each. A conversion without a rule raises
  // TrsException; a text that does not parse raises EConvertError.
  AnsiString GetAsString(const FormatSettings& fs = GetFormatSettings(), const TrsHexTextSettings& hex = {}) const;
  int32_t GetAsInteger() const;
  int64_t GetAsInt64() const;
  double GetAsFloat(const FormatSettings& fs = GetFormatSettings()) const;
  int64_t GetAsCurrency(const FormatSettings& fs = GetFormatSettings()) const;  // amount times 10,000
  TDateTime GetAsDateTime(const FormatSettings& fs = GetFormatSettings()) const;
  bool GetAsBoolean() const;
  TrsPoint GetAsPoint() const;
  void* GetAsPointer() const;
  TrsVariant GetAsVariant() const;
  // Copies min(size, length) bytes of a text or byte string; size <= 0 copies nothing and gives the length.
  int GetAsBuffer(void* destination, int size) const;
  int64_t GetAsStream(TrsStream& stream) const;
  TrsVariant GetAsArray() const;

  void SetAsString(const AnsiString& text);
  void SetAsInteger(int32_t value);
  void SetAsInt64(int64_t value);
  void SetAsFloat(double value);
  void SetAsCurrency(int64_t amount);
  void SetAsDateTime(TDateTime value);
  void SetAsBoolean(bool value);
  void SetAsPoint(TrsPoint value);
  void SetAsPointer(void* value);
  void SetAsBuffer(const void* bytes, int count);
  void SetAsStream(TrsStream& stream);
  void SetAsVariant(const TrsVariant& value);
  void SetAsArray(const TrsVariant& value);

  void AssignValue(const TrsKeyValue& value);
  void AssignValueTo(TrsKeyValue& value) const;
  bool EqualValue(const TrsKeyValue& value) const;

 private:
  TrsKeyItem* Item() const;
  [[noreturn]] void GetError(const char* typeWord) const;
  [[noreturn]] void SetError(const char* typeWord) const;
  // Clears the value and sets the type; options stay.
  TrsKeyValue* Reset(uint16_t type);

  TrsStorage& storage_;
  int index_ = -1;
  mutable int sectionIndex_ = -1;
};

// The text of a currency amount (times 10,000): general format with at most 4 decimals.
AnsiString CurrencyToText(int64_t amount, const FormatSettings& fs);
// Strict text to currency amount with the decimal separator of `fs`; EConvertError when invalid.
int64_t TextToCurrency(const AnsiString& text, const FormatSettings& fs);

}  // namespace ovr
