#include "engine/FileInsert.h"

#include <optional>

#include "classlib/FileUtils.h"
#include "engine/EditorTitle.h"
#include "engine/MainWindowLink.h"
#include "engine/TagInsertion.h"

namespace {

constexpr char kNoRelativePath[] = "相対パスの取得に失敗したのでファイル名のみ入力します。";
constexpr char kNoImageSize[] = "イメージの縦横サイズを取得できませんでした。";

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

// nullopt: the editor's folder was asked for and not found.
std::optional<std::string> RelativePath(const std::string& file) {
    if (!SoutaiPathIns) return ExtractFileName(file);
    std::string base;
    if (!Public_Dir.empty()) {
        if (!DirectoryExists(Public_Dir)) {
            ShowEngineError(kNoRelativePath, BoxFraming::Unframed);
            return ExtractFileName(file);
        }
        base = Public_Dir;
    } else {
        GetHtmlPathFromEditor(true, base);
        if (base.empty()) return std::nullopt;
    }
    return RelativePathText(base, file);
}

bool FormatText(const std::string& file, ImageDims size, bool imageTag, std::string& text) {
    text.clear();
    const auto rel = RelativePath(file);
    if (!rel) return false;
    text = ImageSizeText(TagWordsFor(InsTextLower), *rel, ExtractFileName(file), size, imageTag);
    return true;
}

enum class SizeResult { Text, NoSize, NoPath };
using Reader = std::optional<ImageDims> (*)(std::string_view);

SizeResult SizeText(const std::string& file, Reader reader, bool imageTag, std::string& text) {
    text.clear();
    const std::string head = ReadImageHead(file);
    const auto size = reader(head);
    if (!size) return SizeResult::NoSize;
    return FormatText(file, *size, imageTag, text) ? SizeResult::Text : SizeResult::NoPath;
}

Reader ReaderOf(ImageKind kind) {
    switch (kind) {
        case ImageKind::Gif:
            return ReadGifSize;
        case ImageKind::Png:
            return ReadPngSize;
        case ImageKind::Jpeg:
            return ReadJpegSize;
        case ImageKind::None:
            break;
    }
    return nullptr;
}

}  // namespace

std::string GetRelativePathFromBase(const std::string& file) { return RelativePath(file).value_or(""); }

std::string ReadImageHead(const std::string& file) {
    FileHandle f(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (f.get() == INVALID_HANDLE_VALUE) throw EFOpenError(FormatS("ファイル %s は開けません", file));
    std::string head(ImageHeadBytes, '\0');
    std::size_t have = 0;
    while (have < head.size()) {
        DWORD got = 0;
        if (!ReadFile(f.get(), head.data() + have, static_cast<DWORD>(head.size() - have), &got, nullptr) || got == 0)
            break;
        have += got;
    }
    head.resize(have);
    return head;
}

void GetGifSizeText(const std::string& file, bool imageTag, std::string& text) {
    SizeText(file, ReadGifSize, imageTag, text);
}

void GetPngSizeText(const std::string& file, bool imageTag, std::string& text) {
    SizeText(file, ReadPngSize, imageTag, text);
}

void GetJpegSizeText(const std::string& file, bool imageTag, std::string& text) {
    SizeText(file, ReadJpegSize, imageTag, text);
}

void FormatImageSizeText(const std::string& file, ImageDims size, bool imageTag, std::string& text) {
    FormatText(file, size, imageTag, text);
}

void BuildFileInsertText(const std::string& file, bool ctrl, bool shift, std::string& text) {
    text.clear();
    const FileInsertPlan plan = PlanFileInsert(file, ctrl, shift, ImageSize);
    switch (plan.Kind) {
        case FileInsertKind::Beep:
            InsertionBeep();
            return;
        case FileInsertKind::SizedImage:
            // A missing relative path has had its own message; only a missing size gets this one.
            if (SizeText(file, ReaderOf(plan.Image), plan.ImageTag, text) == SizeResult::NoSize)
                ShowEngineError(kNoImageSize, BoxFraming::Unframed);
            return;
        case FileInsertKind::FileLink:
            if (const auto rel = RelativePath(file))
                text = LinkText(TagWordsFor(InsTextLower), *rel, ExtractFileName(file));
            return;
        case FileInsertKind::RelPath:
            text = RelativePath(file).value_or("");
            return;
    }
}
