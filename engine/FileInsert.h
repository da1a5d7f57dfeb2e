// The file-name insertion's texts from real files: the relative path against
// the base folder (or the edited file's folder), the image sizes read from the
// files' heads, and the text BuildFileInsertText makes of a chosen file. The
// text rules themselves live in engine/FileTexts.h.
#pragma once

#include <string>

#include "engine/FileTexts.h"
#include "engine/SettingsFile.h"

// file relative to Public_Dir, or to the edited file's folder when Public_Dir
// is "", with '/'; the file name alone when SoutaiPathIns is off or Public_Dir
// names no folder (after a message); "" when the editor's folder cannot be
// found (its routine has shown why).
std::string GetRelativePathFromBase(const std::string& file);

// The first ImageHeadBytes bytes of file (fewer for a shorter one). Others may
// read the file meanwhile. Raises EFOpenError when it cannot be opened.
std::string ReadImageHead(const std::string& file);

// The size attributes, or with imageTag the image tag, of an image; "" when
// the file is not of that format, holds no size or its relative path cannot be
// found. Raise EFOpenError for a file that cannot be opened.
void GetGifSizeText(const std::string& file, bool imageTag, std::string& text);
void GetPngSizeText(const std::string& file, bool imageTag, std::string& text);
void GetJpegSizeText(const std::string& file, bool imageTag, std::string& text);
// The image's text with its relative path; "" when that cannot be found.
void FormatImageSizeText(const std::string& file, ImageDims size, bool imageTag, std::string& text);

// The text of the file-name insertion for the keys held after the dialog
// closed; "" (after a beep or a message where one is due) when nothing is to
// be pasted.
void BuildFileInsertText(const std::string& file, bool ctrl, bool shift, std::string& text);
