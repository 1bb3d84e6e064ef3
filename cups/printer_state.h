// The printer's information block as CUPS shows a printer's state. The block is the printer's
// text, fields separated by ';': the model first, then fields of a keyword and a value:
//   FW 2.14                  the firmware
//   INK C80 M75 Y90 K60      each ink's level in percent (C, M, Y, K)
//   LOW 10                   the level at or below which the printer calls an ink low
//   MSG Roll nearly empty    the printer's own message
//   ALERT PAPER-LOW,INK-LOW  what the printer warns of (Printer_Alerts)
// Inks become the marker attributes, the message the printer's marker message (which outlasts the
// job; the state message CUPS clears when the job ends), alerts its state reasons; the rest is
// logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Printer_Alert {
    std::string_view word;
    std::string_view reason;
};

// The alerts the printer may name, with the CUPS printer state reason of each.
inline constexpr Printer_Alert Printer_Alerts[] = {
    {"PAPER-OUT", "media-empty-warning"},     {"PAPER-LOW", "media-low-warning"},
    {"PAPER-JAM", "media-jam-warning"},       {"COVER-OPEN", "cover-open-warning"},
    {"INK-LOW", "marker-supply-low-warning"}, {"INK-OUT", "marker-supply-empty-warning"}};

// The filter's report lines ("ATTR: ...", "STATE: ...", "DEBUG: ..."). Every
// reason of Printer_Alerts the block does not name is cleared, so that a warning goes once the
// printer stops giving it. Control characters of the block are blanks, so that no text of the
// printer starts a report line of its own.
struct Printer_State {
    std::vector<std::string> lines;
    // The printer's message, for the printer's state message while the job runs; empty when the
    // block holds none.
    std::string message;
};

// `block` is the block as the plug-in received it, zero-filled behind the text.
Printer_State printer_state(std::string_view block);
