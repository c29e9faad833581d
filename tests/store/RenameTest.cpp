/*
 * Tests for KeyRename and SectionRename on a TrsStorage. Each test builds a small store, renames a
 * key or section, and then checks paths, types, values, options and the section count. Cases that
 * must change nothing take a snapshot with test::TreeLines before the call and compare it
 * afterwards. Other tests check relative paths against the section set by SetRootSection, that
 * clients get no notifications during a section rename, and that a failing rename throws and
 * leaves the store as it was.
 */
#include "store/RsRename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/RsSectionStream.h"
#include "store/RsStorage.h"
#include "tests/store/StoreTestUtil.h"

namespace ovr {
namespace {

// Every section and every key of the store, in table order.
std::vector<std::string> Content(TrsStorage& s) { return test::TreeLines(s); }

TEST(KeyRename, MovesTypeValueAndOptions) {
  TrsStorage s;
  s.WriteString("A\\old", "text");
  s.SetKeyOptions("A\\old", koAttribute);
  // Neither B nor B\C exists before this call, so the rename has to create the whole target
  // section path for the key to be readable afterwards.
  KeyRename(s, "A\\old", "B\\C\\new");
  EXPECT_FALSE(s.KeyExist("A\\old"));
  EXPECT_EQ(s.ReadString("B\\C\\new", ""), "text");
  EXPECT_EQ(s.GetKeyOptions("B\\C\\new"), koAttribute);
}

TEST(KeyRename, ReplacesTheValueOfAnExistingKey) {
  TrsStorage s;
  s.WriteInteger("A\\x", 5);
  s.WriteString("A\\y", "was a text");
  s.SetKeyOptions("A\\y", koValueAttribute);
  // The target already holds a string with koValueAttribute; after the rename it has A\x's integer
  // type, value 5 and A\x's options, which are 0.
  KeyRename(s, "A\\x", "A\\y");
  EXPECT_FALSE(s.KeyExist("A\\x"));
  EXPECT_EQ(s.GetKeyType("A\\y"), ktInteger);
  EXPECT_EQ(s.ReadInteger("A\\y", 0), 5);
  EXPECT_EQ(s.GetKeyOptions("A\\y"), 0) << "the old key's options replace the new one's";
}

TEST(KeyRename, CasesThatChangeNothing) {
  // In "the same key" case, "\\a/X" differs from A\x only in letter case, a leading backslash and
  // a slash separator, and still counts as the same key.
  const struct {
    const char* what;
    const char* from;
    const char* to;
  } cases[] = {
      {"the old key is missing", "A\\missing", "New\\Section\\k"},
      {"the same key", "A\\x", "\\a/X"},
      {"an invalid new path", "A\\x", "A\\\\B\\y"},
      {"an empty new name", "A\\x", "A\\"},
      {"an empty old name", "A\\", "A\\z"},
  };
  // Each case gets a fresh store, so one case cannot affect the next, and the full snapshot would
  // show any added section as well as any changed key.
  for (const auto& c : cases) {
    TrsStorage s;
    s.WriteInteger("A\\x", 5);
    const std::vector<std::string> before = Content(s);
    KeyRename(s, c.from, c.to);
    EXPECT_EQ(Content(s), before) << c.what;
  }
}

TEST(KeyRename, RelativePathsStartAtTheCurrentSection) {
  TrsStorage s;
  s.WriteInteger("A\\x", 5);
  s.SetRootSection("A");
  // With root section A, "x" and "y" resolve to \A\x and \A\y; the checks use absolute paths to
  // prove this.
  KeyRename(s, "x", "y");
  EXPECT_EQ(s.ReadInteger("\\A\\y", 0), 5);
  EXPECT_FALSE(s.KeyExist("\\A\\x"));
}

// Builds the tree used by the section rename tests.
void Fill(TrsStorage& s) {
  s.WriteInteger("Old\\n", 1);
  s.WriteString("Old\\Sub\\t", "deep");
  s.WriteFloat("Old\\Sub\\Leaf\\f", 2.5);
  s.WriteInteger("Keep\\k", 7);
}

TEST(SectionRename, MovesTheWholeSubtree) {
  TrsStorage s;
  Fill(s);
  s.SetKeyOptions("Old\\n", koAttribute);
  // After the rename the table holds Keep, Other, Other\New, Other\New\Sub and Other\New\Sub\Leaf,
  // which gives the count of 5: Old is gone and the missing parent Other was created.
  SectionRename(s, "Old", "Other\\New");
  EXPECT_FALSE(s.SectionExist("Old"));
  EXPECT_EQ(s.ReadInteger("Other\\New\\n", 0), 1);
  EXPECT_EQ(s.ReadString("Other\\New\\Sub\\t", ""), "deep");
  EXPECT_EQ(s.ReadFloat("Other\\New\\Sub\\Leaf\\f", 0), 2.5);
  EXPECT_EQ(s.ReadInteger("Keep\\k", 0), 7);
  EXPECT_EQ(s.GetKeyOptions("Other\\New\\n"), 0) << "options do not travel in a section stream";
  EXPECT_EQ(s.SectionTableCount(), 5);
}

TEST(SectionRename, ReplacesTheContentOfAnExistingSection) {
  TrsStorage s;
  Fill(s);
  // The target's content is replaced, not merged: Keep loses its own key k and gets only Sub's
  // subtree, while Old keeps its key n.
  SectionRename(s, "Old\\Sub", "Keep");
  EXPECT_FALSE(s.SectionExist("Old\\Sub"));
  EXPECT_FALSE(s.KeyExist("Keep\\k"));
  EXPECT_EQ(s.ReadString("Keep\\t", ""), "deep");
  EXPECT_EQ(s.ReadFloat("Keep\\Leaf\\f", 0), 2.5);
  EXPECT_EQ(s.ReadInteger("Old\\n", 0), 1);
}

TEST(SectionRename, OntoAnAncestor) {
  TrsStorage s;
  Fill(s);
  // Moving Old\Sub onto its own ancestor Old drops Old's key n and moves t and Leaf up one level;
  // section lines in brackets are listed before key lines.
  SectionRename(s, "Old\\Sub", "Old");
  EXPECT_EQ(Content(s), (std::vector<std::string>{"[Keep]", "[Old]", "[Old\\Leaf]", "\\Old\\t 1 deep 0",
                                                  "\\Keep\\k 3 7 0", "\\Old\\Leaf\\f 4 2.5 0"}));
}

TEST(SectionRename, CasesThatChangeNothing) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
  } cases[] = {
      {"the old section is missing", "Missing", "New"},
      {"the same section", "Old", "\\old\\"},
      {"inside the old section", "Old", "Old\\Sub\\Leaf\\Inner"},
      {"an invalid new path", "Old", "A\\\\B"},
      {"an empty new path", "Old", ""},
  };
  // This also covers a target inside the source subtree, which would otherwise place the section
  // within itself.
  for (const auto& c : cases) {
    TrsStorage s;
    Fill(s);
    const std::vector<std::string> before = Content(s);
    SectionRename(s, c.from, c.to);
    EXPECT_EQ(Content(s), before) << c.what;
  }
}

TEST(SectionRename, RelativePathsStartAtTheCurrentSection) {
  TrsStorage s;
  Fill(s);
  s.SetRootSection("Old");
  SectionRename(s, "Sub", "Moved");
  EXPECT_EQ(s.ReadString("\\Old\\Moved\\t", ""), "deep");
  EXPECT_FALSE(s.SectionExist("\\Old\\Sub"));
  // Renaming a child of the current section leaves RootSection unchanged.
  EXPECT_EQ(s.RootSection(), "Old");
  // The renamed section was current: the root becomes current.
  SectionRename(s, "\\Old", "\\Renamed");
  EXPECT_EQ(s.ReadString("\\Renamed\\Moved\\t", ""), "deep");
  EXPECT_EQ(s.RootSection(), "");
}

class Recorder : public TrsStorageClient {
 public:
  // 0xFFFF sets all sixteen low bits of subscriptions_.
  Recorder() { subscriptions_ = 0xFFFF; }
  void rsNotification(TrsClientNotification n, const AnsiString&, intptr_t) override { seen.push_back(n); }
  std::vector<int> seen;
};

TEST(SectionRename, ClientsAreNotNotified) {
  TrsStorage s;
  Fill(s);
  Recorder r;
  r.SetStorage(&s);
  SectionRename(s, "Old", "New");
  EXPECT_TRUE(r.seen.empty());
  // This write shows the recorder was still attached, so the empty list above comes from the
  // rename itself.
  s.WriteInteger("x", 1);
  EXPECT_FALSE(r.seen.empty()) << "notifications are resumed";
  r.SetStorage(nullptr);
}

TEST(SectionRename, ASubtreeTheStreamCannotHoldChangesNothing) {
  TrsStorage s;
  Fill(s);
  // A 300-character key name makes the subtree too large for the section stream; the throw must
  // happen before anything is removed or written.
  s.WriteInteger("Old\\" + std::string(300, 'n'), 1);
  const std::vector<std::string> before = Content(s);
  EXPECT_THROW(SectionRename(s, "Old", "New"), TrsException);
  EXPECT_EQ(Content(s), before);
}

}  // namespace
}  // namespace ovr
