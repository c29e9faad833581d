#pragma once
// The image list of the main window: 47 icons of 16 x 16 pixels drawn by our own code. The indices are fixed:
// the action images, the status icons and the busy animation, the profile and help images. The same list is
// handed to the device dialogs for their own status lines.
#include <QImage>
#include <vector>

class QPainter;
class QIcon;

namespace ovr {

constexpr int kImgFileNew = 0;
constexpr int kImgFileOpen = 1;
constexpr int kImgFileSave = 2;
constexpr int kImgFileView = 3;
constexpr int kImgFilePrint = 4;
constexpr int kImgFilePrintStick = 5;
constexpr int kImgConfDesc = 6;
constexpr int kImgConfParam = 7;
constexpr int kImgConfComm = 8;
constexpr int kImgConfOut1 = 9;  // 9 .. 12: channels 1 .. 4
constexpr int kImgEcriture = 13;
constexpr int kImgLecture = 14;
constexpr int kImgVisuInst = 15;
constexpr int kImgVisuGalva = 16;
constexpr int kImgDiagFresnel = 17;
constexpr int kImgDiagIn = 18;
constexpr int kImgDiagOut = 19;
constexpr int kImgCommConfPC = 20;
constexpr int kImgCommScan = 21;
constexpr int kImgStatusOK = 22;
constexpr int kImgStatusError = 23;
constexpr int kImgStatusBusy = 24;
constexpr int kImgBusyFirst = 25;  // 25 .. 32: the eight frames of the busy animation
constexpr int kImgBusyFrames = 8;
constexpr int kImgProfileConfigurator = 36;
constexpr int kImgProfileViewer = 37;
constexpr int kImgAbout = 39;
constexpr int kImgContact = 40;
constexpr int kImgHomePage = 41;
constexpr int kImageCount = 47;

constexpr int kIconSize = 16;

class ImageList {
 public:
  ImageList() = default;
  explicit ImageList(std::vector<QImage> images) : images_(std::move(images)) {}

  int Count() const { return static_cast<int>(images_.size()); }
  // The image at `index`; an empty image outside the list.
  QImage Image(int index) const;
  QIcon Icon(int index) const;
  // Draws image `index` with its top-left corner at (x, y). An index outside the list, compared as unsigned
  // (so -1 too), draws nothing.
  void Draw(QPainter& painter, int x, int y, int index) const;

 private:
  std::vector<QImage> images_;
};

// One icon of the main window's list (16 x 16, transparent where nothing is drawn); slots without a role are
// fully transparent.
QImage DrawMainIcon(int index);
// The 47 icons of the main window.
ImageList MakeMainImageList();

}  // namespace ovr
