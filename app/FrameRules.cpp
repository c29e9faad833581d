/*
 * Implements the main window's state-only rules as free functions that share no state: joining and
 * unquoting the command line, the table of enabled actions built from ActionFacts, the build's
 * version and its text, the caption, and the centring of a box on its owner. Each result depends
 * only on its arguments and the build's version macros.
 */
#include "app/FrameRules.h"

#include <QFile>

#include "model/ResString.h"
#include "platform/qt/QtText.h"

namespace ovr {

std::string JoinCommandLine(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

std::string CommandLineFileName(const std::string& commandLine) {
  // Only the first character is checked, and the last is dropped whatever it is. For example,
  // "a.cfg" with its quotes (7 characters) gives a.cfg, while a lone quote or two quotes (1 or 2
  // characters) are kept whole.
  if (commandLine.size() > 2 && commandLine.front() == '"') return commandLine.substr(1, commandLine.size() - 2);
  return commandLine;
}

ActionEnables EnabledActions(const ActionFacts& f) {
  ActionEnables e;
  e.fileSave = e.fileSaveAs = e.filePrint = e.filePrintStick = f.known;
  e.confDesc = f.editable;
  e.confParam = f.known && f.editable;
  e.confComm = f.commCard && f.defined && f.editable;
  // When the model is unknown, all four output entries stay false. Otherwise channel n is enabled
  // when n is at most the output count and the profile is editable: with 2 outputs, only the first
  // two entries are true.
  if (f.known)
    for (int channel = 1; channel <= 4; ++channel)
      e.confOut[static_cast<size_t>(channel - 1)] = channel <= f.outputs && f.editable;
  e.ecriture = f.known && f.defined && f.editable;
  e.lecture = f.defined;
  e.visuInst = e.visuGalva = e.diagIn = f.known && f.defined;
  e.diagFresnel = f.known && f.defined && f.fresnel;
  e.diagOut = f.known && f.outputs > 0 && f.defined && f.editable;
  return e;
}

std::optional<VersionNumbers> BuildVersion() {
#if defined(OVR_VERSION_MAJOR) && defined(OVR_VERSION_MINOR) && defined(OVR_VERSION_PATCH) && \
    defined(OVR_VERSION_TWEAK)
  return VersionNumbers{OVR_VERSION_MAJOR, OVR_VERSION_MINOR, OVR_VERSION_PATCH, OVR_VERSION_TWEAK};
#else
  return std::nullopt;
#endif
}

AnsiString VersionText(const std::optional<VersionNumbers>& version) {
  if (!version) return {};
  const VersionNumbers& v = *version;
  return FormatResString(2, {'d', 'd', 'd', 'd'}, {v[0], v[1], v[2], v[3]});
}

QString MakeCaption(const AnsiString& versionText, bool viewerProfile, const std::string& fileName) {
  QString caption = ToQString(FormatResString(1, {'s'}, {versionText}));
  if (viewerProfile) caption += QStringLiteral("   ") + ToQString(LoadResString(40004)) + QStringLiteral("   ");
  // QFile::decodeName turns the local 8-bit file name into a QString, so names outside ASCII show
  // correctly.
  if (!fileName.empty()) caption += QStringLiteral("    [") + QFile::decodeName(fileName.c_str()) + QStringLiteral("]");
  return caption;
}

std::array<int, 2> CentredPosition(int ownerLeft, int ownerTop, int ownerWidth, int ownerHeight, int boxWidth,
                                   int boxHeight) {
  // Integer division truncates toward zero, as the offsets must.
  const int dx = (ownerWidth - boxWidth) / 2;
  const int dy = (ownerHeight - boxHeight) / 2;
  // Example: an owner at left 10 that is 100 wide, with a box 40 wide, gives dx 30 and x 40. A box
  // 120 wide gives dx -10, which is clamped to 0, so x is 10.
  return {ownerLeft + (dx < 0 ? 0 : dx), ownerTop + (dy < 0 ? 0 : dy)};
}

}  // namespace ovr
