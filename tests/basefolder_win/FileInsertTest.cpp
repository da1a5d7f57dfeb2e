// The file-name insertion's texts from real image files under Wine: sizes,
// relative paths, the keys, the messages and what is never pasted after them,
// and one image tag pasted into Wine's notepad.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/Clipbrd.h"
#include "classlib/FileUtils.h"
#include "engine/FileInsert.h"
#include "engine/TagInsertion.h"
#include "engine/TargetWindow.h"
#include "tests/delivery_win/Editors.h"
#include "tests/delivery_win/Host.h"
#include "tests/driver/Driver.h"
#include "tests/filetexts/ImageFiles.h"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
}

class FileTexts : public ::testing::Test {
protected:
    void SetUp() override {
        base = "C:\\pzfiles" + std::to_string(GetCurrentProcessId());
        img = base + "\\img";
        CreateDirectoryA(base.c_str(), nullptr);
        CreateDirectoryA(img.c_str(), nullptr);
        images::JpegOptions progressive, exif, thumbnail;
        progressive.progressive = true;
        progressive.components = 3;
        exif.jfif = false;
        thumbnail.afterFirst = images::ExifThumbnail(160, 120);
        files = {{img + "\\a.png", images::Png(300, 200)},
                 {img + "\\表.gif", images::Gif(30, 20, "87a")},
                 {img + "\\b.jpg", images::Jpeg(640, 480)},
                 {img + "\\p.JPEG", images::Jpeg(64, 48, progressive)},
                 {img + "\\exif.jpg", images::Jpeg(64, 48, exif)},
                 {img + "\\thumb.jpg", images::Jpeg(640, 480, thumbnail)},
                 {img + "\\wide.png", images::Png(70000, 1)},
                 {img + "\\cut.png", images::Png(300, 200).substr(0, 20)},
                 {img + "\\text.gif", "not an image at all"},
                 {img + "\\page.html", "<p>"}};
        for (const auto& [path, bytes] : files) WriteBytes(path, bytes);
        Public_Dir = base;
        SoutaiPathIns = true;
        ImageSize = true;
        InsTextLower = true;
        EditorFile.clear();
        Beeps = 0;
        InsertionBeep = CountBeep;
    }
    void TearDown() override {
        InsertionBeep = DefaultBeep;
        for (const auto& f : files) DeleteFileA(f.first.c_str());
        RemoveDirectoryA(img.c_str());
        RemoveDirectoryA(base.c_str());
    }

    // The text and the boxes shown meanwhile (each closed with OK).
    std::string Build(const std::string& file, bool ctrl, bool shift) {
        std::string text = "stale";
        boxes = pzdriver::AnswerDialogsWhile([&] { BuildFileInsertText(file, ctrl, shift, text); });
        return text;
    }

    std::string base, img;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<pzdriver::SeenDialog> boxes;
};

struct TextCase {
    const char* file;  // in img
    bool imageSize, lower, ctrl, shift;
    const char* text;
};

class FileText : public FileTexts, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FileText, FromTheRealFile) {
    const TextCase& c = GetParam();
    ImageSize = c.imageSize;
    InsTextLower = c.lower;
    EXPECT_EQ(Build(img + "\\" + c.file, c.ctrl, c.shift), c.text);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileText,
    ::testing::Values(
        TextCase{"a.png", true, true, false, false, "src=\"img/a.png\" width=\"300\" height=\"200\""},
        TextCase{"a.png", true, true, false, true, "<img src=\"img/a.png\" width=\"300\" height=\"200\" alt=\"a.png\">"},
        TextCase{"a.png", true, true, true, false, "img/a.png"},
        TextCase{"a.png", true, true, true, true, "<a href=\"img/a.png\">a.png</a>"},
        TextCase{"a.png", true, false, false, true, "<IMG SRC=\"img/a.png\" WIDTH=\"300\" HEIGHT=\"200\" ALT=\"a.png\">"},
        TextCase{"a.png", false, true, true, false, "src=\"img/a.png\" width=\"300\" height=\"200\""},
        TextCase{"a.png", false, true, false, true, "<a href=\"img/a.png\">a.png</a>"},
        TextCase{"表.gif", true, true, false, true, "<img src=\"img/表.gif\" width=\"30\" height=\"20\" alt=\"表.gif\">"},
        TextCase{"b.jpg", true, true, false, false, "src=\"img/b.jpg\" width=\"640\" height=\"480\""},
        TextCase{"p.JPEG", true, false, false, false, "SRC=\"img/p.JPEG\" WIDTH=\"64\" HEIGHT=\"48\""},
        TextCase{"thumb.jpg", true, true, false, false, "src=\"img/thumb.jpg\" width=\"640\" height=\"480\""},
        TextCase{"wide.png", true, true, false, false, "src=\"img/wide.png\" width=\"70000\" height=\"1\""},
        TextCase{"page.html", true, true, false, false, "img/page.html"},
        TextCase{"page.html", true, false, false, true, "<A HREF=\"img/page.html\">page.html</A>"}));

TEST_F(FileTexts, NoSizeGivesTheMessageAndNoText) {
    for (const char* name : {"exif.jpg", "cut.png", "text.gif"}) {
        EXPECT_EQ(Build(img + "\\" + name, false, false), "") << name;
        ASSERT_EQ(boxes.size(), 1u) << name;
        EXPECT_EQ(boxes[0].title, "Pellam Zorve");
        EXPECT_TRUE(boxes[0].Has("イメージの縦横サイズを取得できませんでした。")) << name;
    }
}

TEST_F(FileTexts, MissingBaseFolderGivesTheFileNameAfterItsMessage) {
    Public_Dir = base + "\\gone";
    EXPECT_EQ(Build(img + "\\a.png", false, false), "src=\"a.png\" width=\"300\" height=\"200\"");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Has("相対パスの取得に失敗したのでファイル名のみ入力します。"));
}

// The base-folder field takes "C:/folder" as well.
TEST_F(FileTexts, ABaseFolderWrittenWithSlashesGivesThePathBelowIt) {
    std::replace(Public_Dir.begin(), Public_Dir.end(), '\\', '/');
    ASSERT_EQ(Public_Dir.find('\\'), std::string::npos) << Public_Dir;
    EXPECT_EQ(Build(img + "\\a.png", true, true), "<a href=\"img/a.png\">a.png</a>");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileTexts, RelativePathsOffGiveTheBareName) {
    SoutaiPathIns = false;
    EXPECT_EQ(Build(img + "\\a.png", true, true), "<a href=\"a.png\">a.png</a>");
    EXPECT_EQ(Build(img + "\\a.png", false, true), "<img src=\"a.png\" width=\"300\" height=\"200\" alt=\"a.png\">");
    EXPECT_TRUE(boxes.empty());
}

// Without a base folder and without an editor to read the folder from: the
// editor routine's message, then no text at all, never src="" or href="".
TEST_F(FileTexts, NoEditorFolderGivesNoTextAfterOneMessage) {
    Public_Dir.clear();
    for (bool ctrl : {false, true})
        for (bool shift : {false, true}) {
            EXPECT_EQ(Build(img + "\\a.png", ctrl, shift), "") << ctrl << shift;
            EXPECT_EQ(boxes.size(), 1u) << "only the editor routine's message";
        }
}

TEST_F(FileTexts, AnImageOpenByAnotherProgramIsStillRead) {
    HANDLE other = CreateFileA((img + "\\a.png").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Build(img + "\\a.png", false, false), "src=\"img/a.png\" width=\"300\" height=\"200\"");
    CloseHandle(other);
}

TEST_F(FileTexts, AFileThatCannotBeOpenedRaisesTheFileError) {
    const std::string missing = img + "\\none.png";
    std::string text;
    try {
        BuildFileInsertText(missing, false, false, text);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + missing + " は開けません");
    }
}

TEST_F(FileTexts, NoFileBeeps) {
    EXPECT_EQ(Build("", false, false), "");
    EXPECT_EQ(Beeps, 1);
}

// As the file-name command finishes: the text on the clipboard, the editor
// forward, the paste.
TEST_F(FileTexts, ImageTagPastedIntoNotepad) {
    EditorProcess notepad;
    ASSERT_TRUE(notepad.StartNotepad());
    ASSERT_TRUE(PumpUntil([&] { return FindTargetWindow() == notepad.Main(); }, 10000));
    const std::string text = Build(img + "\\a.png", false, true);
    ASSERT_EQ(text, "<img src=\"img/a.png\" width=\"300\" height=\"200\" alt=\"a.png\">");
    Clipboard().SetAsText(text);
    ActivateTargetWindow();
    SendPaste();
    EXPECT_TRUE(PumpUntil([&] { return notepad.Text() == text; }, 10000)) << notepad.Text();
}

}  // namespace
