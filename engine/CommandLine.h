// Texts of the command lines the program starts others with: the external
// tools' parameters and the browser preview's file. Portable.
#pragma once

#include <string>

// text in double quotes as one argument of a command line: trailing
// backslashes (a drive root such as C:\) are doubled so that the closing
// quote is not taken as an escaped one. A second byte 0x5C of a two-byte
// character is not a backslash.
std::string QuoteArgument(const std::string& text);
