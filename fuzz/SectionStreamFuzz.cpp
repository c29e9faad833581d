// Fuzz target of the section stream reader: the input is read into a section of a small store. A stream that
// is refused leaves the store as it was; one that is accepted writes a stream that reads back and writes to
// the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Exceptions.h"
#include "store/RsSectionStream.h"
#include "store/RsStorage.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string Dump(ovr::TrsStorage& s, const char* path = "") {
  ovr::TrsMemoryStream m;
  ovr::SectionSaveToStream(s, path, m);
  return m.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ovr::TrsStorage s;
  s.WriteInteger("Target\\Old\\k", 1);
  s.WriteString("Other\\t", "text");
  s.SetRootSection("Other");
  const std::string before = Dump(s);
  ovr::TrsMemoryStream input(std::string(reinterpret_cast<const char*>(data), size));
  try {
    ovr::SectionLoadFromStream(s, "Target", input);
  } catch (const ovr::Exception&) {
    Check(Dump(s) == before);
    Check(input.Position() == 0);
    Check(s.RootSection() == "Other");
    return 0;
  }
  Check(input.Position() <= size);
  Check(s.RootSection() == "Other");
  const std::string once = Dump(s, "\\Target");
  ovr::TrsMemoryStream again(once);
  ovr::SectionLoadFromStream(s, "Copy", again);
  Check(again.Position() == once.size());
  Check(Dump(s, "\\Copy") == once);
  return 0;
}
