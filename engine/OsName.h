// Name of the Windows family from the version facts, and the "/nt" switch.
// The rules are portable; GetOsName asks the running system.
#pragma once

#include <string>

#ifdef _WIN32
// OsNameOf the running system and the program's first command-line parameter.
std::string GetOsName();
#endif

// "Win3.1", "Win95", "Win98", "WinNT" or "". firstParam is the first
// command-line parameter; "/nt" in any case forces "WinNT".
std::string OsNameOf(const std::string& firstParam, unsigned long platformId, unsigned long minorVersion);

// Parameter index of a command line as the program sees it: blanks separate
// parameters, double quotes group blanks and are dropped; 0 is the program.
// "" when there is no such parameter.
std::string CommandLineParam(const std::string& commandLine, int index);
