// The host interface version a plug-in is built for and the one this hdiplot is: the version is
// part of the host libraries' names (heidi14.dll, heidi15.dll). A plug-in binds to the libraries
// of its version, so one of the other version would bring the other host's libraries into the
// process beside these: told apart by the file alone, before it is loaded.
#pragma once

#include <string>
#include <vector>

// The libraries the plug-in file names as needed (its ELF dynamic section), in its order.
// Throws Wrong_Input_Error when the path names no regular file, std::runtime_error when the file
// is no shared object.
std::vector<std::string> needed_libraries(const std::string& plugin);

// The version in the name of the host's core library among `libraries`; 0 when none is there.
int host_interface_of(const std::vector<std::string>& libraries);

// The version of the host libraries loaded into this process; 0 when none is.
int this_host_interface();

// Throws Wrong_Input_Error naming both versions when the plug-in is built for another host
// interface than this hdiplot.
void require_same_host_interface(const std::string& plugin);
