// Conversions of a key's value to and from the caller's types.
#include "store/RsKeyWrapper.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/NumberText.h"
#include "platform/StringUtils.h"
#include "store/RsStorage.h"

namespace ovr {
namespace {

// 2^63: the smallest double above the int64 range. -2^63 is exactly representable and still fits.
constexpr double kTwo63 = 9223372036854775808.0;

// Rounds half to even into a 64-bit integer; false when the value is not a number or out of range.
bool RoundChecked(double value, int64_t& out) {
  // The comparison is written as a negated range test so that NaN, which fails every comparison,
  // is rejected too.
  if (!(value >= -kTwo63 && value < kTwo63)) return false;  // also false for NaN
  out = RoundHalfEven(value);
  return true;
}

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// amount / 10,000 rounded half to even.
int64_t CurrencyUnits(int64_t amount) {
  // C++ division truncates toward zero, so the remainder takes the sign of the amount and the
  // correction moves away from zero. For example, 35000 gives q=3 (odd), r=5000, result 4; 25000
  // gives 2; -15000 gives q=-1, r=-5000, result -2.
  int64_t q = amount / 10000;
  const int64_t r = amount % 10000;
  const int64_t ar = r < 0 ? -r : r;
  if (ar > 5000 || (ar == 5000 && (q % 2 != 0))) q += amount < 0 ? -1 : 1;
  return q;
}

void AppendU32(std::string& out, uint32_t v) {
  // The bytes are written low byte first whatever the host's byte order, so GetAsArray reads the
  // count and kind fields the same way back.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

template <typename T>
void AppendRaw(std::string& out, const T& v) {
  // Unlike AppendU32, this copies T's bytes in the host's own order.
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

[[noreturn]] void InvalidFloat(const AnsiString& text) {
  throw EConvertError("'" + text + "' is not a valid floating point value");
}

}  // namespace

// ---- texts of the currency conversions ------------------------------------------------------

AnsiString CurrencyToText(int64_t amount, const FormatSettings& fs) {
  const bool negative = amount < 0;
  // The magnitude is negated as an unsigned value, so the most negative int64 gives its true
  // magnitude instead of overflowing.
  const uint64_t u = negative ? (~static_cast<uint64_t>(amount) + 1u) : static_cast<uint64_t>(amount);
  AnsiString out = negative ? "-" : "";
  out += std::to_string(u / 10000u);
  uint64_t frac = u % 10000u;
  // A whole amount gets no separator. For example, 12500 gives "1" plus the fraction 2500, whose
  // digits "2500" lose their trailing zeros, so the text is "1.25" under ".".
  if (frac != 0) {
    char digits[5];
    for (int i = 3; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + frac % 10);
      frac /= 10;
    }
    int n = 4;
    while (n > 0 && digits[n - 1] == '0') --n;
    out += fs.DecimalSeparator;
    out.append(digits, static_cast<size_t>(n));
  }
  return out;
}

int64_t TextToCurrency(const AnsiString& text, const FormatSettings& fs) {
  // The float result is used only when the digits cannot be taken exactly (an exponent, or more
  // than 30 significant digits before the separator).
  const double checked = StrToFloat(text, fs);  // raises the conversion error for a text that is no number
  const AnsiString t = Trim(text);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  // 128 bits hold up to 30 significant digits times 10^4 (below 10^34) without overflow.
  __int128 mantissa = 0;
  int scale = 0, digits = 0;
  bool afterSeparator = false, exact = true;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      // Leading zeros do not count towards the 30 digits. Digits beyond 30 after the separator are
      // too small to matter and are dropped; beyond 30 before it, the number is too large for
      // exact handling.
      if (digits < 30) {
        mantissa = mantissa * 10 + (c - '0');
        if (mantissa != 0) ++digits;
        if (afterSeparator) ++scale;
      } else if (!afterSeparator) {
        exact = false;
      }
    } else if (c == fs.DecimalSeparator && !afterSeparator) {
      afterSeparator = true;
    } else {
      exact = false;  // an exponent: take the number the float conversion gave
      break;
    }
  }
  __int128 amount = 0;
  if (exact) {
    amount = mantissa;
    // Fewer than 4 decimals are scaled up; for example, "1.5" (mantissa 15, scale 1) becomes
    // 15000.
    for (int s = scale; s < 4; ++s) amount *= 10;
    // With at most 30 significant digits and more than 34 decimals, the value is below 10^-5,
    // which rounds to 0 at 4 decimals.
    if (scale > 34) {
      amount = 0;  // below 10^-30: nothing of it survives the rounding to 4 decimals
    } else if (scale > 4) {
      __int128 div = 1;
      for (int s = 4; s < scale; ++s) div *= 10;
      __int128 q = amount / div;
      const __int128 r = amount % div;
      // Rounding is half to even. "1.23456" gives amount 123456 and div 10, so q=12345 and r=6;
      // since r*2 > div, the result is 12346.
      if (r * 2 > div || (r * 2 == div && (q % 2) != 0)) ++q;
      amount = q;
    }
    if (negative) amount = -amount;
  } else {
    int64_t r = 0;
    if (!RoundChecked(checked * 10000.0, r)) InvalidFloat(text);
    amount = r;
  }
  // For example, an amount beyond about 922 trillion units does not fit int64 and is reported as
  // an invalid float.
  if (amount > std::numeric_limits<int64_t>::max() || amount < std::numeric_limits<int64_t>::min())
    InvalidFloat(text);
  return static_cast<int64_t>(amount);
}

// ---- the wrapper --------------------------------------------------------------------------------------------

TrsKeyItem* TrsKeyWrapper::Item() const {
  // Every accessor starts here; an index outside the table gives nullptr, so reads return defaults
  // and writes do nothing.
  if (index_ < 0 || index_ >= storage_.KeyTableCount()) return nullptr;
  return &storage_.keys_[static_cast<size_t>(index_)];
}

bool TrsKeyWrapper::HasKey() const { return Item() != nullptr; }

uint16_t TrsKeyWrapper::GetKeyType() const {
  const TrsKeyItem* k = Item();
  return k ? k->Value.KeyType : static_cast<uint16_t>(ktNone);
}

void TrsKeyWrapper::SetKeyType(uint16_t type) {
  TrsKeyItem* k = Item();
  if (!k) return;
  // The remembered source text belongs to the old type's reading, so it is dropped when the type
  // changes.
  if (k->Value.KeyType != type) {
    k->Value.FromText = false;
    k->Value.Source.clear();
  }
  k->Value.KeyType = type;
}

uint16_t TrsKeyWrapper::GetKeyOptions() const {
  const TrsKeyItem* k = Item();
  return k ? k->Value.Options : 0;
}

void TrsKeyWrapper::SetKeyOptions(uint16_t options) {
  if (TrsKeyItem* k = Item()) k->Value.Options = options;
}

AnsiString TrsKeyWrapper::GetName() const {
  const TrsKeyItem* k = Item();
  return k ? k->Name : AnsiString();
}

int TrsKeyWrapper::SectionIndex() const {
  const TrsKeyItem* k = Item();
  // A key whose SectionId is 0 has no section index.
  if (!k || k->SectionId == 0) return -1;
  const TrsSectionItem* s = storage_.GetSectionItem(sectionIndex_);
  // The cached index is trusted only while the section at that index still carries the key's
  // section Id; otherwise the whole table is searched by Id and the cache is refreshed.
  if (s && s->Id == k->SectionId) return sectionIndex_;
  sectionIndex_ = storage_.SectionFindById(0, storage_.SectionTableCount() - 1, k->SectionId);
  return sectionIndex_;
}

AnsiString TrsKeyWrapper::GetSectionName() const {
  const TrsSectionItem* s = storage_.GetSectionItem(SectionIndex());
  return s ? s->Name : AnsiString();
}

AnsiString TrsKeyWrapper::GetSectionFullName() const { return storage_.SectionFullName(SectionIndex()); }

int TrsKeyWrapper::GetSectionLevel() const { return storage_.SectionLevel(SectionIndex()); }

AnsiString TrsKeyWrapper::GetFullName() const { return "\\" + GetSectionFullName() + "\\" + GetName(); }

void TrsKeyWrapper::Clear() {
  if (TrsKeyItem* k = Item()) k->Value.ClearValue();
}

void TrsKeyWrapper::GetError(const char* typeWord) const {
  rsError(egGetKeyValue, "Can't read value of key \"" + GetFullName() + "\" as " + typeWord + " type.");
}

void TrsKeyWrapper::SetError(const char* typeWord) const {
  rsError(egSetKeyValue, "Can't write value of key \"" + GetFullName() + "\" as " + typeWord + " type.");
}

TrsKeyValue* TrsKeyWrapper::Reset(uint16_t type) {
  TrsKeyItem* k = Item();
  if (!k) return nullptr;
  k->Value.ClearValue();
  k->Value.KeyType = type;
  return &k->Value;
}

AnsiString TrsKeyWrapper::GetAsString(const FormatSettings& fs, const TrsHexTextSettings& hex) const {
  const TrsKeyItem* k = Item();
  if (!k) return AnsiString();
  const TrsKeyValue& v = k->Value;
  // A non-text key typed from a file gives back the text as it stood in the file, not a
  // re-formatted one.
  if (v.FromText && v.KeyType != ktString) return v.Source;
  switch (v.KeyType) {
    case ktNone: return AnsiString();
    case ktString: return v.Data;
    case ktBuffer: return BinBufToHexStr(v.Data, hex);
    case ktInteger: return IntToStr(v.Get<int32_t>());
    case ktPointer: return IntToStr(static_cast<int64_t>(v.Get<intptr_t>()));
    case ktFloat: return FloatToStr(v.Get<double>(), fs);
    case ktCurrency: return CurrencyToText(v.Get<int64_t>(), fs);
    case ktDateTime: return DateTimeToStr(v.Get<double>(), fs);
    // Any non-zero value reads as "True", not only -1.
    case ktBoolean: return v.Get<int32_t>() != 0 ? "True" : "False";
    case ktPoint: {
      const TrsPoint p = v.Get<TrsPoint>();
      return "(" + IntToStr(p.x) + "," + IntToStr(p.y) + ")";
    }
    case ktInt64: return IntToStr(v.Get<int64_t>());
    default: GetError("string");
  }
}

namespace {

// A buffer of exactly the size of T, taken as T's own binary form.
template <typename T>
bool FromBinaryBuffer(const TrsKeyValue& v, T& out) {
  // Only a buffer whose size is exactly that of T is taken as T's binary form; other sizes fall
  // through to the conversion error.
  if (v.Data.size() != sizeof(T)) return false;
  std::memcpy(&out, v.Data.data(), sizeof(T));
  return true;
}

}  // namespace

int32_t TrsKeyWrapper::GetAsInteger() const {
  const TrsKeyItem* k = Item();
  if (!k) return 0;
  const TrsKeyValue& v = k->Value;
  switch (v.KeyType) {
    case ktNone:
    case ktInteger: return v.Get<int32_t>();
    // Only the low 32 bits are kept; for example, 2^32 + 5 gives 5.
    case ktInt64: return static_cast<int32_t>(static_cast<uint32_t>(v.Get<uint64_t>()));
    case ktString: return StrToInt(v.Data);
    case ktFloat:
    case ktDateTime: {
      int64_t r = 0;
      // Rounding is half to even (2.5 gives 2, 3.5 gives 4), and a result outside int32 raises the
      // conversion error.
      if (!RoundChecked(v.Get<double>(), r) || !FitsInt32(r)) GetError("integer");
      return static_cast<int32_t>(r);
    }
    case ktCurrency: {
      const int64_t r = CurrencyUnits(v.Get<int64_t>());
      if (!FitsInt32(r)) GetError("integer");
      return static_cast<int32_t>(r);
    }
    // True gives 1, not the stored -1.
    case ktBoolean: return v.Get<int32_t>() != 0 ? 1 : 0;
    case ktBuffer: {
      int32_t r;
      if (FromBinaryBuffer(v, r)) return r;
      break;
    }
    default: break;
  }
  GetError("integer");
}

int64_t TrsKeyWrapper::GetAsInt64() const {
  const TrsKeyItem* k = Item();
  if (!k) return 0;
  const TrsKeyValue& v = k->Value;
  switch (v.KeyType) {
    case ktNone:
    case ktInt64: return v.Get<int64_t>();
    case ktString: return StrToInt64(v.Data);
    case ktInteger: return v.Get<int32_t>();
    case ktFloat: {
      int64_t r = 0;
      if (!RoundChecked(v.Get<double>(), r)) GetError("Int64");
      return r;
    }
    case ktCurrency: return CurrencyUnits(v.Get<int64_t>());
    case ktBuffer: {
      int64_t r;
      if (FromBinaryBuffer(v, r)) return r;
      break;
    }
    default: break;
  }
  GetError("Int64");
}

double TrsKeyWrapper::GetAsFloat(const FormatSettings& fs) const {
  const TrsKeyItem* k = Item();
  if (!k) return 0;
  const TrsKeyValue& v = k->Value;
  double r = 0;
  switch (v.KeyType) {
    case ktNone: return 0.0;
    case ktFloat: return v.Get<double>();
    case ktString:
      // A text read from a file may come from a machine with the other decimal separator.
      if (v.FromText && (TryStrToFloat(v.Data, r, fs) || TryStrToFloatAnySeparator(v.Data, r))) return r;
      return StrToFloat(v.Data, fs);
    case ktInteger: return v.Get<int32_t>();
    case ktInt64: return static_cast<double>(v.Get<int64_t>());
    case ktCurrency: return static_cast<double>(v.Get<int64_t>()) / 10000.0;
    case ktBuffer:
      // "12,25" read under "." looks like two hexadecimal bytes; its source text is the number.
      if (v.FromText && (TryStrToFloat(v.Source, r, fs) || TryStrToFloatAnySeparator(v.Source, r))) return r;
      if (FromBinaryBuffer(v, r)) return r;
      break;
    default: break;
  }
  GetError("float");
}

int64_t TrsKeyWrapper::GetAsCurrency(const FormatSettings& fs) const {
  const TrsKeyItem* k = Item();
  if (!k) return 0;
  const TrsKeyValue& v = k->Value;
  switch (v.KeyType) {
    case ktNone: return 0;
    case ktCurrency: return v.Get<int64_t>();
    case ktFloat: {
      int64_t r = 0;
      // For example, 2.5 gives 25000; a product outside int64, or NaN, raises the conversion
      // error.
      if (!RoundChecked(v.Get<double>() * 10000.0, r)) GetError("currency");
      return r;
    }
    case ktString: return TextToCurrency(v.Data, fs);
    // An int32 times 10,000 stays far inside int64, so no check is needed.
    case ktInteger: return static_cast<int64_t>(v.Get<int32_t>()) * 10000;
    case ktInt64: {
      int64_t r = 0;
      // The multiplication is checked because an int64 above about 9.2 * 10^14 would overflow.
      if (__builtin_mul_overflow(v.Get<int64_t>(), int64_t{10000}, &r)) GetError("currency");
      return r;
    }
    case ktBuffer: {
      int64_t r;
      if (FromBinaryBuffer(v, r)) return r;
      break;
    }
    default: break;
  }
  GetError("currency");
}

TDateTime TrsKeyWrapper::GetAsDateTime(const FormatSettings& fs) const {
  const TrsKeyItem* k = Item();
  if (!k) return 0;
  const TrsKeyValue& v = k->Value;
  switch (v.KeyType) {
    case ktNone: return 0.0;
    case ktFloat:
    case ktDateTime: return v.Get<double>();
    case ktString: return StrToDateTime(v.Data, fs);
    case ktInteger: return v.Get<int32_t>();
    case ktInt64: return static_cast<double>(v.Get<int64_t>());
    case ktBuffer: {
      double r;
      if (FromBinaryBuffer(v, r)) return r;
      break;
    }
    default: break;
  }
  GetError("DateTime");
}

bool TrsKeyWrapper::GetAsBoolean() const {
  const TrsKeyItem* k = Item();
  if (!k) return false;
  const TrsKeyValue& v = k->Value;
  switch (v.KeyType) {
    case ktNone:
    case ktInteger:
    case ktBoolean: return v.Get<int32_t>() != 0;
    case ktFloat:
    case ktCurrency:
    // These types read as true when any slot byte is non-zero.
    case ktInt64: return !v.SlotIsZero();
    case ktString:
      // The comparison ignores case, so "TRUE" and "false" are accepted; any other text raises the
      // conversion error.
      if (SameText(v.Data, "True")) return true;
      if (SameText(v.Data, "False")) return false;
      break;
    default: break;
  }
  GetError("boolean");
}

TrsPoint TrsKeyWrapper::GetAsPoint() const {
  const TrsKeyItem* k = Item();
  if (!k) return {};
  const TrsKeyValue& v = k->Value;
  if (v.KeyType == ktNone) return {};
  if (v.KeyType == ktPoint) return v.Get<TrsPoint>();
  GetError("point");
}

void* TrsKeyWrapper::GetAsPointer() const {
  TrsKeyItem* k = Item();
  if (!k) return nullptr;
  TrsKeyValue& v = k->Value;
  switch (v.KeyType) {
    case ktPointer: return reinterpret_cast<void*>(v.Get<intptr_t>());
    case ktInteger: return reinterpret_cast<void*>(static_cast<intptr_t>(v.Get<int32_t>()));
    case ktString:
    // The pointer refers to the key's own text or bytes, so it stays meaningful only while that
    // value is unchanged.
    case ktBuffer: return v.Data.data();
    default: break;
  }
  GetError("pointer");
}

TrsVariant TrsKeyWrapper::GetAsVariant() const {
  const TrsKeyItem* k = Item();
  if (!k) return {};
  const TrsKeyValue& v = k->Value;
  switch (v.KeyType) {
    case ktString: return TrsVariant::String(v.Data);
    // A buffer typed from a file gives its source text rather than the decoded bytes.
    case ktBuffer: return TrsVariant::String(v.FromText ? v.Source : v.Data);
    case ktInteger: return TrsVariant::Integer(v.Get<int32_t>());
    // The address is narrowed to int32 for the variant.
    case ktPointer: return TrsVariant::Integer(static_cast<int32_t>(v.Get<intptr_t>()));
    case ktFloat: return TrsVariant::Double(v.Get<double>());
    case ktCurrency: return TrsVariant::Currency(v.Get<int64_t>());
    case ktDateTime: return TrsVariant::Date(v.Get<double>());
    case ktBoolean: return TrsVariant::Boolean(v.Get<int32_t>() != 0);
    case ktInt64: return TrsVariant::Int64(v.Get<int64_t>());
    default: return {};
  }
}

int TrsKeyWrapper::GetAsBuffer(void* destination, int size) const {
  const TrsKeyItem* k = Item();
  if (!k || (k->Value.KeyType != ktString && k->Value.KeyType != ktBuffer)) return 0;
  const AnsiString& d = k->Value.Data;
  const int length = static_cast<int>(d.size());
  // A size of 0 or less only asks for the length. Otherwise at most size bytes are copied, and a
  // null destination copies nothing but still gives the count.
  if (size <= 0) return length;
  const int n = size < length ? size : length;
  if (n > 0 && destination) std::memcpy(destination, d.data(), static_cast<size_t>(n));
  return n;
}

int64_t TrsKeyWrapper::GetAsStream(TrsStream& stream) const {
  const TrsKeyItem* k = Item();
  if (!k || (k->Value.KeyType != ktString && k->Value.KeyType != ktBuffer)) return 0;
  stream.Write(k->Value.Data);
  return static_cast<int64_t>(k->Value.Data.size());
}

void TrsKeyWrapper::SetAsString(const AnsiString& text) {
  // The whole value is cleared and retyped first, so nothing from the previous type survives.
  if (TrsKeyValue* v = Reset(ktString)) v->Data = text;
}

void TrsKeyWrapper::SetAsInteger(int32_t value) {
  if (TrsKeyValue* v = Reset(ktInteger)) v->Put(value);
}

void TrsKeyWrapper::SetAsInt64(int64_t value) {
  if (TrsKeyValue* v = Reset(ktInt64)) v->Put(value);
}

void TrsKeyWrapper::SetAsFloat(double value) {
  if (TrsKeyValue* v = Reset(ktFloat)) v->Put(value);
}

void TrsKeyWrapper::SetAsCurrency(int64_t amount) {
  if (TrsKeyValue* v = Reset(ktCurrency)) v->Put(amount);
}

void TrsKeyWrapper::SetAsDateTime(TDateTime value) {
  if (TrsKeyValue* v = Reset(ktDateTime)) v->Put(value);
}

void TrsKeyWrapper::SetAsBoolean(bool value) {
  // True is stored as -1, the form the getters and EqualValue accept as any non-zero value.
  if (TrsKeyValue* v = Reset(ktBoolean)) v->Put(static_cast<int32_t>(value ? -1 : 0));
}

void TrsKeyWrapper::SetAsPoint(TrsPoint value) {
  if (TrsKeyValue* v = Reset(ktPoint)) v->Put(value);
}

void TrsKeyWrapper::SetAsPointer(void* value) {
  if (TrsKeyValue* v = Reset(ktPointer)) v->Put(reinterpret_cast<intptr_t>(value));
}

void TrsKeyWrapper::SetAsBuffer(const void* bytes, int count) {
  TrsKeyValue* v = Reset(ktBuffer);
  // A null pointer or a count of 0 or less leaves an empty buffer, though the key still becomes
  // ktBuffer.
  if (v && bytes && count > 0) v->Data.assign(static_cast<const char*>(bytes), static_cast<size_t>(count));
}

void TrsKeyWrapper::SetAsStream(TrsStream& stream) {
  if (!Item()) return;
  // The stream is read from its start, whatever its current position.
  stream.SetPosition(0);
  std::string bytes = stream.ReadRest();
  if (TrsKeyValue* v = Reset(ktBuffer)) v->Data = std::move(bytes);
}

void TrsKeyWrapper::SetAsVariant(const TrsVariant& value) {
  if (!Item()) return;
  switch (value.VType) {
    case varEmpty:
    case varNull: Reset(ktNone); break;
    case varSmallint:
    case varInteger:
    case varByte: SetAsInteger(static_cast<int32_t>(value.I)); break;
    case varSingle:
    case varDouble: SetAsFloat(value.D); break;
    case varCurrency: SetAsCurrency(value.I); break;
    case varDate: SetAsDateTime(value.D); break;
    case varOleStr:
    case varString: SetAsString(value.S); break;
    case varBoolean: SetAsBoolean(value.I != 0); break;
    case varInt64: SetAsInt64(value.I); break;
    default: Clear(); break;  // a kind the store does not hold: the value is cleared, the type kept
  }
}

void TrsKeyWrapper::SetAsArray(const TrsVariant& value) {
  if (!Item()) return;
  if (!value.IsArray()) SetError("array");
  // The layout is a u32 element count, then for each element a u32 kind and its payload. For
  // example, one varInteger 7 gives count 1, kind 3 and the value 7: 12 bytes.
  std::string out;
  AppendU32(out, static_cast<uint32_t>(value.Items.size()));
  for (const TrsVariant& e : value.Items) {
    AppendU32(out, e.VType);
    switch (e.VType) {
      case varSmallint: AppendRaw(out, static_cast<int16_t>(e.I)); break;
      case varInteger: AppendRaw(out, static_cast<int32_t>(e.I)); break;
      case varSingle: AppendRaw(out, static_cast<float>(e.D)); break;
      case varDouble:
      case varDate: AppendRaw(out, e.D); break;
      case varCurrency: AppendRaw(out, e.I); break;
      case varBoolean: out.push_back(e.I != 0 ? '\x01' : '\x00'); break;
      case varByte: out.push_back(static_cast<char>(e.I & 0xFF)); break;
      case varOleStr:
      case varString:
        AppendU32(out, static_cast<uint32_t>(e.S.size()));
        out += e.S;
        break;
      // Any other kind, nested arrays included, raises an error before Reset, so the key keeps its
      // old value.
      default: SetError("array");
    }
  }
  // The key is reset only after the whole buffer is built.
  if (TrsKeyValue* v = Reset(ktBuffer)) v->Data = std::move(out);
}

TrsVariant TrsKeyWrapper::GetAsArray() const {
  const TrsKeyItem* k = Item();
  if (!k) return {};
  if (k->Value.KeyType != ktString && k->Value.KeyType != ktBuffer) GetError("array");
  const std::string& d = k->Value.Data;
  // An empty value gives an empty variant, not an empty array.
  if (d.empty()) return {};
  size_t pos = 0;
  auto take = [&](void* out, size_t n) {
    // Every read is bounds-checked against the bytes that remain, so a short or damaged buffer
    // raises the conversion error instead of reading past the end.
    if (d.size() - pos < n) GetError("array");
    std::memcpy(out, d.data() + pos, n);
    pos += n;
  };
  uint32_t count = 0;
  take(&count, 4);
  // every element needs at least its kind and one byte
  if (count > (d.size() - pos) / 5) GetError("array");
  std::vector<TrsVariant> items;
  items.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t kind = 0;
    take(&kind, 4);
    TrsVariant e;
    e.VType = static_cast<uint16_t>(kind);
    switch (kind) {
      case varSmallint: {
        int16_t x;
        take(&x, 2);
        e.I = x;
        break;
      }
      case varInteger: {
        int32_t x;
        take(&x, 4);
        e.I = x;
        break;
      }
      case varSingle: {
        float x;
        take(&x, 4);
        e.D = x;
        break;
      }
      case varDouble:
      case varDate: take(&e.D, 8); break;
      case varCurrency: take(&e.I, 8); break;
      case varBoolean: {
        uint8_t x;
        take(&x, 1);
        // A non-zero byte becomes -1, the same form TrsVariant::Boolean uses.
        e.I = x ? -1 : 0;
        break;
      }
      case varByte: {
        uint8_t x;
        take(&x, 1);
        e.I = x;
        break;
      }
      case varOleStr:
      case varString: {
        uint32_t n = 0;
        take(&n, 4);
        if (d.size() - pos < n) GetError("array");
        e.S.assign(d.data() + pos, n);
        pos += n;
        break;
      }
      default: GetError("array");
    }
    items.push_back(std::move(e));
  }
  // The result always has a low bound of 0.
  return TrsVariant::Array(std::move(items), 0);
}

void TrsKeyWrapper::AssignValue(const TrsKeyValue& value) {
  if (TrsKeyItem* k = Item()) k->Value = value;
}

void TrsKeyWrapper::AssignValueTo(TrsKeyValue& value) const {
  if (const TrsKeyItem* k = Item()) value = k->Value;
}

bool TrsKeyWrapper::EqualValue(const TrsKeyValue& value) const {
  const TrsKeyItem* k = Item();
  if (!k) return false;
  const TrsKeyValue& v = k->Value;
  // Values of different types are never equal, even when they convert to the same number or text.
  if (v.KeyType != value.KeyType) return false;
  switch (v.KeyType) {
    case ktNone: return true;
    case ktString:
    case ktBuffer: return v.Data == value.Data;
    case ktInteger: return v.Get<int32_t>() == value.Get<int32_t>();
    case ktPointer: return v.Get<intptr_t>() == value.Get<intptr_t>();
    case ktInt64:
    case ktCurrency: return v.Get<int64_t>() == value.Get<int64_t>();
    case ktFloat: return v.Get<double>() == value.Get<double>();
    case ktDateTime: return RSLSameDateTime(v.Get<double>(), value.Get<double>());
    // Booleans are compared by truth, so -1 and 1 are equal.
    case ktBoolean: return (v.Get<int32_t>() != 0) == (value.Get<int32_t>() != 0);
    case ktPoint: return v.Get<TrsPoint>() == value.Get<TrsPoint>();
    // Any other type compares the raw 8 slot bytes.
    default: return std::memcmp(v.Slot, value.Slot, sizeof v.Slot) == 0;
  }
}

}  // namespace ovr
