/*
 * Tests how TrsXMLData, the file back-end, names, loads and saves the file behind one or more
 * TrsStorage stores. Program gives a back-end a custom folder and no automatic name, so each
 * test's file stays inside a temporary folder. A store is then linked with SetStorageData and
 * drives the back-end through Load, Save and Merge. The cases cover name rules per folder kind,
 * the order of load events, failed saves that keep the old file, stream handlers that stand in for
 * the file, internal data, progress and the two-way link between stores and back-ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "store/RsStorage.h"
#include "store/RsXmlData.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// Reads the whole file into a string so a test can compare its contents byte for byte.
std::string ReadAll(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes);
  return bytes;
}

// ASSERT_TRUE inside a void helper records a fatal failure and returns from the helper only; the
// calling test keeps running.
void WriteAll(const std::string& path, const std::string& bytes) { ASSERT_TRUE(WriteFileAtomic(path, bytes)); }

// The back-end as the program's forms set it: a full path, no automatic name.
void Program(TrsXMLData& d, const std::string& file) {
  d.SetFileDir(fdCustom);
  // Options 0 clears doAutoName, which is on by default; with it set, the base name passed to
  // SetFileName would be replaced by the executable's.
  d.SetOptions(0);
  d.SetFileName(file);
}

// A relative name resolves against the folder chosen by FileDir, and a name with no extension gets
// DefaultExt. An extension already present is kept, even with a dotted folder before it. Under
// fdCustom an empty name becomes just ".xml".
TEST(StreamData, FileNameRules) {
  TrsXMLData d;
  EXPECT_EQ(d.FileDir(), fdApplication);
  EXPECT_EQ(d.Options(), static_cast<unsigned>(doAutoName));
  EXPECT_EQ(d.DefaultExt(), ".xml");
  EXPECT_EQ(d.GetFileName(), AppFolder() + "/" + ExeBaseName() + ".xml");
  d.SetOptions(0);
  d.SetFileName("a.ovx");
  EXPECT_EQ(d.GetFileName(), AppFolder() + "/a.ovx");
  d.SetFileName("sub/a");
  EXPECT_EQ(d.GetFileName(), AppFolder() + "/sub/a.xml") << "a relative folder below the application's";
  d.SetFileDir(fdCustom);
  d.SetFileName("/data/cfg");
  EXPECT_EQ(d.GetFileName(), "/data/cfg.xml");
  d.SetFileName("/data/x.y/cfg.ovx");
  EXPECT_EQ(d.GetFileName(), "/data/x.y/cfg.ovx");
  d.SetFileName("");
  EXPECT_EQ(d.GetFileName(), ".xml");
  d.SetFileDir(fdUserProfile);
  d.SetFileName("u.ovx");
  // This expectation needs XDG_CONFIG_HOME set in the test environment.
  EXPECT_EQ(d.GetFileName(), std::string(std::getenv("XDG_CONFIG_HOME")) + "/u.ovx");
  d.SetOptions(doAutoName);
  d.SetFileName("/ignored/name.cfg");
  // With doAutoName, "/ignored/name.cfg" keeps its folder and its ".cfg" extension, but the base
  // name becomes ExeBaseName(). The folder is placed under the profile folder even though it began
  // with a slash.
  EXPECT_EQ(d.GetFileName(), std::string(std::getenv("XDG_CONFIG_HOME")) + "/ignored/" + ExeBaseName() + ".cfg");
}

// A second store linked to the same back-end loads what the first saved. The back-end lists both
// stores, and GetStorage is expected to point at t, the store linked and loaded last.
TEST(StreamData, LoadAndSaveExactlyTheNamedFile) {
  test::TempDir dir;
  TrsXMLData d;
  Program(d, dir.file("cfg.ovx"));
  TrsStorage s;
  s.SetStorageData(&d);
  s.WriteInteger("Settings\\Param\\TypeCablage", 2000);
  s.Save();
  EXPECT_TRUE(FileExists(dir.file("cfg.ovx")));
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "cfg.ovx") << "nothing else";
  TrsStorage t;
  t.SetStorageData(&d);
  t.Load();
  EXPECT_EQ(t.ReadInteger("Settings\\Param\\TypeCablage", 0), 2000);
  EXPECT_EQ(d.Storages().size(), 2u);
  EXPECT_EQ(d.GetStorage(), &t);
}

// Loading a path with no file gives an empty store instead of an error. The store's events wrap
// the back-end's events.
TEST(StreamData, AMissingFileIsAnEmptyDocument) {
  test::TempDir dir;
  TrsXMLData d;
  Program(d, dir.file("none.ovx"));
  std::vector<std::string> log;
  d.OnBeforeLoad = [&](TrsStorageData&) { log.push_back("data.before"); };
  d.OnAfterLoad = [&](TrsStorageData&) { log.push_back("data.after"); };
  TrsStorage s;
  s.OnBeforeLoad = [&](TrsStorage&) { log.push_back("store.before"); };
  s.OnAfterLoad = [&](TrsStorage&) { log.push_back("store.after"); };
  s.WriteInteger("k", 1);
  s.SetStorageData(&d);
  s.Load();
  // The key written before linking is gone, so Load replaces what the store held rather than
  // adding to it.
  EXPECT_EQ(s.KeyTableCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"store.before", "data.before", "data.after", "store.after"}));
}

// Without doAutoCreateDir, a save into missing folders raises EFCreateError and leaves State at 0.
// With the option set, the same Save creates a and b first.
TEST(StreamData, SavingIntoAMissingFolder) {
  test::TempDir dir;
  TrsXMLData d;
  Program(d, dir.file("a/b/cfg.ovx"));
  TrsStorage s;
  s.SetStorageData(&d);
  s.WriteInteger("k", 1);
  EXPECT_THROW(s.Save(), EFCreateError);
  EXPECT_EQ(s.State(), 0u);
  d.SetOptions(doAutoCreateDir);
  s.Save();
  EXPECT_TRUE(FileExists(dir.file("a/b/cfg.ovx")));
}

// A save that fails, whether from a refused key name or from a target that is a folder, must leave
// the old bytes and the root section as they were. The only entry left in the folder is the
// original file.
TEST(StreamData, AFailedSaveKeepsThePreviousFile) {
  test::TempDir dir;
  const std::string file = dir.file("cfg.ovx");
  WriteAll(file, "previous");
  TrsXMLData d;
  Program(d, file);
  TrsStorage s;
  s.SetStorageData(&d);
  s.WriteInteger("S\\a b", 1);  // a name the writer refuses
  // Setting RootSection to S lets the test see that the save, which walks the sections, puts it
  // back after the exception.
  s.SetRootSection("S");
  EXPECT_THROW(s.Save(), TrsException);
  EXPECT_EQ(ReadAll(file), "previous");
  EXPECT_EQ(s.RootSection(), "S") << "the current section is restored";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
  // a target that cannot be replaced
  std::filesystem::create_directory(dir.file("dir.ovx"));
  d.SetFileName(dir.file("dir.ovx"));
  // The refused key is removed first, so the second failure comes from the folder named dir.ovx
  // and not from the writer.
  s.KeyDelete("\\S\\a b");
  EXPECT_THROW(s.Save(), EFCreateError);
}

// OnSaveToStream receives the written document and, through its bool, decides whether the file is
// written as well. OnLoadFromStream works the other way: what it writes into the stream is loaded
// in place of the file unless it sets the bool.
TEST(StreamData, StreamEventsReplaceTheFile) {
  test::TempDir dir;
  TrsXMLData d;
  Program(d, dir.file("cfg.ovx"));
  TrsStorage s;
  s.SetStorageData(&d);
  s.WriteInteger("k", 1);
  std::string captured;
  d.OnSaveToStream = [&](TrsStreamData&, TrsStream& st, bool&) { captured = st.ReadRest(); };
  s.Save();
  EXPECT_FALSE(FileExists(dir.file("cfg.ovx"))) << "the handler left DoStandard false";
  EXPECT_NE(captured.find("<k>1</k>"), std::string::npos);
  d.OnSaveToStream = [](TrsStreamData&, TrsStream&, bool& standard) { standard = true; };
  s.Save();
  EXPECT_TRUE(FileExists(dir.file("cfg.ovx")));

  d.OnSaveToStream = nullptr;
  d.OnLoadFromStream = [](TrsStreamData&, TrsStream& st, bool&) {
    st.Write(std::string("<DOCUMENT><j>2</j></DOCUMENT>"));
  };
  // The handler's document replaces the store's content, so k from the earlier save is gone.
  s.Load();
  EXPECT_EQ(s.ReadInteger("j", 0), 2);
  EXPECT_FALSE(s.KeyExist("k")) << "the handler's data, not the file";
  d.OnLoadFromStream = [](TrsStreamData&, TrsStream&, bool& standard) { standard = true; };
  // With the bool set, the file written by the second Save is read again, and k comes back.
  s.Load();
  EXPECT_EQ(s.ReadInteger("k", 0), 1);
}

// SetInternalFileLoad decides when the data read from the internal file is used. iflNoRealFile
// uses it only while the real file is missing, iflAlways uses it over the real file, and iflNone
// never uses it.
TEST(StreamData, InternalData) {
  test::TempDir dir;
  const std::string source = dir.file("inner.xml");
  WriteAll(source, "<DOCUMENT><inner>1</inner></DOCUMENT>");
  const std::string real = dir.file("real.xml");
  TrsXMLData d;
  Program(d, real);
  d.SetInternalFileName(source);
  EXPECT_EQ(d.InternalFileName(), source);
  TrsStorage s;
  s.SetStorageData(&d);
  d.SetInternalFileLoad(iflNoRealFile);
  s.Load();
  EXPECT_EQ(s.ReadInteger("inner", 0), 1) << "no real file: the internal data";
  WriteAll(real, "<DOCUMENT><real>1</real></DOCUMENT>");
  s.Load();
  EXPECT_TRUE(s.KeyExist("real"));
  d.SetInternalFileLoad(iflAlways);
  s.Load();
  EXPECT_TRUE(s.KeyExist("inner"));
  d.SetInternalFileLoad(iflNone);
  s.Load();
  EXPECT_TRUE(s.KeyExist("real"));
  // A name that does not exist clears both the stored name and the internal data instead of
  // keeping the previous ones.
  d.SetInternalFileName(dir.file("missing"));
  EXPECT_EQ(d.InternalFileName(), "");
  EXPECT_EQ(d.InternalData().Size(), 0u);
}

TEST(StreamData, CheckCreateDirs) {
  test::TempDir dir;
  // One call builds every missing level of x/y/z; the second call, with a trailing slash, must not
  // throw.
  TrsStreamData::CheckCreateDirs(dir.file("x/y/z"));
  EXPECT_TRUE(DirectoryExists(dir.file("x/y/z")));
  TrsStreamData::CheckCreateDirs(dir.file("x/y/z/"));  // existing folders are left alone
  EXPECT_TRUE(DirectoryExists(dir.file("x/y/z")));
}

// The handler supplies 50 keys. The reports must start at 0, end at 100 and rise strictly between,
// so no percentage repeats.
TEST(StreamData, LoadProgress) {
  TrsStorage s;
  TrsXMLData d;
  std::vector<int> reported;
  d.OnProgress = [&](TrsStorageData&, int p) { reported.push_back(p); };
  std::string doc = "<DOCUMENT>";
  for (int i = 0; i < 50; ++i) doc += "<k" + std::to_string(i) + ">1</k" + std::to_string(i) + ">";
  doc += "</DOCUMENT>";
  d.OnLoadFromStream = [&](TrsStreamData&, TrsStream& st, bool&) { st.Write(doc); };
  s.SetStorageData(&d);
  s.Load();
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.front(), 0);
  EXPECT_EQ(reported.back(), 100);
  for (size_t i = 1; i < reported.size(); ++i) EXPECT_GT(reported[i], reported[i - 1]);
}

// SetStorageData moves a store between back-ends, so the old back-end drops it from Storages.
// UnlinkStorage also clears the store's own pointer, and destroying a back-end unlinks each store
// still attached.
TEST(StreamData, LinksBetweenStoresAndBackEnds) {
  auto d = std::make_unique<TrsXMLData>();
  TrsStorage a, b;
  a.SetStorageData(d.get());
  b.SetStorageData(d.get());
  EXPECT_EQ(d->Storages().size(), 2u);
  TrsXMLData other;
  a.SetStorageData(&other);
  EXPECT_EQ(d->Storages().size(), 1u);
  d->UnlinkStorage(&b);
  EXPECT_EQ(b.StorageData(), nullptr);
  b.SetStorageData(d.get());
  d.reset();
  EXPECT_EQ(b.StorageData(), nullptr) << "a destroyed back-end unlinks its stores";
  b.WriteInteger("k", 1);
  b.Save();  // no back-end: nothing written, no error
}

}  // namespace
}  // namespace ovr
