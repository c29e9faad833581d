// Fuzz target of the log header check, which reads whatever file the user picks as a log: files of any content
// (long lines, no line end, CR only, zero bytes, a megabyte and more). The window's own header block and another
// window's block are made as the windows make them, for a device whose serial number is the input's bytes as
// the identification registers give them (zero bytes left out, and line feeds). Input: [flags] [model]
// [diagram] [serial, 10 bytes] [own quantities: count, then one byte each] [other quantities: the same] [line
// of the block to extend] [extension length] [extension] [rows length] [rows] then the file's content. Flags:
// bit 0 csv separator; bit 1 the blocks and rows end their lines with LF alone; bits 2-5 all set: the content
// is repeated to fill a megabyte or more (such a file is read for the first two checks only). Checks, each on a
// real file:
// - the content alone: any answer, without a crash or undefined behaviour;
// - the content, a line end, the own block and data rows: no header due; the same without the rows, and without
//   the block's last line end (unless that line is empty);
// - then another block that differs from the own one: a header due;
// - the own block with one of its lines extended by more text: a header due.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "model/CatalogueIds.h"
#include "model/ResString.h"
#include "tests/common/TestEnv.h"
#include "views/MeasureLog.h"
#include "views/TTextSeparator.h"

namespace {

using ovr::fuzz::Check;
using ovr::AnsiString;

constexpr size_t kMaxQuantities = 64;
constexpr size_t kHugeFileBytes = size_t{1} << 20;

// Reads the input from its start: bytes past the end read as 0.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string Text(size_t n) {
    const size_t from = std::min(at, size), k = std::min(n, size - from);
    at = from + k;
    return std::string(reinterpret_cast<const char*>(data + from), k);
  }
  std::string Rest() { return Text(size); }
};

std::vector<ovr::LoggedQuantity> Quantities(Reader& in) {
  std::vector<ovr::LoggedQuantity> list;
  const size_t n = in.Byte() % (kMaxQuantities + 1);
  for (size_t i = 0; i < n; ++i) {
    const ovr::QuantityId id = ovr::kQuantityFirst + in.Byte() % (ovr::kQuantityLast - ovr::kQuantityFirst + 1);
    list.push_back({id, ovr::LoadResString(id)});
  }
  return list;
}

std::string path;

bool HeaderDue(const std::string& content, const AnsiString& header, const ovr::TTextSeparator& sep) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    Check(file.good());
  }
  return ovr::LogFileHeaderDue(path, header, sep);
}

// The block with LF line ends in place of CR LF.
std::string WithLf(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TMPDIR", "/dev/shm", 0);  // the files of every run in memory where the system offers it
  ovr::test::PrepareTestEnvironment();
  path = std::string(getenv("OVRELSET_HOME")) + "/picked.log";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const uint8_t flags = in.Byte();
  const ovr::TTextSeparator sep(flags & 1 ? ovr::TTextSeparator::kSemicolon : ovr::TTextSeparator::kTab);
  const bool lfOnly = (flags >> 1) & 1;
  const bool huge = ((flags >> 2) & 15) == 15;
  ovr::LogIdentity identity;
  identity.Model = ovr::LoadResString(ovr::kModelFirst + in.Byte() % (ovr::kModelLast - ovr::kModelFirst + 1));
  identity.Diagram =
      ovr::LoadResString(ovr::kDiagramFirst + in.Byte() % (ovr::kDiagramLast - ovr::kDiagramFirst + 1));
  // Any serial number a device may send (its registers may hold any byte; a zero ends the text).
  for (char c : in.Text(10))
    if (c != '\0') identity.SerialNumber += c;
  const std::vector<ovr::LoggedQuantity> ownQuantities = Quantities(in), otherQuantities = Quantities(in);
  const size_t extendedLine = in.Byte() % 4;
  std::string extension = in.Text(in.Byte());
  std::erase_if(extension, [](char c) { return c == '\n' || c == '\r'; });
  std::string rows = in.Text(in.Byte());
  const std::string once = in.Rest();
  std::string content = once;
  while (huge && !once.empty() && content.size() < kHugeFileBytes) content += once;

  const AnsiString own = ovr::LogHeaderBlock(sep, identity, ownQuantities);
  const AnsiString other = ovr::LogHeaderBlock(sep, identity, otherQuantities);
  const std::string eol = lfOnly ? "\n" : "\r\n";
  const std::string ownText = lfOnly ? WithLf(own) : own;
  // Data rows never begin with the block's title: each row line starts with a digit, as a date does.
  std::string rowText;
  for (size_t from = 0; from <= rows.size() && !rows.empty();) {
    const size_t to = std::min(rows.find('\n', from), rows.size());
    rowText += "0" + rows.substr(from, to - from) + eol;
    from = to + 1;
  }

  std::vector<std::string> lines;  // the own block's lines without their ends
  for (size_t from = 0; from < ownText.size();) {
    const size_t to = ownText.find(eol, from);
    lines.push_back(ownText.substr(from, to - from));
    from = to + eol.size();
  }
  Check(lines.size() == 4);

  HeaderDue(content, own, sep);
  const std::string start = content.empty() ? content : content + eol;
  Check(!HeaderDue(start + ownText + rowText, own, sep));
  if (huge) return 0;
  Check(!HeaderDue(start + ownText, own, sep));
  // Without its line end an empty last line (no quantity logged) is no line at all.
  if (!lines[3].empty()) Check(!HeaderDue(start + ownText.substr(0, ownText.size() - eol.size()), own, sep));
  if (other != own) Check(HeaderDue(start + ownText + rowText + (lfOnly ? WithLf(other) : other), own, sep));
  if (!extension.empty()) {
    std::string extended;
    for (size_t i = 0; i < lines.size(); ++i) extended += lines[i] + (i == extendedLine ? extension : "") + eol;
    Check(HeaderDue(start + extended + rowText, own, sep));
  }
  return 0;
}
