/*
 * Finds the program's folders from the environment and the executable's location, splits and joins
 * path strings, and reads or replaces whole files. AppFolder and UserConfigFolder both give
 * OVRELSET_HOME first say, so the data, log, ini and registry paths built on them follow it.
 * WriteFileAtomic writes a temporary file beside the target and renames it over it, so the target
 * holds either its old or its new bytes.
 */
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ovr {
namespace {

// A lone "/" is kept: "///" gives "/", "a/b//" gives "a/b".
std::string StripTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// An unset and an empty variable both give "", and callers treat both as unset.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The mode a new file gets (0666 less the process umask).
mode_t NewFileMode() {
  // umask can only be read by setting it, so it is set and put back at once; computed on the first
  // call only, so a later umask change is not seen. A mask of 022 gives 0644.
  static const mode_t mode = [] {
    const mode_t mask = umask(022);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

}  // namespace

std::string ExeFilePath() {
  std::error_code ec;
  const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string ExeBaseName() {
  // "/opt/x/ovrelset2.bin" gives "ovrelset2"; an unknown executable path falls back to that same
  // name.
  std::string name = ExtractFileName(ExeFilePath());
  const std::string ext = ExtractFileExt(name);
  name.resize(name.size() - ext.size());
  return name.empty() ? std::string("ovrelset2") : name;
}

std::string AppFolder() {
  const std::string home = Env("OVRELSET_HOME");
  if (!home.empty()) return StripTrailingSlash(home);
  const std::string exe = ExeFilePath();
  // "." when the executable's path cannot be read.
  if (exe.empty()) return ".";
  return StripTrailingSlash(ExtractFilePath(exe));
}

std::string AppIniPath() { return AppFolder() + "/" + ExeBaseName() + ".ini"; }

std::string UserConfigFolder() {
  const std::string home = Env("OVRELSET_HOME");
  if (!home.empty()) return StripTrailingSlash(home) + "/user";
  std::string base = Env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask; without HOME the
  // folder is "/tmp/.config/ovrelset2".
  if (base.empty() || base[0] != '/') {
    const std::string userHome = Env("HOME");
    base = (userHome.empty() ? std::string("/tmp") : StripTrailingSlash(userHome)) + "/.config";
  }
  return StripTrailingSlash(base) + "/ovrelset2";
}

std::string DataFolder() { return AppFolder() + "/DATA"; }
std::string LogFolder() { return AppFolder() + "/Log"; }

bool FileExists(const std::string& path) {
  struct stat st {};
  // Any non-folder counts, devices and pipes too; stat follows symbolic links.
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // The error code is not looked at; the result is whether the folder exists afterwards, so an
  // existing one gives true.
  std::filesystem::create_directories(path, ec);
  return DirectoryExists(path);
}

std::string ExtractFileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFilePath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileExt(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "a.d/file" gives "", "a/b.tar.gz" gives
  // ".gz".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  // "a/b.txt" with ".ini" gives "a/b.ini"; without an extension it is appended.
  return path.substr(0, path.size() - ExtractFileExt(path).size()) + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  return (!path.empty() && path.back() == '/') ? path : path + "/";
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
  if (path.empty()) {
    SetError(error, "no file name");
    return false;
  }
  // Write through a symbolic link to the file it names.
  std::string target = path;
  std::error_code ec;
  // The link is resolved so the rename replaces the file it names; if resolving fails the link
  // path is used.
  if (std::filesystem::is_symlink(path, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) target = resolved.string();
  }
  // Beside the target so the rename stays within one file system, where it replaces the file in
  // one step.
  std::string tmpl = target + ".tmp-XXXXXX";
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) {
    SetError(error, "cannot create a file beside " + target + ": " + std::strerror(errno));
    return false;
  }
  struct stat st {};
  // mkstemp creates the file readable by the owner only, so the target's permission bits are
  // copied, or a new file gets the umask's mode.
  fchmod(fd, stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode());
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(w);
  }
  // Kept before close, which may change errno.
  const int savedErrno = errno;
  if (close(fd) != 0) ok = false;
  if (!ok) {
    SetError(error, "cannot write " + target + ": " + std::strerror(savedErrno));
    // The temporary file is removed and the target left as it was.
    unlink(tmpl.c_str());
    return false;
  }
  if (rename(tmpl.c_str(), target.c_str()) != 0) {
    SetError(error, "cannot replace " + target + ": " + std::strerror(errno));
    unlink(tmpl.c_str());
    return false;
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error) {
  // A folder is checked first so it gets its own message.
  if (DirectoryExists(path)) {
    SetError(error, path + " is a folder");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path + ": " + std::strerror(errno));
    return false;
  }
  std::ostringstream ss;
  // Reads the whole file; an empty file gives empty bytes and true.
  ss << in.rdbuf();
  if (in.bad()) {
    SetError(error, "cannot read " + path);
    return false;
  }
  bytes = ss.str();
  return true;
}

}  // namespace ovr
