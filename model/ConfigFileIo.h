#pragma once
// Opening and saving a configuration file: the file's settings store and the configuration kept below its
// "Settings" section. The main window and the file browser read and write configuration files only through
// these.
#include <string>

#include "store/RsStorage.h"
#include "store/RsXmlData.h"

namespace ovr {

class TStrCfgIhm;

// The section the configuration records are kept under.
inline constexpr const char* kConfigRoot = "Settings";

// An XML back-end and the settings store bound to it, set up as configuration files need them: the file name
// taken as given (no special folder), no options.
struct ConfigFileStore {
  ConfigFileStore();
  ~ConfigFileStore();
  ConfigFileStore(const ConfigFileStore&) = delete;
  ConfigFileStore& operator=(const ConfigFileStore&) = delete;

  const std::string& FileName() const { return xml.FileName(); }

  TrsXMLData xml;
  TrsStorage storage;
};

// Binds the file to `fileName` and reads it whole into the store, then the configuration from it
// (TStrCfgIhm::Load); a missing file gives an empty store. `config` changes only when the whole file has been
// read; on failure the store may hold part of the file, and the Exception raised names the file, then gives
// the reason.
void LoadConfigFile(ConfigFileStore& file, const std::string& fileName, TStrCfgIhm& config);

// Writes the configuration into the store and the store into its file. The records' modified flags are cleared
// only once the file has been written; on failure the Exception raised names the file, then gives the reason.
void SaveConfigFile(ConfigFileStore& file, TStrCfgIhm& config);

}  // namespace ovr
