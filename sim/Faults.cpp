/*
 * Parses fault specifications into a list and, for each request, merges the faults that fit into
 * one FaultPlan. Take counts down each applied fault's `after` and `times`, removing it when
 * spent. ParseNumber is the shared number reader for these specs.
 */
#include "sim/Faults.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace sim {

namespace {
struct KindName {
  FaultKind kind;
  const char* name;
  bool needsArg;
};
// Name table: Add finds a kind by name and learns whether a number must follow; NameOf finds the
// name by kind for tags and Describe.
const KindName kKinds[] = {
    {FaultKind::Silence, "silence", false},   {FaultKind::Delay, "delay", true},
    {FaultKind::Gap, "gap", true},            {FaultKind::BadCrc, "badcrc", false},
    {FaultKind::Exception, "exception", true}, {FaultKind::Slave, "slave", true},
    {FaultKind::ByteCount, "bytecount", false}, {FaultKind::Echo, "echo", false},
    {FaultKind::Trailing, "trailing", true},  {FaultKind::Late, "late", true},
    {FaultKind::Drop, "drop", false},         {FaultKind::WrongId, "wrongid", false},
    {FaultKind::FunCode, "funcode", true},
};

const char* NameOf(FaultKind k) {
  for (const auto& n : kKinds)
    if (n.kind == k) return n.name;
  return "?";
}
}  // namespace

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool ParseNumber(const std::string& text, long min, long max, long& value) {
  // An optional sign, then decimal digits, or hexadecimal digits after "0x". A leading zero is still decimal
  // ("08" is eight), and nothing may precede or follow the number.
  size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) pos = 1;
  int base = 10;
  // "0x" is recognised only after the optional sign, so "-0x10" reads as -16.
  if (text.size() > pos + 1 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  if (pos >= text.size()) return false;
  const unsigned char first = static_cast<unsigned char>(text[pos]);
  // strtol would accept leading blanks or a second sign, as in " 5" or "+-5". Checking the first
  // character rejects them.
  if (base == 10 ? !std::isdigit(first) : !std::isxdigit(first)) return false;
  errno = 0;
  char* end = nullptr;
  const long magnitude = std::strtol(text.c_str() + pos, &end, base);
  // errno catches values beyond the range of long, and *end rejects trailing text such as "12ms".
  if (errno != 0 || *end != '\0') return false;
  const long v = negative ? -magnitude : magnitude;
  if (v < min || v > max) return false;
  value = v;
  return true;
}

bool Faults::Add(const std::string& spec, std::string& error) {
  std::vector<std::string> w = Words(spec);
  if (w.empty()) {
    error = "empty fault";
    return false;
  }
  Fault f;
  size_t next = 1;
  if (w[0] == "nth") {
    long n = 0;
    if (w.size() < 2 || !ParseNumber(w[1], 1, 1000000, n)) {
      error = "nth needs a request number from 1";
      return false;
    }
    // "nth 1" answers from the first request on, so nothing is added.
    if (n == 1) return true;
    f.kind = FaultKind::Silence;
    // "nth N" becomes silence for N - 1 requests. For example, nth 3 silences the first two.
    f.times = static_cast<int>(n - 1);
    next = 2;
  } else {
    const KindName* kind = nullptr;
    for (const auto& k : kKinds)
      if (w[0] == k.name) kind = &k;
    if (!kind) {
      error = "unknown fault " + w[0];
      return false;
    }
    f.kind = kind->kind;
    if (kind->needsArg) {
      long a = 0;
      if (w.size() < 2 || !ParseNumber(w[1], 0, 600000, a)) {
        error = std::string(kind->name) + " needs a number";
        return false;
      }
      f.arg = static_cast<int>(a);
      next = 2;
    }
  }
  for (size_t i = next; i < w.size(); ++i) {
    long v = 0;
    // times= and after= are refused after nth, since they would change its count. fn= is allowed.
    // Parameters may come in any order, and a repeated one overrides the earlier value.
    if (w[i].rfind("times=", 0) == 0 && ParseNumber(w[i].substr(6), 1, 1000000, v) && w[0] != "nth") {
      f.times = static_cast<int>(v);
    } else if (w[i].rfind("after=", 0) == 0 && ParseNumber(w[i].substr(6), 0, 1000000, v) && w[0] != "nth") {
      f.after = static_cast<int>(v);
    } else if (w[i].rfind("fn=", 0) == 0 && ParseNumber(w[i].substr(3), 1, 127, v)) {
      f.function = static_cast<int>(v);
    } else {
      error = "bad fault parameter " + w[i];
      return false;
    }
  }
  faults_.push_back(f);
  return true;
}

FaultPlan Faults::Take(uint8_t function) {
  FaultPlan p;
  for (auto it = faults_.begin(); it != faults_.end();) {
    Fault& f = *it;
    // The reply-shaping faults wait for a request they can shape.
    const bool fits = (f.function == 0 || f.function == function) &&
                      !(f.kind == FaultKind::ByteCount && function != 3) &&
                      !(f.kind == FaultKind::Echo && function != 16);
    if (!fits) {
      ++it;
      continue;
    }
    // `after` counts down only on requests the fault fits.
    if (f.after > 0) {
      --f.after;
      ++it;
      continue;
    }
    switch (f.kind) {
      case FaultKind::Silence: p.silent = true; break;
      // Delays and trailing bytes add up across faults. For the other numeric kinds, the last
      // matching entry in the list wins.
      case FaultKind::Delay: p.delayMs += f.arg; break;
      case FaultKind::Gap: p.gapMs = f.arg; break;
      case FaultKind::BadCrc: p.badCrc = true; break;
      case FaultKind::Exception: p.exception = f.arg & 0xFF; break;
      case FaultKind::Slave: p.slave = f.arg & 0xFF; break;
      case FaultKind::ByteCount: p.byteCount = true; break;
      case FaultKind::Echo: p.echo = true; break;
      case FaultKind::Trailing: p.trailing += f.arg; break;
      case FaultKind::Late: p.lateMs = f.arg; break;
      case FaultKind::Drop: p.drop = true; break;
      case FaultKind::WrongId: p.wrongId = true; break;
      case FaultKind::FunCode: p.funCode = f.arg & 0xFF; break;
    }
    p.tags += (p.tags.empty() ? "" : ",") + std::string(NameOf(f.kind));
    // times = -1 never reaches zero, so such a fault stays until Clear.
    if (f.times > 0 && --f.times == 0)
      it = faults_.erase(it);
    else
      ++it;
  }
  return p;
}

// The argument is printed for every kind, as 0 where none was given. An empty list reads "none".
std::string Faults::Describe() const {
  std::string out;
  for (const Fault& f : faults_) {
    if (!out.empty()) out += "; ";
    out += NameOf(f.kind);
    out += " " + std::to_string(f.arg);
    if (f.times > 0) out += " times=" + std::to_string(f.times);
    if (f.function) out += " fn=" + std::to_string(f.function);
    if (f.after) out += " after=" + std::to_string(f.after);
  }
  return out.empty() ? "none" : out;
}

std::string Faults::Help() {
  return "  silence            no reply\n"
         "  delay MS           reply after MS milliseconds\n"
         "  gap MS             MS milliseconds between the bytes of the reply\n"
         "  badcrc             last CRC byte inverted (RTU)\n"
         "  exception N        exception N (0-255) instead of the reply\n"
         "  slave N            reply from slave / unit id N, valid CRC\n"
         "  bytecount          read reply with byte count 2n-2 (full length, valid CRC)\n"
         "  echo               write reply echoing another register count\n"
         "  trailing N         N extra bytes right after the reply\n"
         "  late MS            MS milliseconds after the reply, the same reply again\n"
         "  drop               TCP: close the connection instead of replying (RTU: no reply)\n"
         "  wrongid            TCP: reply with the previous request's transaction id (exceptions too)\n"
         "  funcode F          reply carrying function code F (full length, valid CRC)\n"
         "  nth N              answer only from the Nth request on\n"
         "  each takes [times=N] (only the next N requests), [fn=F] (only function F) and [after=N] (only once\n"
         "  N requests it fits have passed)\n";
}

}  // namespace sim
