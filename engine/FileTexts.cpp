#include "engine/FileTexts.h"

#include "classlib/SysUtils.h"
#include "engine/HtmlText.h"
#include "engine/SettingsFile.h"

const TagWords& TagWordsFor(bool insTextLower) {
    static const TagWords kLower{"img", "src=\"", "width=\"", "height=\"", "alt=\"", "<a href=\"", "</a>"};
    static const TagWords kUpper{"IMG", "SRC=\"", "WIDTH=\"", "HEIGHT=\"", "ALT=\"", "<A HREF=\"", "</A>"};
    return insTextLower ? kLower : kUpper;
}

std::string SizeAttributesText(const TagWords& w, const std::string& rel, ImageDims size) {
    return std::string(w.Src) + rel + "\" " + w.Width + std::to_string(size.Width) + "\" " + w.Height +
           std::to_string(size.Height) + "\"";
}

std::string ImageTagText(const TagWords& w, const std::string& rel, const std::string& name, ImageDims size) {
    return std::string("<") + w.ImageTag + " " + SizeAttributesText(w, rel, size) + " " + w.Alt + name + "\">";
}

std::string ImageSizeText(const TagWords& w, const std::string& rel, const std::string& name, ImageDims size,
                          bool imageTag) {
    return imageTag ? ImageTagText(w, rel, name, size) : SizeAttributesText(w, rel, size);
}

std::string LinkText(const TagWords& w, const std::string& target, const std::string& title) {
    return std::string(w.LinkStart) + target + "\">" + title + w.LinkEnd;
}

std::string UrlTitle(const std::string& urlFile) {
    const std::string name = ExtractFileName(urlFile);
    return ReplaceAll(ExtractFileExt(name), "", name);
}

void BuildUrlInsertText(const std::string& urlFile, const std::string& url, bool shift, std::string& text) {
    const TagWords& w = TagWordsFor(InsTextLower);
    text = shift ? LinkText(w, url, UrlTitle(urlFile)) : url;
}

std::string RelativePathText(const std::string& base, const std::string& file) {
    // A base typed as "C:/web" is the folder C:\web, and the folders are split
    // at '\': '/' becomes '\' first (it is never the second byte of a character).
    std::string folder = ReplaceAll("/", "\\", base);
    if (folder.empty() || LastDelimiter(folder) != folder.size() - 1 || folder.back() != '\\') folder += '\\';
    return ReplaceAllKeepSelStr("\\", "/", ExtractRelativePath(folder, ReplaceAll("/", "\\", file)));
}

ImageKind ImageKindOf(const std::string& file) {
    static const struct {
        const char* Ext;
        ImageKind Kind;
    } kExtensions[] = {{".GIF", ImageKind::Gif}, {".JPG", ImageKind::Jpeg}, {".JPEG", ImageKind::Jpeg},
                       {".PNG", ImageKind::Png}};
    const std::string ext = AsciiUpperCase(ExtractFileExt(file));
    for (const auto& e : kExtensions)
        if (ext == e.Ext) return e.Kind;
    return ImageKind::None;
}

FileInsertPlan PlanFileInsert(const std::string& file, bool ctrl, bool shift, bool imageSize) {
    if (file.empty()) return {};
    const bool sizes = imageSize != ctrl;
    const ImageKind image = sizes ? ImageKindOf(file) : ImageKind::None;
    if (image != ImageKind::None) return {FileInsertKind::SizedImage, image, shift};
    return {shift ? FileInsertKind::FileLink : FileInsertKind::RelPath, ImageKind::None, false};
}

BaseFolderDisplay BaseFolderDisplayFor(const std::string& publicDir, bool soutaiPathIns, int screenWidth) {
    BaseFolderDisplay d;
    const std::string shown = publicDir.empty() ? std::string("[自動取得]") : publicDir;
    d.Label1 = shown;
    d.Hint = "基本フォルダ - " + shown;
    d.SetDialogFolders = !publicDir.empty();
    d.Label2 = soutaiPathIns ? "" : "[相対パス入力OFF]";
    d.LabelColours = screenWidth > 640;
    return d;
}

std::optional<ShellOpen> BaseFolderOpenCommand(const std::string& folder, int kihonDirOpenStyle) {
    switch (kihonDirOpenStyle) {
        case 0:
            return ShellOpen{folder, ""};
        case 1:
            return ShellOpen{"explorer.exe", "/e,\"" + folder + "\""};
        default:
            return std::nullopt;
    }
}
