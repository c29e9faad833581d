#pragma once
// The texts that name a link: the main window's status bar shows the current link with them, and the device
// search its probes and the devices it found.
#include "platform/AnsiString.h"

namespace ovr {

class TConfigCommBase;

// String-table ids of the link kinds' names.
constexpr int kTextLinkNone = 95;      // "Inconnu"
constexpr int kTextLinkEthernet = 96;  // "Ethernet"
constexpr int kTextLinkRS485 = 97;     // "RS485"
constexpr int kTextLinkOptical = 98;   // "Optique"

// Optique [COM3:]
AnsiString OpticalLinkText(const TConfigCommBase& settings);
// RS485 [COM1:9600,Paire,1] @17
AnsiString RS485LinkText(const TConfigCommBase& settings);
// Ethernet [192.168.0.1 - 502], followed by " - [" MAC "]" when there is a MAC text.
AnsiString EthernetLinkText(const TConfigCommBase& settings, const AnsiString& macText = AnsiString());

}  // namespace ovr
