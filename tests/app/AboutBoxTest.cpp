// The About box and splash, the picture store and the wiring-diagram window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <set>

#include "app/Forms.h"
#include "app/TAboutFrm.h"
#include "app/TFormImageSchema.h"
#include "app/TFrmImgApp.h"
#include "app/TImage.h"
#include "platform/Clock.h"
#include "resources/WiringDiagram.h"

namespace ovr {
namespace {

// Fixture that installs a fake clock for the splash timer and gives the owner a fixed geometry,
// 1018 by 760 at (200, 100), from which the centring test derives its expected position.
class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&clock_);
    owner_.setGeometry(200, 100, 1018, 760);
  }
  // Uninstalls the fake clock so nothing keeps pointing at clock_ once the fixture is destroyed.
  void TearDown() override { SetClock(nullptr); }

  FakeClock clock_;
  QWidget owner_;
  TAboutFrm about_{nullptr};
};

TEST_F(AboutBox, SplashStaysUntilItsSecondHasPassed) {
  about_.ShowAbout(true, &owner_);
  EXPECT_TRUE(about_.isVisible());
  EXPECT_FALSE(about_.ImageApp->Picture().isNull());
  // The splash lasts one second on the fake clock: at 999 ms it is still shown, and the one more
  // millisecond that reaches 1000 ms hides it and stops its timer.
  clock_.Advance(999);
  EXPECT_TRUE(about_.IsSplashVisible());
  EXPECT_TRUE(about_.isVisible());
  clock_.Advance(1);
  EXPECT_FALSE(about_.IsSplashVisible());
  EXPECT_FALSE(about_.isVisible());
  EXPECT_FALSE(about_.TimerStartRunning());
  EXPECT_TRUE(about_.ImageApp->Picture().isNull()) << "the picture is released when the box closes";
}

TEST_F(AboutBox, SplashIgnoresClicksAndKeys) {
  about_.ShowAbout(true, &owner_);
  // The result is set to 0 first so that an accept caused by the click or the key below would show
  // as a changed result.
  about_.setResult(0);
  QTest::mouseClick(about_.ImageApp, Qt::LeftButton);
  QTest::keyClick(&about_, Qt::Key_Space);
  EXPECT_TRUE(about_.isVisible());
  EXPECT_EQ(about_.result(), 0);
  // Input neither shortens nor cancels the splash; the clock alone still ends it at 1000 ms.
  clock_.Advance(1000);
  EXPECT_FALSE(about_.IsSplashVisible());
}

TEST_F(AboutBox, AboutClosesOnAKeyOrAClick) {
  about_.load(false, &owner_);
  about_.show();
  QTest::keyClick(&about_, Qt::Key_A);
  EXPECT_EQ(about_.result(), QDialog::Accepted);
  EXPECT_FALSE(about_.isVisible());

  about_.load(false, &owner_);
  // Reset after the first close so that the click's accept is what sets the result again.
  about_.setResult(0);
  about_.show();
  QTest::mouseClick(about_.ImageApp, Qt::LeftButton);
  EXPECT_EQ(about_.result(), QDialog::Accepted);
}

TEST_F(AboutBox, IsCentredOnItsOwnerAndShowsTheLanguageLines) {
  about_.load(false, &owner_);
  EXPECT_EQ(about_.size(), QSize(528, 264));
  // The box is centred on its owner: 200 + (1018 - 528) / 2 = 445 and 100 + (760 - 264) / 2 = 348.
  EXPECT_EQ(about_.pos(), QPoint(200 + (1018 - 528) / 2, 100 + (760 - 264) / 2));
  EXPECT_EQ(about_.LblSoft1->text(), "");  // empty in the French table
  EXPECT_EQ(about_.LblSoft2->text(), "");
  QWidget narrow;
  narrow.setGeometry(40, 30, 300, 200);
  about_.load(false, &narrow);
  // An owner smaller than the 528 by 264 box would give negative offsets, (300 - 528) / 2 = -114;
  // the box is then placed at the owner's top-left corner instead.
  EXPECT_EQ(about_.pos(), QPoint(40, 30));
}

TEST(PictureStore, HandsOutTheDiagramsOfTheCatalogueOnly) {
  TFrmImgApp store;
  EXPECT_EQ(store.GetAppPicture().size(), QSize(528, 264));
  for (int id : {0, 1000, 3000, 3054, -1}) EXPECT_EQ(store.GetSchemaPicture(id), nullptr) << id;
  std::set<QByteArray> distinct;
  for (int id = 3001; id <= 3053; ++id) {
    const QImage* picture = store.GetSchemaPicture(id);
    ASSERT_NE(picture, nullptr) << id;
    EXPECT_EQ(picture->size(), QSize(788, 788)) << id;
    EXPECT_EQ(picture->format(), QImage::Format_Mono) << id;
    EXPECT_EQ(store.GetSchemaPicture(id), picture) << "kept by the store";
    // Keyed by the raw pixel bytes, so identical pictures collapse into one entry; 53 entries for
    // ids 3001 to 3053 means every diagram has pixels of its own.
    distinct.insert(QByteArray(reinterpret_cast<const char*>(picture->constBits()), picture->sizeInBytes()));
  }
  EXPECT_EQ(distinct.size(), 53u);
}

TEST(PictureStore, DescriptionsComeFromTheCatalogue) {
  struct Case {
    int id, number, network, kind;
    char connection;
    int variant;
  };
  const Case cases[] = {
      {3001, 1, 2000, 1, ' ', 0},  {3008, 8, 2000, 0, ' ', 0},  {3028, 28, 2003, 3, 'D', 0},
      {3029, 29, 2003, 3, 'Y', 0}, {3030, 30, 2003, 1, ' ', 0}, {3031, 31, 2003, 1, ' ', 1},
      {3032, 32, 2003, 1, ' ', 2}, {3040, 40, 2003, 0, 'D', 2}, {3046, 46, 2004, 0, 'Y', 0},
      {3053, 53, 2005, 0, 'Y', 0},
  };
  for (const Case& c : cases) {
    const WiringDescription d = DescribeDiagram(c.id);
    EXPECT_EQ(d.number, c.number) << c.id;
    EXPECT_EQ(d.networkType, c.network) << c.id;
    EXPECT_EQ(d.inputKind, c.kind) << c.id;
    EXPECT_EQ(d.connection, c.connection) << c.id;
    EXPECT_EQ(d.variant, c.variant) << c.id;
  }
  EXPECT_EQ(DescribeDiagram(3003).networkText, QString("Mono"));
  // An id outside the catalogue, such as 1000, gives a description numbered 0.
  EXPECT_EQ(DescribeDiagram(1000).number, 0);
}

class SchemaWindow : public ::testing::Test {
 protected:
  // Points the global FrmImgApp at this fixture's store and clears it in the destructor body,
  // which runs before store_ is destroyed, so the global never outlives the store.
  SchemaWindow() { FrmImgApp = &store_; }
  ~SchemaWindow() override { FrmImgApp = nullptr; }
  TFrmImgApp store_;
  TFormImageSchema window_;
};

TEST_F(SchemaWindow, ShowsTheDiagramScaledIntoItsPicture) {
  window_.load(3008);
  ASSERT_FALSE(window_.ImgSchema->Picture().isNull());
  // The 788 by 788 diagram is scaled down to fill the 325 by 325 picture exactly, with no offset.
  EXPECT_EQ(window_.ImgSchema->size(), QSize(325, 325));
  EXPECT_EQ(window_.ImgSchema->PictureRect(), QRect(0, 0, 325, 325));
  EXPECT_EQ(window_.windowTitle(), QString::fromUtf8("Schéma de branchement"));
}

TEST_F(SchemaWindow, AnIdWithoutPictureShowsAnEmptyOne) {
  for (int id : {1000, 3054}) {
    window_.load(id);
    EXPECT_TRUE(window_.ImgSchema->Picture().isNull()) << id;
  }
}

TEST_F(SchemaWindow, AClickOnThePictureOrValiderCloses) {
  window_.load(3001);
  window_.show();
  QTest::mouseClick(window_.ImgSchema, Qt::LeftButton);
  EXPECT_EQ(window_.result(), QDialog::Accepted);
  EXPECT_FALSE(window_.isVisible());
  // Reset between the two closes so that the Valider click's accept is observed on its own.
  window_.setResult(0);
  window_.show();
  QTest::mouseClick(window_.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(window_.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace ovr
