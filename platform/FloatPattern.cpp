// FormatFloat: the class library's number pattern formatter.
#include <cmath>
#include <string>
#include <vector>

#include "platform/DecimalDigits.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// Splits the pattern at the ';' that stand outside quotes.
std::vector<std::string> SplitSections(const std::string& pattern) {
  // Starts with one section, so an empty pattern gives one empty section and "0;;" gives three.
  // Quote characters stay in the section text because Analyse and Render read them.
  std::vector<std::string> out(1);
  char quote = 0;
  for (char c : pattern) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.emplace_back();
      continue;
    }
    out.back().push_back(c);
  }
  return out;
}

// What one section asks for.
struct SectionShape {
  int intPlaces = 0;   // digit placeholders before the point
  int minInt = 0;      // from the first '0' before the point to the point
  int decPlaces = 0;   // digit placeholders after the point
  int minDec = 0;      // up to the last '0' after the point
  bool thousands = false;
  bool scientific = false;
  int expDigits = 0;   // '0's after "E+" / "E-"
};

// Length of the exponent marker at s[i] ("E+" / "E-" and the '0's after it), 0 when there is none.
size_t ExponentMarker(const std::string& s, size_t i) {
  if (i + 1 >= s.size() || (s[i] != 'E' && s[i] != 'e') || (s[i + 1] != '+' && s[i + 1] != '-')) return 0;
  size_t j = i + 2;
  while (j < s.size() && s[j] == '0' && j - (i + 2) < 4) ++j;
  return j - i;
}

SectionShape Analyse(const std::string& s) {
  SectionShape shape;
  bool afterPoint = false;
  int firstZero = -1;
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (const size_t m = ExponentMarker(s, i); m > 0 && !shape.scientific) {
      shape.scientific = true;
      shape.expDigits = static_cast<int>(m) - 2;
      i += m - 1;
    } else if (shape.scientific) {
      // everything after the exponent is copied as it stands
    } else if (IsPlaceholder(c)) {
      if (afterPoint) {
        ++shape.decPlaces;
        if (c == '0') shape.minDec = shape.decPlaces;
      } else {
        // For example, "#,#00.0#" gives intPlaces 4, firstZero 2 and so minInt 2, with decPlaces 2
        // and minDec 1.
        if (c == '0' && firstZero < 0) firstZero = shape.intPlaces;
        ++shape.intPlaces;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',' && !afterPoint) {
      // A comma only turns on grouping and writes nothing itself. After the point it is ignored.
      shape.thousands = true;
    }
  }
  if (firstZero >= 0) shape.minInt = shape.intPlaces - firstZero;
  return shape;
}

// Writes one section for |value| rounded as the section asks; `zero` is set when it rounds to zero.
std::string Render(const std::string& s, const SectionShape& shape, double magnitude, const FormatSettings& fs,
                   bool& zero) {
  std::string intDigits;
  std::string frac;
  std::string expText;
  if (shape.scientific) {
    // In scientific form the placeholders set the significant digits, clamped to 1-15. Decimals
    // are left unlimited.
    int sig = shape.intPlaces + shape.decPlaces;
    if (sig < 1) sig = 1;
    if (sig > 15) sig = 15;
    const DecimalDigits d = ToDecimalDigits(magnitude, sig, 9999);
    zero = d.IsZero();
    const int before = shape.intPlaces;
    int exp10 = 0;
    std::string digits = d.digits;
    if (!zero) {
      // Chooses the exponent so that `before` digits stand before the point. For 12345 with
      // "0.00E+00", the digits are "123" with exponent 5, so exp10 is 4 and the output is
      // "1.23E+04".
      exp10 = d.exponent - (before > 0 ? before : 0);
    }
    if (static_cast<int>(digits.size()) < before) digits.append(static_cast<size_t>(before) - digits.size(), '0');
    intDigits = digits.substr(0, static_cast<size_t>(before));
    frac = digits.substr(static_cast<size_t>(before));
    // Leading '#' placeholders of a zero value show nothing.
    if (zero) intDigits = std::string(static_cast<size_t>(shape.minInt), '0');
    expText = std::to_string(exp10 < 0 ? -exp10 : exp10);
    if (static_cast<int>(expText.size()) < shape.expDigits)
      expText.insert(0, static_cast<size_t>(shape.expDigits) - expText.size(), '0');
    if (exp10 < 0) expText.insert(expText.begin(), '-');
    else expText.insert(expText.begin(), '+');  // dropped below for "E-"
  } else {
    // Fixed form keeps 15 significant digits, rounded at the section's last decimal placeholder.
    const DecimalDigits d = ToDecimalDigits(magnitude, 15, shape.decPlaces);
    zero = d.IsZero();
    if (!zero) {
      if (d.exponent > 0) {
        const size_t n = static_cast<size_t>(d.exponent);
        intDigits = d.digits.substr(0, n < d.digits.size() ? n : d.digits.size());
        if (intDigits.size() < n) intDigits.append(n - intDigits.size(), '0');
        if (n < d.digits.size()) frac = d.digits.substr(n);
      } else {
        frac = std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
      }
    }
    if (static_cast<int>(intDigits.size()) < shape.minInt)
      intDigits.insert(0, static_cast<size_t>(shape.minInt) - intDigits.size(), '0');
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  // After the trailing zeros are dropped, at least minDec decimals are shown. With "0.0#", 1.25
  // gives "1.25", 1.2 gives "1.2" and 1 gives "1.0".
  const int decShown = static_cast<int>(frac.size()) > shape.minDec ? static_cast<int>(frac.size()) : shape.minDec;
  const char group = shape.thousands ? fs.ThousandSeparator : 0;

  std::string out;
  const int nInt = static_cast<int>(intDigits.size());
  auto putIntDigit = [&](int index) {
    out.push_back(intDigits[static_cast<size_t>(index)]);
    const int left = nInt - 1 - index;
    if (group && left > 0 && left % 3 == 0) out.push_back(group);
  };
  bool intDone = false;  // the digits beyond the placeholders were written
  int intSeen = 0;
  int decSeen = 0;
  bool afterPoint = false;
  bool expDone = false;
  auto flushExtra = [&] {
    if (intDone) return;
    intDone = true;
    // Integer digits beyond the placeholder count are all written at the first integer
    // placeholder, the point, the exponent or the end. This way "0" with 1234 gives "1234".
    for (int k = 0; k < nInt - shape.intPlaces; ++k) putIntDigit(k);
  };
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
      else out.push_back(c);
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (expDone) {
      out.push_back(c);
      continue;
    }
    if (const size_t m = ExponentMarker(s, i); m > 0 && shape.scientific) {
      flushExtra();
      out.push_back(c);
      out += (s[i + 1] == '-' && expText[0] == '+') ? expText.substr(1) : expText;
      i += m - 1;
      expDone = true;
      continue;
    }
    if (IsPlaceholder(c)) {
      if (!afterPoint) {
        flushExtra();
        const int fromRight = shape.intPlaces - intSeen;  // 1 for the last placeholder before the point
        ++intSeen;
        const int index = nInt - fromRight;
        // A placeholder left of the available digits writes nothing. This is how '#' stays blank;
        // '0' positions are filled because intDigits was padded to minInt.
        if (index >= 0) putIntDigit(index);
      } else {
        ++decSeen;
        // Decimal placeholders past decShown write nothing, and those within it but past the
        // digits write '0'.
        if (decSeen <= decShown)
          out.push_back(decSeen <= static_cast<int>(frac.size()) ? frac[static_cast<size_t>(decSeen - 1)] : '0');
      }
      continue;
    }
    if (c == '.') {
      if (!afterPoint) {
        flushExtra();
        afterPoint = true;
        // The separator appears only when at least one decimal is shown.
        if (decShown > 0) out.push_back(fs.DecimalSeparator);
      }
      continue;
    }
    if (c == ',') continue;
    out.push_back(c);
  }
  // Patterns with no integer placeholder and no point get all integer digits here: "x" with 12
  // gives "x12".
  flushExtra();
  return out;
}

}  // namespace

AnsiString FormatFloat(const AnsiString& pattern, double value, const FormatSettings& fs) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const std::vector<std::string> sections = SplitSections(pattern);
  auto has = [&](size_t k) { return sections.size() > k && !sections[k].empty(); };
  // An empty first section gives the general 15-digit format.
  if (!has(0)) return FloatToStrGeneral(value, 15, fs);

  size_t sec = 0;
  // A negative value uses the second section when it is non-empty, and zero uses the third.
  if (value < 0 && has(1)) sec = 1;
  if (value == 0 && has(2)) sec = 2;
  bool zero = false;
  std::string text = Render(sections[sec], Analyse(sections[sec]), std::fabs(value), fs, zero);
  // A non-zero value that rounds to zero under its section is written with the zero section
  // instead.
  if (zero && sec != 2 && has(2)) return Render(sections[2], Analyse(sections[2]), 0.0, fs, zero);
  // The minus sign is added only with the first section and only when the value does not round to
  // zero, so -0.001 with "0" gives "0". A negative section writes its own sign text.
  if (value < 0 && sec == 0 && !zero) text.insert(text.begin(), '-');
  return text;
}

}  // namespace ovr
