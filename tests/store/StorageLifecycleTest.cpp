/*
 * Tests the store's life cycle around its back end: load and save with an XML data object, save on
 * close, the notifications sent to linked clients and the events fired, the client list, string
 * lists kept as numbered keys, key and section iteration, saving only the changes against a
 * reference, and the encryptor hooks. Recording fakes for the client and the encryptor log each
 * call as text, so one vector comparison checks both the calls and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Paths.h"
#include "store/RsEncryptorLink.h"
#include "store/RsStorage.h"
#include "store/RsXmlData.h"
#include "tests/common/TestEnv.h"
#include "tests/store/StoreTestUtil.h"

namespace ovr {
namespace {

using test::Document;
using test::LoadFromBytes;
using test::SaveToBytes;

// A client that records what it is told.
class RecordingClient : public TrsStorageClient {
 public:
  // The constructor sets the subscription mask the store checks before it notifies this client.
  explicit RecordingClient(TrsClientNotifications subscriptions) { subscriptions_ = subscriptions; }
  void rsNotification(TrsClientNotification n, const AnsiString& text, intptr_t value) override {
    // Each notification becomes "number:text:value", so the tests compare the kind, the name
    // involved and the value in one string.
    log.push_back(std::to_string(n) + ":" + text + ":" + std::to_string(value));
  }
  std::vector<std::string> log;
};

// A mask with the low twelve bits set, which subscribes the client to every notification these
// tests expect.
constexpr TrsClientNotifications All() { return 0x0FFF; }

// A load replaces the tree and makes the root current, so the earlier current section A\B no
// longer exists.
TEST(StorageLifecycle, LoadMakesTheRootCurrent) {
  TrsStorage s;
  s.WriteInteger("A\\B\\k", 1);
  s.SetRootSection("A\\B");
  LoadFromBytes(s, Document("<DOCUMENT>\r\n  <A>\r\n    <k>1</k>\r\n  </A>\r\n</DOCUMENT>\r\n"));
  EXPECT_EQ(s.RootSection(), "");
  EXPECT_EQ(s.SectionCurrentIndex(), -1);
  EXPECT_FALSE(s.SectionExist("A\\B")) << "a load replaces the tree";
}

// With options 0 the store does not save when closed, so no file appears; a new store has save on
// close as its default.
TEST(StorageLifecycle, SaveOnCloseOnlyWithTheOption) {
  test::TempDir dir;
  const std::string file = dir.file("cfg.ovx");
  TrsXMLData d;
  d.SetFileDir(fdCustom);
  d.SetOptions(0);
  d.SetFileName(file);
  {
    TrsStorage s;
    s.SetOptions(0);
    s.SetStorageData(&d);
    s.SetActive(true);
    s.WriteInteger("k", 1);
    s.Close();
    EXPECT_FALSE(FileExists(file));
  }
  int saves = 0;
  {
    TrsStorage s;
    s.OnAfterSave = [&](TrsStorage&) { ++saves; };
    s.SetStorageData(&d);
    EXPECT_EQ(s.Options(), soSaveOnClose) << "the default";
    s.Open();
    EXPECT_TRUE(s.Active());
    s.WriteInteger("k", 2);
    s.SetActive(false);
    s.Close();
  }
  // Across deactivation and Close the file is saved exactly once, and a new store reading it gets
  // the last written value.
  EXPECT_EQ(saves, 1);
  TrsStorage r;
  r.SetStorageData(&d);
  r.Load();
  EXPECT_EQ(r.ReadInteger("k", 0), 2);
}

// During a load the client gets a single load notification and none for the keys read, while the
// OnKeyAdd event fires for every key, loaded or written.
TEST(StorageLifecycle, ClientsGetNoKeyNotificationsDuringALoad) {
  TrsStorage s;
  RecordingClient client(NotificationBit(scnKeyAdd) | NotificationBit(scnLoad));
  client.SetStorage(&s);
  std::vector<std::string> events;
  s.OnKeyAdd = [&](TrsStorage&, const AnsiString& n) { events.push_back(n); };
  LoadFromBytes(s, Document("<DOCUMENT>\r\n  <a>1</a>\r\n  <b>2</b>\r\n</DOCUMENT>\r\n"));
  EXPECT_EQ(client.log, (std::vector<std::string>{"2::0"}));
  s.WriteInteger("c", 3);
  EXPECT_EQ(client.log, (std::vector<std::string>{"2::0", "8:c:0"}));
  EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c"})) << "the event fires for every key";
}

TEST(StorageLifecycle, NotificationsOfTheTableOperations) {
  TrsStorage s;
  RecordingClient client(All());
  client.SetStorage(&s);
  s.SectionAdd("A\\B");
  s.SectionAdd("A\\B");
  s.WriteInteger("A\\B\\k", 1);
  s.SetRootSection("A");
  s.Clear();
  s.SetRootSection("");
  s.WriteInteger("X\\j", 1);
  s.SectionDelete("X");
  s.ClearAll();
  // Each operation logs in call order: the second SectionAdd of an existing path still logs, the
  // write that creates section X logs only its key, and SectionDelete logs the deletion of its key
  // before the section.
  EXPECT_EQ(client.log, (std::vector<std::string>{
                            "3:A\\B:0", "3:A\\B:0", "8:k:0", "7:A:0", "6:A:0", "7::0", "8:j:0", "9:j:0",
                            "4:X:0", "1::0"}));
  s.KeyDelete("nothing");
}

// Adding a client already in the list returns its existing index instead of adding it again, and
// NotificationExist checks the union of the listed clients' subscriptions.
TEST(StorageLifecycle, ClientList) {
  TrsStorage s;
  RecordingClient a(NotificationBit(scnKeyAdd)), b(0);
  EXPECT_EQ(s.Clients().Add(&a), 0);
  EXPECT_EQ(s.Clients().Add(&a), 0);
  EXPECT_EQ(s.Clients().Add(&b), 1);
  EXPECT_EQ(s.Clients().Count(), 2);
  EXPECT_TRUE(s.Clients().NotificationExist(scnKeyAdd));
  EXPECT_FALSE(s.Clients().NotificationExist(scnLoad));
  s.Clients().Delete(0);
  EXPECT_EQ(s.Clients().IndexOf(&b), 0);
  EXPECT_FALSE(s.Clients().NotificationExist(scnKeyAdd));
  s.Clients().Clear();

  a.SetStorage(&s);
  s.WriteInteger("x", 1);
  // Setting the storage to null takes the client out of the list, so the write of "y" reaches
  // nobody.
  a.SetStorage(nullptr);
  s.WriteInteger("y", 1);
  a.SetStorage(&s);
  s.WriteInteger("z", 1);
  EXPECT_EQ(a.log, (std::vector<std::string>{"8:x:0", "8:z:0"})) << "a client linked again is notified again";
  a.SetActive(false);
  s.WriteInteger("w", 1);
  EXPECT_EQ(a.log.size(), 2u) << "an inactive client is skipped";
  {
    // The client is destroyed at the end of this block, and its destructor must leave the list, or
    // the next write would reach a destroyed object.
    RecordingClient gone(All());
    gone.SetStorage(&s);
  }
  s.WriteInteger("v", 1);  // the destroyed client left the list
  EXPECT_EQ(s.Clients().Count(), 1);
}

// The store's destructor must also unlink its clients, so a client that outlives the store sees a
// null storage.
TEST(StorageLifecycle, AClientOutlivingItsStoreIsUnlinked) {
  RecordingClient c(All());
  {
    TrsStorage s;
    c.SetStorage(&s);
  }
  EXPECT_EQ(c.Storage(), nullptr);
}

// A string list is kept as keys named "L.Item0", "L.Item1" and so on; writing a list removes the
// earlier items and the plain key of the same name, so five items followed by three leave only
// three.
TEST(StorageLifecycle, StringLists) {
  TrsStorage s;
  s.WriteStrings("S\\L", {"a", "b", "c", "d", "e"});
  s.WriteString("S\\L", "plain");
  s.WriteString("S\\Other", "keep");
  s.WriteStrings("S\\L", {"x", "y", "z"});
  std::vector<AnsiString> names;
  s.SetRootSection("S");
  s.KeyList(names);
  EXPECT_EQ(names, (std::vector<AnsiString>{"L.Item0", "L.Item1", "L.Item2", "Other"}));
  s.SetRootSection("");
  std::vector<AnsiString> got{"old"};
  // ReadStrings empties the output first, so on a missing list it returns false with an empty
  // vector.
  EXPECT_TRUE(s.ReadStrings("S\\L", got));
  EXPECT_EQ(got, (std::vector<AnsiString>{"x", "y", "z"}));
  EXPECT_FALSE(s.ReadStrings("T\\U\\M", got));
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(s.SectionExist("T\\U")) << "the section part is created";
  EXPECT_EQ(s.RootSection(), "") << "the previous current section is current again";
  s.SetRootSection("S");
  s.WriteStrings("Here", {"1"});
  EXPECT_EQ(s.ReadString("Here.Item0", ""), "1") << "without a section part the list is in the current section";
  EXPECT_EQ(s.SectionName(), "S");
}

// At the root, KeyFirst and KeyNext walk the whole key table across sections; in section A,
// KeyLast and KeyPrior walk only A's keys, backwards.
TEST(StorageLifecycle, KeyIteration) {
  TrsStorage s;
  s.WriteInteger("A\\a1", 1);
  s.WriteInteger("A\\a2", 2);
  s.WriteInteger("B\\b1", 3);
  std::vector<std::string> seen;
  for (int i = s.KeyFirst(); i >= 0; i = s.KeyNext()) seen.push_back(s.KeyWrapper().GetName());
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b1"}));
  EXPECT_EQ(s.KeyNext(), -1);
  s.SetRootSection("A");
  seen.clear();
  for (int i = s.KeyLast(); i >= 0; i = s.KeyPrior()) seen.push_back(s.KeyWrapper().GetName());
  EXPECT_EQ(seen, (std::vector<std::string>{"a2", "a1"}));
  s.SetRootSection("Empty");
  EXPECT_EQ(s.KeyFirst(), -1);
  std::vector<std::string> sections;
  // Section iteration covers the whole section table, including "Empty", which SetRootSection
  // created.
  for (int i = s.SectionFirst(); i >= 0; i = s.SectionNext()) sections.push_back(s.SectionWrapper().GetName());
  EXPECT_EQ(sections, (std::vector<std::string>{"A", "B", "Empty"}));
  EXPECT_EQ(s.SectionLast(), 2);
  EXPECT_EQ(s.SectionWrapper().GetFullName(), "Empty");
  EXPECT_EQ(s.SectionWrapper().GetLevel(), 1);
  EXPECT_EQ(s.SectionPrior(), 1);
  EXPECT_EQ(s.SectionPrior(), 0);
  EXPECT_EQ(s.SectionPrior(), -1);
}

// Without a back end, Load still fires its events and empties the tree, and Merge fires the load
// events as well; State reports 8 while the save runs and 0 afterwards.
TEST(StorageLifecycle, EventsWithoutABackEnd) {
  TrsStorage s;
  std::vector<std::string> log;
  s.OnBeforeLoad = [&](TrsStorage&) { log.push_back("beforeLoad"); };
  s.OnAfterLoad = [&](TrsStorage&) { log.push_back("afterLoad"); };
  s.OnBeforeSave = [&](TrsStorage& st) { log.push_back("beforeSave" + std::to_string(st.State())); };
  s.OnAfterSave = [&](TrsStorage&) { log.push_back("afterSave"); };
  s.WriteInteger("k", 1);
  s.Load();
  EXPECT_EQ(s.KeyTableCount(), 0);
  s.Save();
  s.Merge();
  EXPECT_EQ(log, (std::vector<std::string>{"beforeLoad", "afterLoad", "beforeSave8", "afterSave", "beforeLoad",
                                           "afterLoad"}));
  EXPECT_EQ(s.State(), 0u);
  EXPECT_STREQ(TrsStorage::GetVersion(), "3.49");
  s.Lock();
  s.Unlock();
}

// SaveChanges writes only keys that are new or differ from the reference: "same" is left out,
// "onlyThere" exists only in the reference, and the target file gets three keys.
TEST(StorageLifecycle, SaveChangesWritesOnlyTheDifferences) {
  test::TempDir dir;
  TrsXMLData reference, target;
  reference.SetFileDir(fdCustom);
  reference.SetOptions(0);
  reference.SetFileName(dir.file("ref.xml"));
  target.SetFileDir(fdCustom);
  target.SetOptions(0);
  target.SetFileName(dir.file("out.xml"));
  {
    TrsStorage r;
    r.SetStorageData(&reference);
    r.WriteInteger("S\\same", 1);
    r.WriteInteger("S\\changed", 1);
    r.WriteInteger("S\\onlyThere", 1);
    r.Save();
  }
  TrsStorage s;
  s.SetStorageData(&target);
  s.WriteInteger("S\\same", 1);
  s.WriteInteger("S\\changed", 2);
  s.WriteInteger("S\\new", 3);
  s.WriteInteger("\\root", 4);
  s.SaveChanges(reference);
  EXPECT_EQ(s.State(), 0u);
  TrsStorage out;
  out.SetStorageData(&target);
  out.Load();
  EXPECT_EQ(out.KeyTableCount(), 3);
  EXPECT_EQ(out.ReadInteger("S\\changed", 0), 2);
  EXPECT_EQ(out.ReadInteger("S\\new", 0), 3);
  EXPECT_EQ(out.ReadInteger("\\root", 0), 4);
  // The store's own data object stays the target after saving against the reference.
  EXPECT_EQ(s.StorageData(), &target);
}

// An encryptor that only records the store's calls.
class RecordingEncryptor : public TrsEncryptorLink {
 public:
  bool IsActive() const override { return active; }
  void LinkStorage(TrsStorage* s) override { linked = s; }
  // Logs the key count seen through the linked store at encryption time, which shows the encryptor
  // works on the store's tables during a save.
  void DoEncrypt() override { log.push_back("encrypt" + std::to_string(linked ? linked->KeyTableCount() : -1)); }
  void DoDecrypt() override { log.push_back("decrypt"); }
  bool active = true;
  TrsStorage* linked = nullptr;
  std::vector<std::string> log;
};

// Setting the encryptor links the store to it; one save and one load then give one encryption
// followed by two decryptions, and an inactive encryptor gets no calls.
TEST(StorageLifecycle, EncryptorHooks) {
  RecordingEncryptor e;
  TrsStorage s;
  s.SetEncryptor(&e);
  EXPECT_EQ(e.linked, &s);
  s.WriteInteger("k", 1);
  const std::string bytes = SaveToBytes(s);
  LoadFromBytes(s, bytes);
  EXPECT_EQ(e.log, (std::vector<std::string>{"encrypt1", "decrypt", "decrypt"}));
  e.active = false;
  SaveToBytes(s);
  EXPECT_EQ(e.log.size(), 3u);
  s.SetEncryptor(nullptr);
  EXPECT_EQ(e.linked, nullptr);
}

}  // namespace
}  // namespace ovr
