// Template lookup in "Html.dat", preparation by the settings, and the part
// pastes and caret moves into a real edit control.
#include <gtest/gtest.h>

#include <fstream>

#include "classlib/Clipbrd.h"
#include "engine/HtmlFunc.h"
#include "engine/TargetWindow.h"

namespace {

// Handles this thread's messages for the given time. The edit control belongs to the same thread,
// so keys sent to it take effect only while this loop runs, and a test must call it before looking
// at the text or the caret.
void Pump(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

// Works on the file the program itself looks up, and removes it on both sides of a test so that no
// template is carried over.
class HtmlDat : public ::testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }
    void Write(const std::string& bytes) {
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before the next call.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        // A call with null names drops the cached copy of the file; without it a lookup could
        // still see the earlier contents.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    }
    void Remove() {
        DeleteFileA(path.c_str());
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    }
    const std::string path = HtmlDatFileName();
};

TEST_F(HtmlDat, LookupByIdentifier) {
    // 9 is the length of "\Html.dat".
    EXPECT_EQ(path.substr(path.size() - 9), "\\Html.dat");
    EXPECT_EQ(ReadTagTemplate("Kihon_Doc"), "");  // no file

    Write("[Html]\r\nKihon_Doc=<html>%CR%%SELSTR%%CR%</html>\r\n"
          "Etc_Form_Method_Get=method=\"get\"\r\nMoji_B=<b title=\"表示\">%SELSTR%</b>\r\n");
    EXPECT_EQ(ReadTagTemplate("Kihon_Doc"), "<html>%CR%%SELSTR%%CR%</html>");
    EXPECT_EQ(ReadTagTemplate("Etc_Form_Method_get"), "method=\"get\"");  // case does not matter
    EXPECT_EQ(ReadTagTemplate("Moji_B"), "<b title=\"表示\">%SELSTR%</b>");
    EXPECT_EQ(ReadTagTemplate("Moji_I"), "");

    // Edited while the program runs: the next lookup sees the change.
    Write("[Html]\r\nMoji_I=<i>%SELSTR%</i>\r\n");
    EXPECT_EQ(ReadTagTemplate("Moji_I"), "<i>%SELSTR%</i>");
    EXPECT_EQ(ReadTagTemplate("Kihon_Doc"), "");
}

TEST(PrepareTagTemplate, FollowsTheLowerCaseSettings) {
    struct Row {
        bool userTag, insTextLower, userTagNoLower;
        const char* want;
    };
    // InsTextLower turns on lower case. UserTagNoLower exempts user tags alone, so with both set a
    // built-in template still becomes "<b>". The placeholder keeps its capitals, and %CR% turns
    // into a line end.
    const Row rows[] = {
        {false, false, false, "<B>%SELSTR%</B>\r\n"},
        {false, true, true, "<b>%SELSTR%</b>\r\n"},
        {true, true, false, "<b>%SELSTR%</b>\r\n"},
        {true, true, true, "<B>%SELSTR%</B>\r\n"},
    };
    for (const auto& r : rows) {
        InsTextLower = r.insTextLower;
        UserTagNoLower = r.userTagNoLower;
        PrepareTagTemplate("<B>%SELSTR%</B>%CR%", r.userTag);
        EXPECT_EQ(TagTemplate, r.want) << r.userTag << r.insTextLower << r.userTagNoLower;
        // Four characters of "</B>" plus the line end, which counts as one although it is two
        // bytes: 4 + 1 = 5.
        EXPECT_EQ(CursorBackCount, 5);
    }
    // Both are global settings and would otherwise reach the tests that follow.
    InsTextLower = UserTagNoLower = false;
}

// A focused edit control of this thread receives the keys. One window serves
// every case: without a window manager Wine takes seconds to hide one.
class EditorWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        edit = CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }
    static void TearDownTestSuite() {
        if (edit) DestroyWindow(edit);
        edit = nullptr;
    }
    // Typed keys go to the window that has the focus, so each test starts only once the control is
    // known to hold it.
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u);
        ASSERT_NE(edit, nullptr);
        SendMessage = 0;  // the standard paste chord, at once
        SendKey_Paste = 0;
        KeyUpPaste = false;
        SetWindowTextA(edit, "");
        SetForegroundWindow(edit);
        SetFocus(edit);
        Pump(50);
        ASSERT_EQ(GetFocus(), edit);
    }
    void TearDown() override { TagTemplate.clear(); }
    std::string Text() const {
        char buf[512] = {};
        GetWindowTextA(edit, buf, sizeof buf);
        return buf;
    }
    // Without a selection its start is the caret. The offset counts bytes, so a two-byte character
    // moves it by 2.
    DWORD Caret() const {
        DWORD start = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        return start;
    }
    void SetText(const char* text) {
        SetWindowTextA(edit, text);
        // 0x7FFF lies far behind these short texts, and the control cuts it to the end.
        SendMessageA(edit, EM_SETSEL, 0x7FFF, 0x7FFF);  // caret at the end
    }
    static inline HWND edit = nullptr;
};

TEST_F(EditorWindow, PartPastes) {
    TagTemplate = "<p title=\"表\">%SELSTR%</p>";
    // The opening part is what stands before %SELSTR%, the closing part what follows it.
    PasteOpeningPart();
    Pump(200);
    EXPECT_EQ(Text(), "<p title=\"表\">");
    PasteClosingPart();
    Pump(200);
    EXPECT_EQ(Text(), "<p title=\"表\"></p>");
    // The part goes through the clipboard and stays there after the paste.
    EXPECT_EQ(Clipboard().AsText(), "</p>");
}

TEST_F(EditorWindow, PartPastesWithoutAPartOnlyBeep) {
    // A template without the placeholder has neither part, and "<%selstr%>" counts as one because
    // the placeholder must be in capitals. "%SELSTR%</b>" lacks just the opening part, so the
    // closing paste is skipped for it below.
    const char* templates[] = {"<br>", "%SELSTR%</b>", "", "<%selstr%>"};
    for (const char* t : templates) {
        Clipboard().SetAsText("kept");
        TagTemplate = t;
        PasteOpeningPart();
        if (std::string(t) != "%SELSTR%</b>") PasteClosingPart();
        Pump(100);
        EXPECT_EQ(Clipboard().AsText(), "kept") << t;
        EXPECT_EQ(Text(), "") << t;
    }
}

TEST_F(EditorWindow, CaretGoesBackToThePlaceholder) {
    // After the placeholder come 表示, a tab and "</p>": 2 + 1 + 4 = 7 steps to the left, although
    // they take 9 bytes. From the end at 12 the caret lands at 3, right behind "<p>".
    PrepareTagTemplate("<p>%SELSTR%表示%TAB%</p>", false);
    Clipboard().SetAsText(PlainText(TagTemplate));
    SendPaste();
    MoveCaretLeft(CursorBackCount);
    Pump(200);
    EXPECT_EQ(Text(), "<p>表示\t</p>");
    EXPECT_EQ(Caret(), 3u);
}

TEST_F(EditorWindow, MoveCaretLeftCountsCharacters) {
    SetText("ab表c");
    const DWORD end = Caret();
    // Zero and negative counts must send no key at all.
    for (int n : {0, -1, -100}) {
        MoveCaretLeft(n);
        Pump(50);
        EXPECT_EQ(Caret(), end) << n;
    }
    // The end is at byte 5; one step over "c" gives 4, one over "表" gives 2.
    MoveCaretLeft(2);  // over "c" and the two-byte "表"
    Pump(100);
    EXPECT_EQ(Caret(), 2u);
}

}  // namespace
