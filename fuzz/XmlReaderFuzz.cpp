// Fuzz target of the settings store's XML reader: the input is loaded as a document (with English or French
// number formats, chosen by the input's length); a document that loads is written again, and what that gives
// must load and write back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "store/RsStorage.h"
#include "store/RsXmlData.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Loads bytes into the store through its back-end; false when the document is refused.
bool Load(ovr::TrsStorage& s, ovr::TrsXMLData& d, const std::string& bytes) {
  d.OnLoadFromStream = [&bytes](ovr::TrsStreamData&, ovr::TrsStream& st, bool&) { st.Write(bytes); };
  try {
    s.Load();
    return true;
  } catch (const ovr::Exception&) {
    return false;
  }
}

// Writes the store; false when it cannot be written.
bool Save(ovr::TrsStorage& s, ovr::TrsXMLData& d, std::string& out) {
  d.OnSaveToStream = [&out](ovr::TrsStreamData&, ovr::TrsStream& st, bool&) {
    st.SetPosition(0);
    out = st.ReadRest();
  };
  try {
    s.Save();
    return true;
  } catch (const ovr::Exception&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ovr::SetFormatSettings(size % 2 ? ovr::FormatSettings::French() : ovr::FormatSettings::English());
  const std::string input(reinterpret_cast<const char*>(data), size);
  ovr::TrsXMLData d;
  ovr::TrsStorage s;
  s.SetStorageData(&d);
  std::string first, second, third;
  if (Load(s, d, input) && Save(s, d, first)) {
    ovr::TrsStorage t;
    t.SetStorageData(&d);
    Check(Load(t, d, first));
    Check(Save(t, d, second));
    ovr::TrsStorage u;
    u.SetStorageData(&d);
    Check(Load(u, d, second));
    Check(Save(u, d, third));
    Check(second == third);
    t.SetStorageData(nullptr);
    u.SetStorageData(nullptr);
  }
  s.SetStorageData(nullptr);
  return 0;
}
