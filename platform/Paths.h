#pragma once
// Where the program keeps its files. The application folder is the executable's folder (portable install);
// the environment variable OVRELSET_HOME replaces it (tests run in a temporary folder).
#include <string>

namespace ovr {

std::string ExeFilePath();          // absolute path of the running executable
std::string ExeBaseName();          // its name without folder and extension ("ovrelset2")
std::string AppFolder();            // OVRELSET_HOME, else the executable's folder; no trailing "/"
std::string AppIniPath();           // AppFolder() + "/" + ExeBaseName() + ".ini"
std::string UserConfigFolder();     // OVRELSET_HOME + "/user", else $XDG_CONFIG_HOME (or ~/.config) + "/ovrelset2"
std::string DataFolder();           // AppFolder() + "/DATA"
std::string LogFolder();            // AppFolder() + "/Log"

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool ForceDirectories(const std::string& path);  // creates missing parents; true when it exists afterwards
std::string ExtractFileName(const std::string& path);
std::string ExtractFilePath(const std::string& path);  // with its trailing "/"
std::string ExtractFileExt(const std::string& path);   // with its ".", or ""
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`. The previous file is kept
// when anything fails. Returns false (and sets `error` when given) on failure.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);

}  // namespace ovr
