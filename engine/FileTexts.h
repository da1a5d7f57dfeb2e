// Texts of the file-name and link insertions and the decisions around them
// that need no window or file: the tag words, the four text forms, the
// relative path against a base folder, which reader an extension picks, the
// base-folder display and how the base folder is opened. Portable; the Win32
// side is engine/FileInsert.
#pragma once

#include <optional>
#include <string>

#include "engine/ImageHeaders.h"

// The seven tag words in the case InsTextLower asks for.
struct TagWords {
    const char* ImageTag;   // img
    const char* Src;        // src="
    const char* Width;      // width="
    const char* Height;     // height="
    const char* Alt;        // alt="
    const char* LinkStart;  // <a href="
    const char* LinkEnd;    // </a>
};
const TagWords& TagWordsFor(bool insTextLower);

// src="REL" width="W" height="H"
std::string SizeAttributesText(const TagWords& w, const std::string& rel, ImageDims size);
// <img src="REL" width="W" height="H" alt="NAME">
std::string ImageTagText(const TagWords& w, const std::string& rel, const std::string& name, ImageDims size);
std::string ImageSizeText(const TagWords& w, const std::string& rel, const std::string& name, ImageDims size,
                          bool imageTag);
// <a href="REL">NAME</a>, and the same for an address and a title.
std::string LinkText(const TagWords& w, const std::string& target, const std::string& title);

// A shortcut's file name with every occurrence of its extension removed.
std::string UrlTitle(const std::string& urlFile);
// The link insertion: with shift the link named after the shortcut, else the address.
void BuildUrlInsertText(const std::string& urlFile, const std::string& url, bool shift, std::string& text);

// file relative to the folder base, '\' turned to '/'; on another drive the
// full path with '/'. Either may be written with '/' or '\'.
std::string RelativePathText(const std::string& base, const std::string& file);

enum class ImageKind { None, Gif, Png, Jpeg };
// By the extension in upper case: ".GIF", ".PNG", ".JPG", ".JPEG".
ImageKind ImageKindOf(const std::string& file);

// What BuildFileInsertText does with a file and the keys held.
enum class FileInsertKind {
    Beep,        // no file
    SizedImage,  // the reader of Image, image tag by shift
    FileLink,    // <a href="REL">NAME</a>
    RelPath,     // REL
};
struct FileInsertPlan {
    FileInsertKind Kind = FileInsertKind::Beep;
    ImageKind Image = ImageKind::None;
    bool ImageTag = false;
};
// Ctrl inverts ImageSize; an extension of no image goes on as without sizes.
FileInsertPlan PlanFileInsert(const std::string& file, bool ctrl, bool shift, bool imageSize);

// What the main window shows of the base folder.
struct BaseFolderDisplay {
    std::string Label1;
    std::string Hint;          // of Panel8
    bool SetDialogFolders;     // FileNameInsDir and HtmlOpenDir become the base folder
    std::string Label2;
    bool LabelColours;         // window text and red; else the button face (small screens)
};
BaseFolderDisplay BaseFolderDisplayFor(const std::string& publicDir, bool soutaiPathIns, int screenWidth);

// ShellExecuteA("open", File, Params) for KihonDirOpenStyle; nullopt for a
// style that starts nothing.
struct ShellOpen {
    std::string File;
    std::string Params;  // "" for none
    bool operator==(const ShellOpen&) const = default;
};
std::optional<ShellOpen> BaseFolderOpenCommand(const std::string& folder, int kihonDirOpenStyle);
