// The file-name and link texts without files or windows: relative paths, the
// text forms in both cases, the extension dispatch and the base-folder display.
#include <gtest/gtest.h>

#include <string>

#include "classlib/SysUtils.h"
#include "engine/FileTexts.h"
#include "engine/SettingsFile.h"

namespace {

// One row of the path table: base folder, file, and the text expected for that pair. All three
// point at string literals, so a row can be copied freely and stays valid for the whole run.
struct RelCase {
    const char* base;
    const char* file;
    const char* rel;
};

// Holds no state of its own; it only carries the row, so rows cannot influence one another.
class RelativePath : public ::testing::TestWithParam<RelCase> {};

// Folders are matched as whole names and without regard to case. From base C:\a\b\c to
// C:\a\x\y.gif the common part is C:\a, so the two base folders left over give "../../" and the
// rest gives "x/y.gif". C:\web2 and C:\web share only the drive, hence "../web/a.gif". With
// another drive or share there is no way up, and the full path comes back with slashes.
TEST_P(RelativePath, AgainstTheBaseFolderWithSlashes) {
    // The suite is instantiated without a name generator, so a failing row is known only by its
    // index; the streamed inputs identify it.
    EXPECT_EQ(RelativePathText(GetParam().base, GetParam().file), GetParam().rel)
        << GetParam().base << " | " << GetParam().file;
}

// 表 and ソ end in the byte 0x5C, the code of '\'.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelativePath,
    ::testing::Values(RelCase{"C:\\web", "C:\\web\\img\\a.png", "img/a.png"},
                      RelCase{"C:\\web\\", "C:\\web\\img\\a.png", "img/a.png"},
                      RelCase{"C:\\web", "C:\\web\\a.png", "a.png"},
                      RelCase{"C:\\web\\sub", "C:\\web\\img\\a.gif", "../img/a.gif"},
                      RelCase{"C:\\a\\b\\c", "C:\\a\\x\\y.gif", "../../x/y.gif"},
                      RelCase{"C:\\web2", "C:\\web\\a.gif", "../web/a.gif"},
                      RelCase{"C:\\web", "D:\\pics\\a.gif", "D:/pics/a.gif"},
                      RelCase{"c:\\WEB\\Img", "C:\\web\\img\\a.gif", "a.gif"},
                      RelCase{"C:\\", "C:\\a.gif", "a.gif"},
                      RelCase{"C:\\", "C:\\img\\a.gif", "img/a.gif"},
                      RelCase{"C:\\web", "C:\\a.gif", "../a.gif"},
                      RelCase{"C:\\表示", "C:\\表示\\ソフト\\a.gif", "ソフト/a.gif"},
                      RelCase{"C:\\表", "C:\\表\\a.gif", "a.gif"},
                      RelCase{"C:\\ソ\\表", "C:\\ソ\\画像\\表.png", "../画像/表.png"},
                      RelCase{"C:\\web", "D:\\表\\ソ.gif", "D:/表/ソ.gif"},
                      RelCase{"\\\\srv\\share\\web", "\\\\srv\\share\\web\\a.gif", "a.gif"},
                      RelCase{"\\\\srv\\share\\web", "\\\\other\\share\\a.gif", "//other/share/a.gif"},
                      // A base folder (or a file) written with '/' names the same folders.
                      RelCase{"C:/web", "C:\\web\\img\\a.png", "img/a.png"},
                      RelCase{"C:/web/", "C:\\web\\img\\a.png", "img/a.png"},
                      RelCase{"C:/web/sub", "C:\\web\\img\\a.gif", "../img/a.gif"},
                      RelCase{"C:\\web/sub\\", "C:\\web\\sub\\a.gif", "a.gif"},
                      RelCase{"C:\\web", "C:/web/img/a.png", "img/a.png"},
                      RelCase{"C:/表示", "C:\\表示\\ソフト\\a.gif", "ソフト/a.gif"},
                      RelCase{"//srv/share/web", "\\\\srv\\share\\web\\a.gif", "a.gif"},
                      RelCase{"C:/web", "D:\\pics\\a.gif", "D:/pics/a.gif"}));

// The drive part comes without a trailing backslash. For a network path it is server and share
// together, and a path with neither form gives an empty string.
TEST(ExtractFileDrive, DrivesAndShares) {
    EXPECT_EQ(ExtractFileDrive("C:\\web\\a"), "C:");
    EXPECT_EQ(ExtractFileDrive("\\\\srv\\share\\web"), "\\\\srv\\share");
    EXPECT_EQ(ExtractFileDrive("\\\\srv\\share"), "\\\\srv\\share");
    EXPECT_EQ(ExtractFileDrive("web\\a"), "");
}

// ---- text forms -----------------------------------------------------------------

TEST(TextForms, TheImageAndLinkTextsInBothCases) {
    const ImageDims size{300, 200};
    // True selects the lower-case words, false the upper-case ones. Only tag and attribute names
    // change; the path and the alternative text keep the case they were passed in.
    const TagWords& lower = TagWordsFor(true);
    const TagWords& upper = TagWordsFor(false);
    EXPECT_EQ(SizeAttributesText(lower, "img/a.png", size), "src=\"img/a.png\" width=\"300\" height=\"200\"");
    EXPECT_EQ(ImageTagText(lower, "img/a.png", "a.png", size),
              "<img src=\"img/a.png\" width=\"300\" height=\"200\" alt=\"a.png\">");
    EXPECT_EQ(ImageTagText(upper, "img/a.png", "a.png", size),
              "<IMG SRC=\"img/a.png\" WIDTH=\"300\" HEIGHT=\"200\" ALT=\"a.png\">");
    // The ends of the 16-bit range: a zero is written out like any other number, not dropped.
    EXPECT_EQ(SizeAttributesText(upper, "a.gif", {0, 65535}), "SRC=\"a.gif\" WIDTH=\"0\" HEIGHT=\"65535\"");
    EXPECT_EQ(LinkText(lower, "img/a.png", "a.png"), "<a href=\"img/a.png\">a.png</a>");
    EXPECT_EQ(LinkText(upper, "img/a.png", "a.png"), "<A HREF=\"img/a.png\">a.png</A>");
    // The last argument chooses between the bare attributes, where "n" goes unused, and the whole
    // tag. The expected side calls the functions checked above, so these two lines test the choice
    // alone.
    EXPECT_EQ(ImageSizeText(lower, "r", "n", {1, 2}, false), SizeAttributesText(lower, "r", {1, 2}));
    EXPECT_EQ(ImageSizeText(lower, "r", "n", {1, 2}, true), ImageTagText(lower, "r", "n", {1, 2}));
}

// The folder part goes first, then each ".url" in the remaining name, in either case: "my.url.url"
// becomes "my", not "my.url".
TEST(UrlText, TitleLosesEveryOccurrenceOfTheExtension) {
    EXPECT_EQ(UrlTitle("C:\\links\\News.url"), "News");
    EXPECT_EQ(UrlTitle("my.url.url"), "my");
    EXPECT_EQ(UrlTitle("C:\\x\\Site.URL"), "Site");
    // An extension inside a folder name has no effect on the title.
    EXPECT_EQ(UrlTitle("C:\\x.url\\plain"), "plain");
    // A byte-wise search for the last backslash would stop inside ソ and lose the start of the
    // title.
    EXPECT_EQ(UrlTitle("C:\\x\\ソフト.url"), "ソフト");

    std::string text;
    // The tag case is a global read by BuildUrlInsertText, not an argument, so it has to be set
    // before the call. It stays false after this test; another test that depends on it must set
    // its own value.
    InsTextLower = true;
    BuildUrlInsertText("C:\\links\\News.url", "u", true, text);
    EXPECT_EQ(text, "<a href=\"u\">News</a>");
    // Without the link flag the address is inserted bare. The same string is passed again still
    // holding the previous link, so this also proves that the call replaces the text and does not
    // append.
    BuildUrlInsertText("C:\\links\\News.url", "http://x/", false, text);
    EXPECT_EQ(text, "http://x/");
    InsTextLower = false;
    // An empty address still yields a complete link, with an empty HREF.
    BuildUrlInsertText("C:\\links\\News.url", "", true, text);
    EXPECT_EQ(text, "<A HREF=\"\">News</A>");
}

// ---- what the file-name insertion does ------------------------------------------

struct PlanCase {
    const char* file;
    // The setting first, then the two keys: the column order of the rows below.
    bool imageSize, ctrl, shift;
    FileInsertKind kind;
    ImageKind image;
};

class FilePlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(FilePlan, ByExtensionSettingAndKeys) {
    const PlanCase& c = GetParam();
    // The argument order differs from the row: keys first, setting last. All three are bool, so a
    // swap would compile unnoticed.
    const FileInsertPlan p = PlanFileInsert(c.file, c.ctrl, c.shift, c.imageSize);
    EXPECT_EQ(p.Kind, c.kind) << c.file;
    // Checked for every kind, so a .png that is not inserted as a sized image must report None.
    EXPECT_EQ(p.Image, c.image) << c.file;
    // ImageTag has no column because it must simply equal the Shift state, and it is compared only
    // for sized images.
    if (p.Kind == FileInsertKind::SizedImage) {
        EXPECT_EQ(p.ImageTag, c.shift);
    }
}

using K = FileInsertKind;
using I = ImageKind;
// Ctrl inverts the setting: a known image is sized when exactly one of the two is on. With both
// on, a.png falls back to RelPath, or to FileLink with Shift. Only the last extension of the file
// name counts, so a.gif.txt and a file in the folder w.png are no images; nor is .jpe. An empty
// name gives Beep.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePlan,
    ::testing::Values(PlanCase{"", true, false, false, K::Beep, I::None},
                      PlanCase{"C:\\w\\a.png", true, false, false, K::SizedImage, I::Png},
                      PlanCase{"C:\\w\\a.png", true, false, true, K::SizedImage, I::Png},
                      PlanCase{"C:\\w\\a.png", true, true, false, K::RelPath, I::None},
                      PlanCase{"C:\\w\\a.png", true, true, true, K::FileLink, I::None},
                      PlanCase{"C:\\w\\a.png", false, false, false, K::RelPath, I::None},
                      PlanCase{"C:\\w\\a.png", false, false, true, K::FileLink, I::None},
                      PlanCase{"C:\\w\\a.png", false, true, false, K::SizedImage, I::Png},
                      PlanCase{"C:\\w\\a.png", false, true, true, K::SizedImage, I::Png},
                      PlanCase{"C:\\w\\A.GIF", true, false, false, K::SizedImage, I::Gif},
                      PlanCase{"C:\\w\\a.Jpg", true, false, false, K::SizedImage, I::Jpeg},
                      PlanCase{"C:\\w\\a.jpeg", true, false, false, K::SizedImage, I::Jpeg},
                      PlanCase{"C:\\w\\a.jpe", true, false, false, K::RelPath, I::None},
                      PlanCase{"C:\\w\\a.gif.txt", true, false, true, K::FileLink, I::None},
                      PlanCase{"C:\\w.png\\readme", true, false, false, K::RelPath, I::None},
                      PlanCase{"C:\\画像\\表.gif", true, false, false, K::SizedImage, I::Gif}));

// ---- base folder ------------------------------------------------------------------

TEST(BaseFolder, DisplayFollowsTheFolderTheSwitchAndTheScreen) {
    BaseFolderDisplay d = BaseFolderDisplayFor("C:\\web", true, 1024);
    EXPECT_EQ(d.Label1, "C:\\web");
    EXPECT_EQ(d.Hint, "基本フォルダ - C:\\web");
    EXPECT_TRUE(d.SetDialogFolders);
    EXPECT_EQ(d.Label2, "");
    EXPECT_TRUE(d.LabelColours);

    // No folder puts the placeholder in both label and hint and leaves the dialog folders alone;
    // the false switch independently fills the second label.
    d = BaseFolderDisplayFor("", false, 641);
    EXPECT_EQ(d.Label1, "[自動取得]");
    EXPECT_EQ(d.Hint, "基本フォルダ - [自動取得]");
    EXPECT_FALSE(d.SetDialogFolders);
    EXPECT_EQ(d.Label2, "[相対パス入力OFF]");
    EXPECT_TRUE(d.LabelColours);

    // Together with 641 above, this pins the boundary: 640 is still too small for the label
    // colours.
    EXPECT_FALSE(BaseFolderDisplayFor("C:\\web", true, 640).LabelColours);
}

TEST(BaseFolder, OpenCommandByStyle) {
    // Style 0 opens the folder itself, so the path stays unquoted; style 1 passes it as a
    // parameter, where the space requires quotes. The outer parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(BaseFolderOpenCommand("C:\\web site", 0), (ShellOpen{"C:\\web site", ""}));
    EXPECT_EQ(BaseFolderOpenCommand("C:\\web site", 1), (ShellOpen{"explorer.exe", "/e,\"C:\\web site\""}));
    // Values on either side of the two styles give no command, not a default one.
    EXPECT_EQ(BaseFolderOpenCommand("C:\\web", 2), std::nullopt);
    EXPECT_EQ(BaseFolderOpenCommand("C:\\web", -1), std::nullopt);
}

}  // namespace
