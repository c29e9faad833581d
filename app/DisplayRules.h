#pragma once
// What the main window's display shows of a configuration: the groups a model has, the ratio lines a wiring
// diagram uses, and every text of the description, metrology, communication and channel groups. Pure functions
// of the records, so that the display only copies their results into its widgets.
#include <array>
#include <cstdint>

#include "model/CatalogueIds.h"
#include "model/DeviceModels.h"
#include "model/Diagrams.h"
#include "platform/AnsiString.h"

namespace ovr {

class TStrCommEthernet;
class TStrCommRS485;
class TStrDescription;
class TStrParam;
class TStrVoieX;

// The groups of the display that a model has.
struct BodyLayout {
  bool metrology = false;            // the model is known
  int channels = 0;                  // channel groups 1..channels are shown
  CommCardKind card = CardKindNone;  // which communication group is shown
  bool operator==(const BodyLayout&) const = default;
};
BodyLayout BodyLayoutOf(ModelId model);

// The text id that names a card kind: 4050 "Aucune", 4052 "RS485", 4051 "Ethernet".
CommCardId CommCardTextId(CommCardKind card);

// The transformer ratio lines that a diagram's inputs use, with the captions of the two VT lines. A direct
// voltage makes the VT secondary the nominal voltage; the three-phase network types 2001-2004 give the VT
// captions " (Ph-Ph)".
struct RatioLines {
  bool vtPrimary = true;
  bool vtSecondary = true;
  bool ct = true;  // CT primary and secondary
  AnsiString vtPrimaryLabel;
  AnsiString vtSecondaryLabel;
};
RatioLines RatioLinesOf(InputKind kind, NetworkTypeId network);

// A transformer ratio with thousands grouping and no decimals.
AnsiString RatioText(int32_t value);

struct DescriptionTexts {
  AnsiString model, number, supply, firmware, outputType, outputCount;
};
DescriptionTexts TextsOfDescription(const TStrDescription& description);

struct MetrologyTexts {
  AnsiString network, vtPrimary, vtSecondary, ctPrimary, ctSecondary, frequency, diagram;
};
MetrologyTexts TextsOfMetrology(const TStrParam& param);

struct Rs485Texts {
  AnsiString address, speed, parity, stopBits, turnaround;
};
Rs485Texts TextsOfRs485(const TStrCommRS485& rs485);

// The title of a print job of the configuration (the main window and the label): the model's text, then a
// blank and the device number when there is one.
AnsiString PrintJobTitle(const TStrDescription& d);

struct EthernetTexts {
  AnsiString address, mask, gateway, port;
};
EthernetTexts TextsOfEthernet(const TStrCommEthernet& ethernet);

// A class at or above this is out of class (shown on red).
constexpr double kOutOfClass = 99.0;

// Everything a channel group shows. The points are minimum, knee and maximum.
struct ChannelView {
  bool fault = false;
  AnsiString measureCaption;  // "Etendue de mesure (V)"
  AnsiString outputCaption;   // "Etendue de sortie (mA)"
  AnsiString quantity, responseTime, transfer;
  bool doubleSlope = false;  // knee texts and labels, and the second class, are shown
  std::array<AnsiString, 3> measure;
  std::array<AnsiString, 3> measureWord;  // quadrant ("Ind.", "Cap.") or prefix (" ", "k", "M", "G")
  std::array<AnsiString, 3> output;
  double classValue = 0;  // whole range, or the first slope of a double slope
  double upperClassValue = 0;
  AnsiString classText, upperClassText;
  bool classOut = false, upperClassOut = false;
  AnsiString overrunMin, overrunMax;
};
ChannelView ViewOfChannel(const TStrVoieX& channel, const TStrParam& param, OutputRangeId outputType);

}  // namespace ovr
