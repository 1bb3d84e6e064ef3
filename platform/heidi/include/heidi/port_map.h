// The host's port map: where the output of a plot configuration's port goes on this machine.
// A host setting, made by the host application or a test. A destination is written
// "file:PATH" (a POSIX path, the file is replaced by every job) or "tcp:A.B.C.D:PORT" (a raw
// socket to a numeric IPv4 address). A port that is not mapped and is named "IP_A.B.C.D" goes to
// "tcp:A.B.C.D:9100". Port names are compared without regard to case.
#pragma once

#include <windows.h>

#include <string>

namespace HT_Port_Map {

// False, with the map unchanged, when the destination is not written as above.
bool set(const WCHAR* port, const std::string& destination);
void remove(const WCHAR* port);
void clear();
// The destination of the port, the default one included; empty when the port goes nowhere.
std::string find(const WCHAR* port);

// How long a connection may take to come up, and a send to be accepted, before the output
// counts as failed. Both default to 10000; a value below 1 counts as 1.
void set_connect_timeout(int milliseconds);
void set_send_timeout(int milliseconds);
int get_connect_timeout();
int get_send_timeout();

} // namespace HT_Port_Map
