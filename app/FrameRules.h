#pragma once
// The main window's rules that depend on its state only: the command line, which actions are enabled, the
// caption and the program version text.
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "platform/AnsiString.h"

namespace ovr {

// The command line as one text: the arguments after the program name joined by single blanks.
std::string JoinCommandLine(int argc, char** argv);
// The configuration file named by a command line: a text longer than two characters that begins with a double
// quote loses its first and its last character; any other text is taken whole.
std::string CommandLineFileName(const std::string& commandLine);

// What the enabling rules look at.
struct ActionFacts {
  bool known = false;     // the configuration's model is not 1000
  bool editable = false;  // the configurator profile is active
  bool defined = false;   // the PC link dialog exists and its link has a port or address
  int outputs = 0;        // the model's number of analog outputs
  bool commCard = false;  // the model has a communication card
  bool fresnel = false;   // the wiring diagram allows the phasor diagram
};

// The actions that the rules set; the others stay enabled.
struct ActionEnables {
  bool fileSave = false;
  bool fileSaveAs = false;
  bool filePrint = false;
  bool filePrintStick = false;
  bool confDesc = false;
  bool confParam = false;
  bool confComm = false;
  std::array<bool, 4> confOut{};
  bool ecriture = false;
  bool lecture = false;
  bool visuInst = false;
  bool visuGalva = false;
  bool diagFresnel = false;
  bool diagIn = false;
  bool diagOut = false;

  bool operator==(const ActionEnables&) const = default;
};

ActionEnables EnabledActions(const ActionFacts& facts);

// The program version of the build ("major.minor.patch.build"), none when the build gives none.
using VersionNumbers = std::array<int, 4>;
std::optional<VersionNumbers> BuildVersion();
// "      version 1.2.0.0" from the string table; the empty text without version numbers.
AnsiString VersionText(const std::optional<VersionNumbers>& version);

// The caption: the program name with its version, the viewer profile's tag, the current file in brackets.
QString MakeCaption(const AnsiString& versionText, bool viewerProfile, const std::string& fileName);

// Where a box goes to be centred on its owner: the owner's position plus half the difference of the sizes, each
// offset rounded toward zero and taken as 0 when negative (a box wider than its owner starts at its left edge).
std::array<int, 2> CentredPosition(int ownerLeft, int ownerTop, int ownerWidth, int ownerHeight, int boxWidth,
                                   int boxHeight);

}  // namespace ovr
