/*
 * Checks the path helpers. The application, data, log and user folders come from OVRELSET_HOME, or
 * without it from the executable's folder and XDG_CONFIG_HOME. It also covers splitting file
 * names, creating folders, and atomic writes with their read-backs. ScopedEnv changes a
 * process-wide variable for one test and puts it back when destroyed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Paths.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Records whether the variable existed and its old text, so the destructor can tell an empty
    // value from an absent one.
    if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // Restores the old value, or removes a variable that did not exist before, so the environment
    // is left as the test found it.
    if (had_) setenv(name_, saved_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST(Paths, TheApplicationFolderFollowsOvrelsetHome) {
  test::TempDir dir;
  // The trailing slash is deliberate: AppFolder must drop it, since it is compared with dir.path()
  // without one.
  ScopedEnv home("OVRELSET_HOME", dir.path() + "/");
  EXPECT_EQ(AppFolder(), dir.path());
  EXPECT_EQ(AppIniPath(), dir.path() + "/test_platform.ini");
  EXPECT_EQ(DataFolder(), dir.path() + "/DATA");
  EXPECT_EQ(LogFolder(), dir.path() + "/Log");
  EXPECT_EQ(UserConfigFolder(), dir.path() + "/user");
}

TEST(Paths, WithoutOvrelsetHomeTheExecutablesFolderAndXdgConfig) {
  // An empty OVRELSET_HOME is treated as unset, so the paths fall back to the executable's folder
  // and XDG.
  ScopedEnv home("OVRELSET_HOME", "");
  ScopedEnv xdg("XDG_CONFIG_HOME", "/somewhere/config");
  EXPECT_EQ(ExeBaseName(), "test_platform");
  // AppFolder carries no trailing delimiter, because adding "/test_platform" must give exactly
  // ExeFilePath.
  EXPECT_EQ(AppFolder() + "/test_platform", ExeFilePath());
  EXPECT_EQ(UserConfigFolder(), "/somewhere/config/ovrelset2");
}

TEST(Paths, FileNameParts) {
  EXPECT_EQ(ExtractFileName("/a/b/c.ovx"), "c.ovx");
  EXPECT_EQ(ExtractFileName("c.ovx"), "c.ovx");
  EXPECT_EQ(ExtractFilePath("/a/b/c.ovx"), "/a/b/");
  EXPECT_EQ(ExtractFilePath("c.ovx"), "");
  // Only the last dot counts, and a dot in a folder name is no extension (next line).
  EXPECT_EQ(ExtractFileExt("/a/b/c.tar.ovx"), ".ovx");
  EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
  EXPECT_EQ(ChangeFileExt("/a/b/c.txt", ".csv"), "/a/b/c.csv");
  // "/a.b/c" has no extension, so ChangeFileExt appends ".ini" instead of cutting at the folder's
  // dot.
  EXPECT_EQ(ChangeFileExt("/a.b/c", ".ini"), "/a.b/c.ini");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
}

TEST(Paths, ForceDirectoriesCreatesMissingParents) {
  test::TempDir dir;
  const std::string deep = dir.path() + "/Log/2024/03";
  EXPECT_FALSE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  // A second call on an existing folder also succeeds, while the empty path fails.
  EXPECT_TRUE(ForceDirectories(deep));
  EXPECT_FALSE(FileExists(deep));
  EXPECT_FALSE(ForceDirectories(""));
}

TEST(Paths, AtomicWriteReplacesTheFileAndKeepsItsMode) {
  test::TempDir dir;
  const std::string f = dir.file("a.ovx");
  std::string error;
  // The 7-byte literal keeps its embedded NUL, so the write and the read must be binary and not
  // stop at the zero.
  ASSERT_TRUE(WriteFileAtomic(f, std::string("one\0two", 7), &error)) << error;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(f, bytes));
  EXPECT_EQ(bytes, std::string("one\0two", 7));
  // The replacement written next must keep this mode; the check masks st_mode with 0777 so only
  // permission bits are compared.
  chmod(f.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomic(f, "second"));
  ASSERT_TRUE(ReadFileBytes(f, bytes));
  EXPECT_EQ(bytes, "second");
  struct stat st {};
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Empty content is a valid write and gives an empty file.
  ASSERT_TRUE(WriteFileAtomic(f, ""));
  ASSERT_TRUE(ReadFileBytes(f, bytes));
  EXPECT_EQ(bytes, "");
}

TEST(Paths, AFailedAtomicWriteKeepsThePreviousFile) {
  test::TempDir dir;
  // A folder in the way: the rename fails, the folder and its content stay, no temporary file is left.
  const std::string blocked = dir.file("blocked");
  ASSERT_TRUE(ForceDirectories(blocked + "/inside"));
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(blocked, "data", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(DirectoryExists(blocked + "/inside"));
  int entries = 0;
  // Counts the temporary folder's entries: only "blocked" may remain, proving no temporary file
  // survived the failed write.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  // A missing parent folder is not created by WriteFileAtomic; the write just fails.
  EXPECT_FALSE(WriteFileAtomic(dir.file("no/such/folder/f"), "data"));
  std::string bytes = "untouched";
  // Failed reads of a missing file and of a folder leave the output string as it was, as checked
  // below.
  EXPECT_FALSE(ReadFileBytes(dir.file("missing"), bytes, &error));
  EXPECT_FALSE(ReadFileBytes(dir.path(), bytes));
  EXPECT_EQ(bytes, "untouched");
}

TEST(Paths, AtomicWriteThroughASymbolicLinkReplacesItsTarget) {
  test::TempDir dir;
  const std::string target = dir.file("real.ini");
  const std::string link = dir.file("link.ini");
  ASSERT_TRUE(WriteFileAtomic(target, "old"));
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(WriteFileAtomic(link, "new"));
  // The write goes through the link: the link stays a symbolic link and the new bytes land in its
  // target.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(target, bytes));
  EXPECT_EQ(bytes, "new");
}

}  // namespace
}  // namespace ovr
