#pragma once
// Common set-up of every test program: a private OVRELSET_HOME and pinned format settings.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FormatSettings.h"

namespace ovr::test {

// A fresh temporary folder, removed when the object dies.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ovrtest-XXXXXX").string();
    char* p = mkdtemp(tmpl.data());
    path_ = p ? std::string(p) : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Points OVRELSET_HOME at a temporary folder of the process and pins English format settings.
// `sourceDir` and `binaryDir` become OVR_SOURCE_DIR and OVR_BINARY_DIR unless they are set already.
inline void PrepareTestEnvironment(const char* sourceDir = nullptr, const char* binaryDir = nullptr) {
  if (sourceDir) setenv("OVR_SOURCE_DIR", sourceDir, 0);
  if (binaryDir) setenv("OVR_BINARY_DIR", binaryDir, 0);
  static TempDir home;
  setenv("OVRELSET_HOME", home.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + "/config").c_str(), 1);
  SetFormatSettings(FormatSettings::English());
}

// The source tree (for fixtures under tests/data).
inline std::string SourceDir() {
  const char* s = std::getenv("OVR_SOURCE_DIR");
  return s ? s : ".";
}

// The build tree (the simulator is at BinaryDir() + "/sim/ovrel2-sim").
inline std::string BinaryDir() {
  const char* s = std::getenv("OVR_BINARY_DIR");
  return s ? s : ".";
}

}  // namespace ovr::test
