// The configuration file browser: which files it lists, the cells of a row, the sort orders and the column
// clicks, the fallback folder, the selection of the current file, and damaged files among good ones.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/ConfigListRules.h"
#include "app/DialogServices.h"
#include "app/TFrmListeConfig.h"
#include "model/ConfigFileIo.h"
#include "model/TStrCfgIhm.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// Cells that parse as numbers sort before texts and compare by value, so 400 < 1000 and 2.5 equals
// 2.50; texts compare by bytes, so a lowercase a follows an uppercase B and a space precedes MX07;
// a mixed cell such as 1a counts as text, after 10 and after 2.
TEST(ConfigListOrder, NumbersBeforeTextsNumbersAsNumbersTextsByTheirBytes) {
  struct Case {
    AnsiString a, b;
    int ascending;
  } cases[] = {
      {"400", "1000", -1}, {"20000", "1000", 1}, {"2.5", "2.50", 0},  {"-3", "2", -1},
      {"MX07", "MX14", -1}, {"MX14", "Inconnu", 1}, {"a", "B", 1},    {"2", "10", -1},
      {"10", "1a", -1},     {"1a", "2", 1},        {" ", "MX07", -1}, {"", "", 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(CompareConfigCells(k.a, k.b, false), k.ascending) << k.a << " / " << k.b;
    // The descending flag negates every result, so equal cells stay equal.
    EXPECT_EQ(CompareConfigCells(k.a, k.b, true), -k.ascending) << k.a << " / " << k.b;
  }
  // The order is one order: any three cells compare consistently.
  const std::vector<AnsiString> cells = {"2", "10", "1a", "", " ", "MX07", "-1", "1e3", "abc"};
  // All 729 ordered triples of the nine cells are checked for transitivity, which a sort needs to
  // give a consistent order.
  for (const auto& a : cells)
    for (const auto& b : cells)
      for (const auto& c : cells)
        if (CompareConfigCells(a, b, false) < 0 && CompareConfigCells(b, c, false) < 0) {
          EXPECT_LT(CompareConfigCells(a, c, false), 0) << a << " " << b << " " << c;
        }
}

TEST(ConfigListOrder, DecimalNumbersFollowTheLocale) {
  // With French settings the decimal comma is read, so 2,5 is the number 2.5 and sorts before 10;
  // English settings are put back for the other tests.
  SetFormatSettings(FormatSettings::French());
  EXPECT_EQ(CompareConfigCells("2,5", "10", false), -1);
  SetFormatSettings(FormatSettings::English());
}

TEST(ConfigListHeader, AColumnSortsAscendingThenTurnsAtEachClick) {
  ConfigListSort sort;
  // images holds one header image per column, 0 for none, 1 for ascending and 2 for descending, as
  // the steps below show; the file-name column starts ascending.
  EXPECT_EQ(sort.images[0], 1);
  sort = ClickColumn(sort, 5);
  EXPECT_EQ(sort.column, 5);
  EXPECT_FALSE(sort.descending);
  EXPECT_EQ(sort.images[0], 0);
  EXPECT_EQ(sort.images[5], 1);
  sort = ClickColumn(sort, 5);
  EXPECT_TRUE(sort.descending);
  EXPECT_EQ(sort.images[5], 2);
  sort = ClickColumn(sort, 5);
  EXPECT_FALSE(sort.descending);
  EXPECT_EQ(sort.images[5], 1);
  // Clicking another column moves the ascending image there and clears the previous column's.
  sort = ClickColumn(sort, 0);
  EXPECT_EQ(sort.images[5], 0);
  EXPECT_EQ(sort.images[0], 1);
  EXPECT_FALSE(sort.descending);
  // At start the file-name column shows the ascending image: a first click on it sorts descending.
  EXPECT_TRUE(ClickColumn(ConfigListSort{}, 0).descending);
}

TEST(ConfigListCommandPanel, ButtonsShareTheWidthInThreeGaps) {
  // The free width is split into three equal gaps: (945 - 75 - 75) / 3 = 265, so the buttons start
  // at 265 and 265 + 75 + 265 = 605; when the buttons do not fit in 100, the gaps become 0 and
  // they start at 0 and 75.
  EXPECT_EQ(CommandButtonLefts(945, 75, 75), (std::array<int, 2>{265, 605}));
  EXPECT_EQ(CommandButtonLefts(100, 75, 75), (std::array<int, 2>{0, 75}));
}

class ConfigBrowser : public ::testing::Test {
 protected:
  // Points OVRELSET_HOME at a temporary home, remembering the previous value for TearDown, and
  // creates the configs folder that the tests write into.
  void SetUp() override {
    const char* previous = std::getenv("OVRELSET_HOME");
    previousHome_ = previous ? previous : "";
    setenv("OVRELSET_HOME", home_.path().c_str(), 1);
    folder_ = home_.path() + "/configs";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // Clears the file dialog responder, whose lambda may capture this fixture, before the fixture
    // is gone.
    SetFileDialogResponder(nullptr);
    setenv("OVRELSET_HOME", previousHome_.c_str(), 1);
  }
  // Saves a real configuration file with the given model, device number and VT primary, and
  // quantities 3100 and 3112 on the first two channels, so the browser reads it as it would a
  // user's file.
  void Write(const std::string& name, int model, int vtPrimary, const std::string& number = "") {
    TStrCfgIhm config;
    config.Description.SetModel(model);
    config.Description.SetNumeroAppareil(number);
    config.Param.SetTPPrimaire(vtPrimary);
    config.GetVoie(0)->SetGrandeur(3100);
    config.GetVoie(1)->SetGrandeur(3112);
    ConfigFileStore store;
    store.xml.SetFileName(folder_ + "/" + name);
    SaveConfigFile(store, config);
  }
  std::vector<AnsiString> Column(int c) {
    std::vector<AnsiString> cells;
    for (const ConfigRow& row : form_.Rows()) cells.push_back(row[static_cast<size_t>(c)]);
    return cells;
  }
  // Returns the code of store after an OK; the tests show 1 when a file was chosen and 2 when none
  // was.
  int Open(std::string& folder, std::string file = "") {
    form_.load(folder, file);
    return form_.store(true, folder, file);
  }

  test::TempDir home_;
  std::string previousHome_;
  std::string folder_;
  TFrmListeConfig form_;
};

TEST_F(ConfigBrowser, AnEmptyFolderListsNothingAndOkGivesNoFile) {
  std::string folder = folder_;
  std::string file = "x.ovx";
  form_.load(folder, file);
  EXPECT_TRUE(form_.Rows().empty());
  // With no rows, OK returns 2 and leaves the file name as it was.
  EXPECT_EQ(form_.store(true, folder, file), 2);
  EXPECT_EQ(file, "x.ovx");
}

TEST_F(ConfigBrowser, ListsWritableVisibleConfigurationFilesOnly) {
  Write("a.ovx", 1007, 400);
  Write("B.OVX", 1007, 400);
  Write(".hidden.ovx", 1007, 400);
  Write("ro.ovx", 1007, 400);
  std::ofstream(folder_ + "/notes.txt") << "x";
  std::filesystem::create_directories(folder_ + "/sub.ovx");
  chmod((folder_ + "/ro.ovx").c_str(), 0444);
  std::string folder = folder_;
  form_.load(folder, "");
  std::vector<AnsiString> names = Column(0);
  // Sorted here because only which files are listed matters: the hidden, read-only and non-.ovx
  // files and the folder named sub.ovx are left out, while the upper-case extension counts.
  std::sort(names.begin(), names.end());
  // Also when the program runs as the superuser, who may write any file.
  EXPECT_EQ(names, (std::vector<AnsiString>{"B.OVX", "a.ovx"}));
}

// The superuser (CI runs the tests so) may write any file: a file is read-only for him only when its mode gives
// write permission to nobody, and a write bit for the group or for others is enough to list it.
TEST_F(ConfigBrowser, AsTheSuperuserAWriteBitForAnyoneListsAFile) {
  if (geteuid() != 0) GTEST_SKIP() << "the superuser's view";
  // Write bits for the group only, for others only, for the owner, and for nobody: only the last
  // file, mode 0444, must be left out.
  const std::pair<const char*, mode_t> files[] = {
      {"group.ovx", 0464}, {"others.ovx", 0446}, {"owner.ovx", 0644}, {"nobody.ovx", 0444}};
  for (const auto& [name, mode] : files) {
    Write(name, 1007, 400);
    ASSERT_EQ(chmod((folder_ + "/" + name).c_str(), mode), 0) << name;
  }
  std::string folder = folder_;
  form_.load(folder, "");
  std::vector<AnsiString> names = Column(0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<AnsiString>{"group.ovx", "others.ovx", "owner.ovx"}));
}

// A file the user may not write is read-only for him: the folder listed by another user (a child process that
// leaves the superuser for "nobody") shows only the file that user may write.
TEST_F(ConfigBrowser, AFileTheUserMayNotWriteIsNotListed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser to list as another user";
  constexpr uid_t kNobody = 65534;
  const std::pair<const char*, mode_t> files[] = {
      {"everyone.ovx", 0666}, {"owner.ovx", 0644}, {"group.ovx", 0664}};
  for (const auto& [name, mode] : files) {
    Write(name, 1007, 400);
    ASSERT_EQ(chmod((folder_ + "/" + name).c_str(), mode), 0) << name;
  }
  // The other user may enter the folder and read its entries.
  ASSERT_EQ(chmod(home_.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);

  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(out[0]);
    // Supplementary groups are dropped and the group is changed before the user, since after
    // setuid the process may no longer change its group; _exit leaves the child without running
    // the parent's exit handlers.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 || geteuid() != kNobody)
      _exit(2);
    std::string listed;
    for (const std::string& name : ListConfigFiles(folder_)) listed += name + "\n";
    const bool written = write(out[1], listed.data(), listed.size()) == static_cast<ssize_t>(listed.size());
    close(out[1]);
    _exit(written ? 0 : 3);
  }
  // The parent closes its write end first; otherwise read would never see end of file while that
  // end stays open.
  close(out[1]);
  std::string listed;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) listed.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: could not become nobody, 3: could not report";
  // As nobody, only the file writable by others is listed: owner.ovx and group.ovx give write
  // permission only to their owner and group, which the child no longer is or belongs to.
  EXPECT_EQ(listed, "everyone.ovx\n");
}

TEST_F(ConfigBrowser, RowsShowTheMainValuesAndSortByAnyColumn) {
  Write("one.ovx", 1014, 20000, "A1");
  Write("two.ovx", 1007, 400);
  Write("three.ovx", 1009, 1000, "C3");
  std::string folder = folder_;
  form_.load(folder, "");
  ASSERT_EQ(form_.Rows().size(), 3u);
  // Rows start sorted by file name.
  EXPECT_EQ(Column(0), (std::vector<AnsiString>{"one.ovx", "three.ovx", "two.ovx"}));
  const ConfigRow& two = form_.Rows()[2];
  EXPECT_EQ(two[1], "MX07");
  EXPECT_EQ(two[2], "Inconnu");
  EXPECT_EQ(two[9], "V1");
  EXPECT_EQ(two[10], "Pt");
  EXPECT_EQ(two[11], " ") << "a two-output model has no third channel";
  EXPECT_EQ(two[12], " ");

  form_.ListView1ColumnClick(5);
  // Column 5 sorts by numeric value, 400 before 1000, where a byte order would put 1000 first; a
  // third click goes back to ascending.
  EXPECT_EQ(Column(5), (std::vector<AnsiString>{"400", "1000", "20000"}));
  form_.ListView1ColumnClick(5);
  EXPECT_EQ(Column(5), (std::vector<AnsiString>{"20000", "1000", "400"}));
  form_.ListView1ColumnClick(5);
  EXPECT_EQ(Column(5), (std::vector<AnsiString>{"400", "1000", "20000"}));
  form_.ListView1ColumnClick(1);
  EXPECT_EQ(Column(1), (std::vector<AnsiString>{"MX07", "MX09", "MX14"}));
  EXPECT_EQ(form_.ListView1->model()->index(0, 1).data().toString(), "MX07") << "the table shows the sorted rows";
}

TEST_F(ConfigBrowser, AClickOnTheHeaderSortsTheTable) {
  Write("one.ovx", 1014, 20000);
  Write("two.ovx", 1007, 400);
  std::string folder = folder_;
  form_.load(folder, "");
  QHeaderView* header = form_.ListView1->horizontalHeader();
  form_.resize(945, 750);
  form_.show();
  // The point 10 pixels into section 5, halfway down the header; the form is resized and shown
  // first so the header has a layout to click in.
  const QPoint at(header->sectionViewportPosition(5) + 10, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(Column(5), (std::vector<AnsiString>{"400", "20000"}));
  form_.hide();
}

TEST_F(ConfigBrowser, AFolderThatIsGoneFallsBackToTheDataFolder) {
  // The data folder is created so that it exists when the browser falls back to it.
  std::filesystem::create_directories(DataFolder());
  std::string folder = home_.path() + "/gone";
  form_.load(folder, "");
  EXPECT_EQ(folder, DataFolder() + "/");
  EXPECT_EQ(form_.EdPath->text().toStdString(), DataFolder() + "/");
}

TEST_F(ConfigBrowser, TheCurrentFileIsSelectedAndChosenOnOk) {
  Write("one.ovx", 1014, 20000);
  Write("two.ovx", 1007, 400);
  std::string folder = folder_;
  std::string file = folder_ + "/two.ovx";
  form_.load(folder, file);
  // Given as a full path, two.ovx is found in its folder, and its row, the second by name, is
  // selected.
  EXPECT_EQ(form_.SelectedRow(), 1);
  EXPECT_EQ(form_.store(true, folder, file), 1);
  // OK returns only the file's name and leaves the folder as it was.
  EXPECT_EQ(file, "two.ovx");
  EXPECT_EQ(folder, folder_);
  file = "two.ovx";
  form_.load(folder, file);
  EXPECT_EQ(form_.store(false, folder, file), 2) << "Annuler";
}

TEST_F(ConfigBrowser, OpeningAgainOnTheSameFolderListsAFileAddedSince) {
  Write("one.ovx", 1014, 20000);
  std::string folder = folder_;
  form_.load(folder, "");
  ASSERT_EQ(form_.Rows().size(), 1u);
  Write("two.ovx", 1007, 400);
  // Loading the same folder again reads it anew instead of reusing the earlier rows.
  form_.load(folder, "two.ovx");
  ASSERT_EQ(form_.Rows().size(), 2u);
  EXPECT_EQ(form_.Rows()[1][0], "two.ovx");
  std::string file;
  EXPECT_EQ(form_.store(true, folder, file), 1) << "the new file's row is selected";
  EXPECT_EQ(file, "two.ovx");
}

TEST_F(ConfigBrowser, ADamagedFileKeepsItsRowWithEmptyCellsAndTheOthersAreListed) {
  Write("good.ovx", 1014, 20000);
  std::ofstream(folder_ + "/bad.ovx") << "<?xml version=\"1.0\" ?>\n<DOCUMENT>\n  <Settings>\n";
  std::string folder = folder_;
  form_.load(folder, "");
  ASSERT_EQ(form_.Rows().size(), 2u);
  // The truncated XML file keeps its row, first by name, with empty cells, and does not stop
  // good.ovx from being read.
  EXPECT_EQ(form_.Rows()[0][0], "bad.ovx");
  EXPECT_EQ(form_.Rows()[0][1], "");
  EXPECT_EQ(form_.Rows()[1][1], "MX14");
}

TEST_F(ConfigBrowser, ThePathButtonListsTheFolderOfTheChosenFile) {
  Write("one.ovx", 1014, 20000);
  SetFileDialogResponder([&](const FileDialogRequest& r) -> std::optional<QString> {
    // The file dialog is answered by the responder, which also checks the filter the browser asks
    // for.
    EXPECT_EQ(r.filter, "Fichier de configuration (*.ovx)");
    return QString::fromStdString(folder_ + "/one.ovx");
  });
  form_.BtnPath->click();
  // The folder of the chosen file, with a trailing slash, becomes the path and is listed.
  EXPECT_EQ(form_.EdPath->text().toStdString(), folder_ + "/");
  EXPECT_EQ(form_.Rows().size(), 1u);
}

TEST_F(ConfigBrowser, SizesAreKeptInTheirSection) {
  test::TempDir dir;
  IniFile ini(dir.file("o.ini"));
  ini.WriteInteger("ConfigList", "Width", 800);
  // Column width keys count from 1, so ColumnWidth_6 sets the view's column 5.
  ini.WriteInteger("ConfigList", "ColumnWidth_6", 99);
  form_.LoadSettings(ini);
  EXPECT_EQ(form_.width(), 800);
  EXPECT_EQ(form_.ListView1->columnWidth(5), 99);
  form_.SaveSettings(ini);
  // Saving also writes sizes that were not in the file: column 0's width as 110 and the height as
  // 750.
  EXPECT_EQ(ini.ReadInteger("ConfigList", "ColumnWidth_1", 0), 110);
  EXPECT_EQ(ini.ReadInteger("ConfigList", "Height", 0), 750);
}

}  // namespace
}  // namespace ovr
