// Which HTML file an editor's window title names: the title rules as pure text
// logic over a pattern matcher and a file test, so they run natively.
#pragma once

#include <functional>
#include <string>

// Leftmost-longest search of pattern in text: the 1-based start (also stored in
// start) and the length, or 0 without a match. The main window's AWKStr1 in the
// program.
using TitlePatternMatch = std::function<int(const std::string& pattern, const std::string& text, int& start, int& length)>;
using FileExistsFunc = std::function<bool(const std::string& path)>;

// Leading and trailing blanks and control characters removed (bytes up to
// 0x20; never the second byte of a two-byte character).
std::string TrimBlanks(const std::string& s);

// The existing .htm or .html file that name stands for, or "": a name with one
// of those extensions must exist itself; any other name is tried with its
// extension replaced by ".htm", then by ".html".
std::string ExistingHtmlFile(const std::string& name, const FileExistsFunc& exists);

// The edited file read from the title (or, without a base folder, first from
// TeraPad's path field teraPadText); "" when no rule gives an existing file.
// With a base folder only the file name of the title's path is used, looked
// for in that folder.
std::string HtmlFileFromTitle(const std::string& title, const std::string& baseFolder, const std::string& teraPadText,
                              const TitlePatternMatch& match, const FileExistsFunc& exists);

// The folder of an edited file: no closing '\' except at a drive root ("C:\").
std::string HtmlFolderOf(const std::string& path);
