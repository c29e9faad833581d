#pragma once
// The typed value of one key of the settings store, its type codes and option bits, and the variant that
// the store's variant and array accessors exchange.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/AnsiString.h"

namespace ovr {

enum TrsKeyType : uint16_t {
  ktNone = 0,
  ktString = 1,
  ktBuffer = 2,
  ktInteger = 3,
  ktFloat = 4,
  ktCurrency = 5,  // signed 64-bit amount times 10,000
  ktDateTime = 6,  // days since 30/12/1899
  ktBoolean = 7,   // -1 true, 0 false
  ktPoint = 8,
  ktInt64 = 9,
  ktPointer = 10,  // an address supplied by the caller, never dereferenced
};

enum TrsKeyOption : uint16_t {
  koAttribute = 1,         // written as an attribute of its section's element
  koValueAttribute = 2,    // written as an element with a "value" attribute
  koNoValueAttribute = 4,  // never written in the "value" attribute form
  koTouched = 128,         // mark of SaveChanges
};

struct TrsPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TrsPoint&) const = default;
};

// Options, type and value of one key. The 8-byte slot holds every fixed-size type in its own binary form;
// texts and byte strings live in `data`.
struct TrsKeyValue {
  TrsKeyValue() {}  // members by their initializers (no zero fill of the whole record first)
  uint16_t Options = 0;
  uint16_t KeyType = ktNone;
  uint8_t Slot[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  AnsiString Data;  // ktString text, ktBuffer bytes
  // Set when the XML reader typed the key from a text: the text as it stood in the file (for a ktString the
  // text itself is the source and this stays empty).
  bool FromText = false;
  AnsiString Source;

  template <typename T>
  T Get() const {
    static_assert(sizeof(T) <= 8);
    T v;
    std::memcpy(&v, Slot, sizeof(T));
    return v;
  }
  template <typename T>
  void Put(const T& v) {
    static_assert(sizeof(T) <= 8);
    std::memset(Slot, 0, sizeof Slot);
    std::memcpy(Slot, &v, sizeof(T));
  }
  bool SlotIsZero() const {
    for (uint8_t b : Slot)
      if (b) return false;
    return true;
  }
  // Releases the value: the slot becomes zero, texts and the source text are dropped. Type and options stay.
  void ClearValue() {
    std::memset(Slot, 0, sizeof Slot);
    if (Data.capacity() > 64) {
      AnsiString().swap(Data);
    } else {
      Data.clear();
    }
    FromText = false;
    Source.clear();
  }
};

// Variant kinds, with the class library's codes (they are stored in array buffers).
enum TrsVarType : uint16_t {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varSmallint = 0x0002,
  varInteger = 0x0003,
  varSingle = 0x0004,
  varDouble = 0x0005,
  varCurrency = 0x0006,
  varDate = 0x0007,
  varOleStr = 0x0008,
  varBoolean = 0x000B,
  varVariant = 0x000C,
  varByte = 0x0011,
  varInt64 = 0x0014,
  varString = 0x0100,
  varArray = 0x2000,
};

// A variant: integer kinds and currency amounts (times 10,000) in I, single, double and date in D, texts in S,
// array elements in Items (kind varArray | varVariant, bounds LowBound .. LowBound + size - 1).
struct TrsVariant {
  uint16_t VType = varEmpty;
  int64_t I = 0;
  double D = 0.0;
  AnsiString S;
  int LowBound = 0;
  std::vector<TrsVariant> Items;

  static TrsVariant Empty() { return {}; }
  static TrsVariant Null() { TrsVariant v; v.VType = varNull; return v; }
  static TrsVariant Smallint(int16_t x) { TrsVariant v; v.VType = varSmallint; v.I = x; return v; }
  static TrsVariant Integer(int32_t x) { TrsVariant v; v.VType = varInteger; v.I = x; return v; }
  static TrsVariant Single(float x) { TrsVariant v; v.VType = varSingle; v.D = x; return v; }
  static TrsVariant Double(double x) { TrsVariant v; v.VType = varDouble; v.D = x; return v; }
  static TrsVariant Currency(int64_t amount) { TrsVariant v; v.VType = varCurrency; v.I = amount; return v; }
  static TrsVariant Date(double x) { TrsVariant v; v.VType = varDate; v.D = x; return v; }
  static TrsVariant Boolean(bool x) { TrsVariant v; v.VType = varBoolean; v.I = x ? -1 : 0; return v; }
  static TrsVariant Byte(uint8_t x) { TrsVariant v; v.VType = varByte; v.I = x; return v; }
  static TrsVariant Int64(int64_t x) { TrsVariant v; v.VType = varInt64; v.I = x; return v; }
  static TrsVariant String(const AnsiString& s) { TrsVariant v; v.VType = varString; v.S = s; return v; }
  static TrsVariant Array(std::vector<TrsVariant> items, int low = 0) {
    TrsVariant v;
    v.VType = varArray | varVariant;
    v.Items = std::move(items);
    v.LowBound = low;
    return v;
  }
  bool IsArray() const { return (VType & varArray) != 0; }
  bool IsEmpty() const { return VType == varEmpty; }
};

}  // namespace ovr
