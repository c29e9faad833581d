#pragma once
// Free helpers of the settings store: error reporting, text comparison, path pieces, number and hexadecimal
// classification, hexadecimal and Base64 buffers, date-time texts, a string hash and 16-bit text utilities.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/AnsiString.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

namespace ovr {

// ---- errors ----------------------------------------------------------------------------------------------

enum TrsErrorGroup : int {
  egGetKeyValue = 0,
  egXMLParser = 1,
  egSetKeyValue = 2,
  egSearchPrepare = 3,
  egSearch = 4,
  egRegData = 5,
};

// The store's own exception; carries only its message.
class TrsException : public Exception {
 public:
  using Exception::Exception;
};

// The message prefix of an error group ("TrsXMLData parser error:").
const char* rsErrorPrefix(int group);
// Raises TrsException with the group's prefix, one blank, then the text.
[[noreturn]] void rsError(int group, const AnsiString& text);

// ---- comparison and paths ----------------------------------------------------------------------------------

// Case-insensitive order of the store's tables: only a-z fold to A-Z, other bytes compare by value,
// a prefix sorts first. Negative, 0 or positive.
int RSLCompareText(std::string_view a, std::string_view b);
// The same on at most the first n characters of two zero-terminated texts.
int RSLCompareStrLI(const char* a, const char* b, size_t n);

inline bool IsSectionSeparator(char c) { return c == '/' || c == '\\'; }

// The text from the 1-based position up to the next separator or the end; `pos` is left on that separator
// (or one past the end).
AnsiString GetNameBetweenSeparators(std::string_view path, size_t& pos);

// The text between double quotes, unless it is empty or already quoted.
AnsiString RSLQuoteStr(const AnsiString& text);

// ---- numbers -------------------------------------------------------------------------------------------------

enum TrsDigitClass : int { dcNotNumber = 0, dcInteger = 1, dcDecimal = 2, dcInt64 = 3 };

// Classifies a text as not a number, a 32-bit integer, a decimal number (it holds the decimal separator of
// `fs`) or a 64-bit integer (more digits than a 32-bit integer holds). Exponents, blanks and thousands
// separators make it "not a number".
int IsDigitValue(std::string_view text, const FormatSettings& fs);
int IsDigitValueW(std::u16string_view text, const FormatSettings& fs);

// ---- hexadecimal and Base64 buffers ----------------------------------------------------------------------

// How a buffer is laid out as hexadecimal text. The XML writer passes the column its text starts at and
// its line-break text; the defaults are those of a conversion outside the writer.
struct TrsHexTextSettings {
  AnsiString lineBreak = "\r\n";
  int startColumn = 0;
  bool compact = false;
};

// Two upper-case digits per byte. Compact: nothing between them. Otherwise bytes are separated by "," and
// the line-break text is inserted after a comma past column 77 when at least two bytes remain.
AnsiString BinBufToHexStr(std::string_view bytes, const TrsHexTextSettings& settings = {});

// True for a text of hexadecimal digits, commas, CR and LF holding at least one comma, more digits than
// commas, and at most 4 digits per comma.
bool IsHexStr(std::string_view text);
bool IsHexStrW(std::u16string_view text);

// Each pair of hexadecimal digits gives a byte; blanks, CR, LF, "," and "\" between pairs are skipped; a lone
// digit or any other character gives an empty result.
std::string HexStrToBinBuf(std::string_view text);
std::string HexStrWToBinBuf(std::u16string_view text);

// Standard Base64 alphabet without "=" padding. A bad character or a final group of one character gives "".
AnsiString StrToBase64(std::string_view bytes);
std::string Base64ToStr(std::string_view text);

// ---- dates ------------------------------------------------------------------------------------------------------

// True when the two values differ by less than one millisecond.
bool RSLSameDateTime(TDateTime a, TDateTime b);
// "yyyy-mm-ddThh:nn:ss.z" (milliseconds without leading zeros).
AnsiString RSLDateTimeToXMLStr(TDateTime value);
// The reverse; false (value untouched) for a text of another shape or an invalid date or time.
bool RSLXMLStrToDateTime(std::string_view text, TDateTime& value);

// ---- others -------------------------------------------------------------------------------------------------

uint32_t StringToHashInteger(const AnsiString& text);

// Position (0-based) of the first occurrence of `sub` in `text`, up to the first zero unit of each; -1 when none.
int StrPosW(std::u16string_view text, std::u16string_view sub);
char16_t UpCaseW(char16_t c);
// Swaps the bytes of every 16-bit unit up to the first zero unit.
void SwapBytes(std::u16string& text);
inline bool IsUnicodeString(const AnsiString&) { return false; }

}  // namespace ovr
