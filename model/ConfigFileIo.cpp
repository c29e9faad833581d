#include "model/ConfigFileIo.h"

#include <exception>

#include "model/TStrCfgIhm.h"
#include "platform/Exceptions.h"

namespace ovr {
namespace {

// "Impossible d'ouvrir le fichier « name »." and the reason on the next line; the name is a file-system name
// (UTF-8), the message text is in the 8-bit code page.
[[noreturn]] void RaiseFileError(const char* action, const std::string& fileName, const std::exception& reason) {
  throw Exception(AnsiString("Impossible ") + action + " le fichier \xAB " + Utf8ToAnsi(fileName) + " \xBB.\n" +
                  reason.what());
}

}  // namespace

ConfigFileStore::ConfigFileStore() {
  xml.SetFileDir(fdCustom);
  xml.SetOptions(0);
  storage.SetOptions(0);
  storage.SetStorageData(&xml);
}

ConfigFileStore::~ConfigFileStore() { storage.SetStorageData(nullptr); }

void LoadConfigFile(ConfigFileStore& file, const std::string& fileName, TStrCfgIhm& config) {
  file.xml.SetFileName(fileName);
  try {
    file.storage.Load();
    config.Load(file.storage, kConfigRoot);
  } catch (const std::exception& e) {
    RaiseFileError("d'ouvrir", fileName, e);
  }
}

void SaveConfigFile(ConfigFileStore& file, TStrCfgIhm& config) {
  TStrCfgIhm saved = config;
  try {
    saved.Save(file.storage, kConfigRoot);
    file.storage.Save();
  } catch (const std::exception& e) {
    RaiseFileError("d'enregistrer", file.FileName(), e);
  }
  config = saved;
}

}  // namespace ovr
