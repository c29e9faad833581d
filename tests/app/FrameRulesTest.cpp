// The main window's pure rules: command line, enabling rules, caption and version, centring.
#include <gtest/gtest.h>

#include "app/FrameRules.h"
#include "platform/qt/QtText.h"

namespace ovr {
namespace {

// CommandLineFileName drops the first and the last character only when the text is longer than two
// characters and begins with a quote. The last character goes whatever it is, so "\"/data/x.ovx"
// loses its final x, while a trailing quote alone is kept.
TEST(CommandLine, QuotesAreDroppedOnlyFromLongerTextsThatBeginWithOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"\"/data/my file.ovx\"", "/data/my file.ovx"},
      {"/data/my file.ovx", "/data/my file.ovx"},
      {"\"\"", "\"\""},          // exactly two characters: taken whole
      {"ab", "ab"},
      {"\"a", "\"a"},
      {"\"ab", "a"},             // begins with a quote: first and last character dropped all the same
      {"\"/data/x.ovx", "/data/x.ov"},
      {"x.ovx\"", "x.ovx\""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(CommandLineFileName(text), expected) << text;
}

// JoinCommandLine skips argv[0] and joins the rest with single blanks, so a path the shell split
// at a space is rebuilt; with only the program name it returns "".
TEST(CommandLine, ArgumentsAreJoinedByBlanks) {
  char prog[] = "ovrelset2", a[] = "/data/my", b[] = "file.ovx";
  char* none[] = {prog};
  char* two[] = {prog, a, b};
  EXPECT_EQ(JoinCommandLine(1, none), "");
  EXPECT_EQ(JoinCommandLine(3, two), "/data/my file.ovx");
}

// The card and the phasor view default to present, so a case passes them only when it turns one
// off.
ActionFacts Facts(bool known, bool editable, bool defined, int outputs, bool card = true, bool fresnel = true) {
  ActionFacts f;
  f.known = known;
  f.editable = editable;
  f.defined = defined;
  f.outputs = outputs;
  f.commCard = card;
  f.fresnel = fresnel;
  return f;
}

TEST(EnablingRules, UnknownModelInTheViewerProfileLeavesOnlyTheAlwaysActions) {
  // The result is compared whole against a default ActionEnables in which only lecture is set.
  const ActionEnables e = EnabledActions(Facts(false, false, true, 0));
  ActionEnables expected;
  expected.lecture = true;  // needs only a defined link
  EXPECT_EQ(e, expected);
}

// confDesc follows the editable profile alone: it is on for an unknown, unlinked model and off for
// a known, linked, four-output model in the viewer profile.
TEST(EnablingRules, DescriptionFollowsTheProfileOnly) {
  EXPECT_TRUE(EnabledActions(Facts(false, true, false, 0)).confDesc);
  EXPECT_FALSE(EnabledActions(Facts(true, false, true, 4)).confDesc);
}

// confOut enables one entry per output, starting from the first, and diagOut is on for 2 and 4
// outputs but off for 0. Both stay off without an editable profile or without a known model.
TEST(EnablingRules, ChannelActionsFollowTheModelsOutputs) {
  struct Case {
    int outputs;
    bool editable;
    std::array<bool, 4> channels;
    bool diagOut;
  };
  const Case cases[] = {
      {0, true, {false, false, false, false}, false},
      {2, true, {true, true, false, false}, true},
      {4, true, {true, true, true, true}, true},
      {4, false, {false, false, false, false}, false},
  };
  for (const Case& c : cases) {
    const ActionEnables e = EnabledActions(Facts(true, c.editable, true, c.outputs));
    EXPECT_EQ(e.confOut, c.channels) << c.outputs;
    EXPECT_EQ(e.diagOut, c.diagOut) << c.outputs;
  }
  EXPECT_EQ(EnabledActions(Facts(false, true, true, 4)).confOut, (std::array<bool, 4>{}));
}

// With 2 outputs in every row: without a link only save and param stay on. The viewer profile
// keeps save, read and the views. An unknown model keeps only comm and read. No card turns off
// comm alone, and no phasor view turns off diagFresnel alone.
TEST(EnablingRules, Matrix) {
  // known, editable, defined -> save, param, comm, write, read, live views, fresnel
  struct Case {
    bool known, editable, defined, card, fresnel;
    bool save, param, comm, write, read, views, diagFresnel;
  };
  const Case cases[] = {
      {true, true, true, true, true, true, true, true, true, true, true, true},
      {true, true, false, true, true, true, true, false, false, false, false, false},
      {true, false, true, true, true, true, false, false, false, true, true, true},
      {false, true, true, true, true, false, false, true, false, true, false, false},
      {true, true, true, false, true, true, true, false, true, true, true, true},
      {true, true, true, true, false, true, true, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    const ActionEnables e = EnabledActions(Facts(c.known, c.editable, c.defined, 2, c.card, c.fresnel));
    SCOPED_TRACE(testing::Message() << c.known << c.editable << c.defined << c.card << c.fresnel);
    EXPECT_EQ(e.fileSave, c.save);
    EXPECT_EQ(e.fileSaveAs, c.save);
    EXPECT_EQ(e.filePrint, c.save);
    EXPECT_EQ(e.filePrintStick, c.save);
    EXPECT_EQ(e.confParam, c.param);
    EXPECT_EQ(e.confComm, c.comm);
    EXPECT_EQ(e.ecriture, c.write);
    EXPECT_EQ(e.lecture, c.read);
    EXPECT_EQ(e.visuInst, c.views);
    EXPECT_EQ(e.visuGalva, c.views);
    EXPECT_EQ(e.diagIn, c.views);
    EXPECT_EQ(e.diagFresnel, c.diagFresnel);
  }
}

TEST(Caption, VersionTextHasTheFourNumbersOrNothing) {
  // VersionText puts six blanks before "version" and gives "" when there are no numbers;
  // BuildVersion must yield numbers for this build.
  EXPECT_EQ(VersionText(VersionNumbers{1, 2, 0, 0}), "      version 1.2.0.0");
  EXPECT_EQ(VersionText(std::nullopt), "");
  const auto build = BuildVersion();
  ASSERT_TRUE(build.has_value());
}

// The caption joins the name, the version text, the viewer marker and the bracketed file. The file
// follows four blanks, or seven after the marker. A viewer caption with no file ends in three
// blanks, and a UTF-8 path is decoded as UTF-8.
TEST(Caption, Table) {
  const AnsiString version = "      version 1.2.0.0";
  const std::string file = "/home/tech/DATA/poste 3.ovx";
  EXPECT_EQ(MakeCaption(version, false, ""), QString("Ovrelset 2       version 1.2.0.0"));
  EXPECT_EQ(MakeCaption("", false, ""), QString("Ovrelset 2 "));
  EXPECT_EQ(MakeCaption(version, false, file),
            QString("Ovrelset 2       version 1.2.0.0    [/home/tech/DATA/poste 3.ovx]"));
  EXPECT_EQ(MakeCaption(version, true, file), QString("Ovrelset 2       version 1.2.0.0   [Profil visualisateur]"
                                                      "       [/home/tech/DATA/poste 3.ovx]"));
  EXPECT_EQ(MakeCaption(version, true, ""),
            QString("Ovrelset 2       version 1.2.0.0   [Profil visualisateur]   "));
  EXPECT_EQ(MakeCaption(version, false, "/data/\xc3\xa9t\xc3\xa9.ovx"),
            QString::fromUtf8("Ovrelset 2       version 1.2.0.0    [/data/été.ovx]"));
}

// The position is left + (width - boxW) / 2 and top + (height - boxH) / 2, with integer division
// and the offset clamped at 0. For example, 1018 - 528 = 490 gives +245 and 760 - 264 = 496 gives
// +248, while 529 - 528 = 1 gives 0 and a smaller owner gives 0.
TEST(Centring, OffsetsRoundTowardZeroAndNeverGoNegative) {
  struct Case {
    int left, top, width, height, boxW, boxH, x, y;
  };
  const Case cases[] = {
      {100, 50, 1018, 760, 528, 264, 100 + 245, 50 + 248},
      {100, 50, 529, 265, 528, 264, 100, 50},  // half a pixel: rounded toward zero
      {100, 50, 300, 200, 528, 264, 100, 50},  // owner smaller than the box
      {0, 0, 531, 267, 528, 264, 1, 1},
  };
  for (const Case& c : cases) {
    const auto pos = CentredPosition(c.left, c.top, c.width, c.height, c.boxW, c.boxH);
    EXPECT_EQ(pos[0], c.x);
    EXPECT_EQ(pos[1], c.y);
  }
}

}  // namespace
}  // namespace ovr
