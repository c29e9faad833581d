// The program's own pictures: program picture, image list icons, status look and wiring diagrams.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QPainter>
#include <set>

#include "resources/ImageList.h"
#include "resources/ProgramPicture.h"
#include "resources/StatusKind.h"
#include "resources/WiringDiagram.h"

namespace ovr {
namespace {

// Returns true at the first pixel that is not fully transparent. An image with no pixels, such as
// a null one, has no ink.
bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return true;
  return false;
}

// The test fails rather than skips when Qt has no JPEG reader. The reader checks the resource's
// format as detected from the file.
TEST(ProgramPicture, IsAJpegOfTheAboutBoxSize) {
  ASSERT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
  const QImage picture = LoadProgramPicture();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), kProgramPictureWidth);
  EXPECT_EQ(picture.height(), kProgramPictureHeight);
  QImageReader reader(":/pictures/program.jpg");
  EXPECT_EQ(reader.format(), "jpeg");
}

// All 47 slots are 16 by 16. The nine listed slots must be fully transparent and every other slot
// must have ink. The busy frames are compared by their raw bytes, so eight different contents
// leave eight set entries.
TEST(MainImageList, HoldsFortySevenIconsWithTheirRoles) {
  const ImageList list = MakeMainImageList();
  ASSERT_EQ(list.Count(), 47);
  const std::set<int> free = {33, 34, 35, 38, 42, 43, 44, 45, 46};
  for (int i = 0; i < list.Count(); ++i) {
    const QImage image = list.Image(i);
    EXPECT_EQ(image.size(), QSize(16, 16)) << i;
    EXPECT_EQ(HasInk(image), free.count(i) == 0) << "slot " << i;
  }
  std::set<QByteArray> frames;
  for (int i = kImgBusyFirst; i < kImgBusyFirst + kImgBusyFrames; ++i) {
    const QImage image = list.Image(i);
    frames.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  EXPECT_EQ(frames.size(), 8u) << "the eight animation frames differ";
  EXPECT_NE(list.Image(kImgProfileConfigurator), list.Image(kImgProfileViewer));
}

// -1, 47 (one past the last slot) and 1000 draw nothing and give a null image. The final draw of a
// valid slot does leave ink, which shows the blank results are not caused by the painting setup.
TEST(MainImageList, DrawIgnoresIndicesOutsideTheList) {
  const ImageList list = MakeMainImageList();
  for (int index : {-1, 47, 1000}) {
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter p(&target);
    list.Draw(p, 1, 1, index);
    p.end();
    EXPECT_FALSE(HasInk(target)) << index;
    EXPECT_TRUE(list.Image(index).isNull());
  }
  QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
  target.fill(Qt::transparent);
  QPainter p(&target);
  list.Draw(p, 1, 1, kImgStatusOK);
  p.end();
  EXPECT_TRUE(HasInk(target));
}

// An optional built from -1 holds -1, so kind 0 gives the icon value -1 while kinds 5 and -1 give
// no icon; all three use text 9. For kind 2 the text is 29999 plus the code: 13 gives 30012 and 17
// gives 30016.
TEST(StatusLook, KindsGiveTheirIconAndText) {
  struct Case {
    int kind, code;
    std::optional<int> icon;
    int text;
  };
  const Case cases[] = {
      {0, 0, -1, 9},        {1, 0, 22, 29999},     {2, 13, 23, 30012}, {2, 17, 23, 30016},
      {3, 0, 24, 29997},    {4, 0, 24, 29998},     {5, 0, std::nullopt, 9}, {-1, 0, std::nullopt, 9},
  };
  for (const Case& c : cases) {
    const StatusLook look = LookOfStatus(c.kind, c.code);
    EXPECT_EQ(look.icon, c.icon) << c.kind;
    EXPECT_EQ(look.textId, c.text) << c.kind;
  }
}

// The icon is 25 plus the step modulo 8. At the largest uint16_t step, 65535 % 8 is 7, so the icon
// is 32.
TEST(StatusLook, BusyAnimationWrapsAfterEightSteps) {
  const int expected[] = {25, 26, 27, 28, 29, 30, 31, 32, 25, 26};
  for (uint16_t step = 0; step < 10; ++step) EXPECT_EQ(BusyIconOfStep(step), expected[step]) << step;
  EXPECT_EQ(BusyIconOfStep(65535), 25 + 65535 % 8);
}

// The number is fixed at 1, so tests that compare pictures change it themselves.
WiringDescription Describe(int network, int kind, char connection, int variant = 0) {
  WiringDescription d;
  d.number = 1;
  d.networkType = network;
  d.inputKind = kind;
  d.connection = connection;
  d.variant = variant;
  return d;
}

// currents lists the conductor index of each current input, and a commonConductor of -1 means
// none. The transformer flag is only checked against existing voltages, so it is not tested in
// rows with no voltage inputs.
TEST(WiringLayout, FollowsNetworkInputsAndConnection) {
  struct Case {
    const char* what;
    WiringDescription d;
    size_t conductors;
    bool neutral;
    std::vector<int> currentPhases;
    size_t voltages;
    bool transformers;
    std::string common;
    int commonConductor;
  };
  const Case cases[] = {
      {"mono, VT and current", Describe(2000, 0, ' '), 2, true, {0}, 1, true, "VN", -1},
      {"mono, current only", Describe(2000, 1, ' '), 2, true, {0}, 0, false, "", -1},
      {"mono, direct voltage", Describe(2000, 2, ' '), 2, true, {}, 1, false, "VN", 1},
      {"balanced 3 wires, VT", Describe(2001, 3, ' '), 3, false, {}, 1, true, "V2", -1},
      {"balanced 3 wires, direct", Describe(2001, 4, ' '), 3, false, {0}, 1, false, "V2", 1},
      {"balanced 4 wires", Describe(2002, 0, ' '), 4, true, {0}, 1, true, "VN", -1},
      {"unbalanced 3 wires, 2 CT", Describe(2003, 1, ' ', 0), 3, false, {0, 2}, 0, false, "", -1},
      {"unbalanced 3 wires, 3 CT", Describe(2003, 1, ' ', 1), 3, false, {0, 1, 2}, 0, false, "", -1},
      {"unbalanced 3 wires, CT L1 L2", Describe(2003, 1, ' ', 2), 3, false, {0, 1}, 0, false, "", -1},
      {"unbalanced 3 wires, direct", Describe(2003, 4, ' '), 3, false, {0, 2}, 3, false, "", -1},
      {"unbalanced 3 wires, delta", Describe(2003, 0, 'D'), 3, false, {0, 2}, 2, true, "V2", -1},
      {"unbalanced 3 wires, star", Describe(2003, 3, 'Y'), 3, false, {}, 3, true, "VN", -1},
      {"unbalanced 4 wires, star", Describe(2004, 0, 'Y'), 4, true, {0, 1, 2}, 3, true, "VN", -1},
      {"unbalanced 4 wires, direct", Describe(2004, 2, ' '), 4, true, {}, 3, false, "VN", 3},
      {"two-phase, star", Describe(2005, 0, 'Y'), 3, true, {0, 1}, 2, true, "VN", -1},
  };
  for (const Case& c : cases) {
    const WiringLayout w = MakeWiringLayout(c.d);
    EXPECT_EQ(w.conductors.size(), c.conductors) << c.what;
    EXPECT_EQ(w.neutral, c.neutral) << c.what;
    std::vector<int> phases;
    for (const auto& i : w.currents) phases.push_back(i.conductor);
    EXPECT_EQ(phases, c.currentPhases) << c.what;
    EXPECT_EQ(w.voltages.size(), c.voltages) << c.what;
    for (const auto& v : w.voltages) EXPECT_EQ(v.transformer, c.transformers) << c.what;
    EXPECT_EQ(w.commonTerminal, c.common) << c.what;
    EXPECT_EQ(w.commonConductor, c.commonConductor) << c.what;
  }
}

// In delta, the voltages measure conductors 0 and 2 against conductor 1. In three-wire star they
// return to the star point, and with four wires they return to conductor 3.
TEST(WiringLayout, DeltaTransformersReturnOnL2AndStarOnesOnTheStarPoint) {
  const WiringLayout delta = MakeWiringLayout(Describe(2003, 0, 'D'));
  ASSERT_EQ(delta.voltages.size(), 2u);
  EXPECT_EQ(delta.voltages[0].conductor, 0);
  EXPECT_EQ(delta.voltages[1].conductor, 2);
  for (const auto& v : delta.voltages) EXPECT_EQ(v.returnConductor, 1);
  const WiringLayout star = MakeWiringLayout(Describe(2003, 0, 'Y'));
  for (const auto& v : star.voltages) EXPECT_EQ(v.returnConductor, kReturnStarPoint);
  const WiringLayout fourWires = MakeWiringLayout(Describe(2004, 3, 'Y'));
  for (const auto& v : fourWires.voltages) EXPECT_EQ(v.returnConductor, 3) << "the neutral";
}

// Both the connection letter and the diagram number change the 788 by 788 one-bit picture.
TEST(WiringDiagram, IsAMonochromePictureOf788Pixels) {
  const QImage a = DrawWiringDiagram(Describe(2003, 0, 'D'));
  EXPECT_EQ(a.size(), QSize(788, 788));
  EXPECT_EQ(a.format(), QImage::Format_Mono);
  const QImage b = DrawWiringDiagram(Describe(2003, 0, 'Y'));
  EXPECT_NE(a, b);
  WiringDescription other = Describe(2003, 0, 'D');
  other.number = 2;
  EXPECT_NE(a, DrawWiringDiagram(other)) << "the title names the diagram";
}

}  // namespace
}  // namespace ovr
