/*
 * Checks the page control from two sides: the class's own idea of the active page, and what the
 * native tab control and the page windows report. Each test starts from page 0 with an empty log;
 * pages are then switched by clicks on tabs or by code, and the two sides must agree. Further
 * tests compare captions, page geometry and the wrapping of tabs into rows.
 */
#include <windows.h>
#include <commctrl.h>

#include "TestForm.h"

namespace {

class Pages : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        pages = form->PageControl1;
        pages->SetActivePageIndex(0);
        // Cleared after the page is selected, so nothing that the selection logs reaches the test.
        form->log.clear();
    }
    // IsWindowVisible is true only when every parent is visible too, so a page counts as shown
    // only while the form is.
    static std::vector<TTabSheet*> Shown(TPageControl* pages) {
        std::vector<TTabSheet*> shown;
        for (int i = 0; i < pages->PageCount(); ++i)
            if (IsWindowVisible(pages->Pages(i)->Handle())) shown.push_back(pages->Pages(i));
        return shown;
    }
    static int NativeSelection(TPageControl* pages) {
        return static_cast<int>(SendMessageA(pages->Handle(), TCM_GETCURSEL, 0, 0));
    }
    TPageControl* pages = nullptr;
};

TEST_F(Pages, ClickingATabShowsItsPageAlone) {
    // Page 0 is active at the start, so in this order each click changes the page.
    for (int index : {1, 2, 0}) {
        SCOPED_TRACE(index);
        RECT tab{};
        // The rectangle comes in the control's client coordinates, which is what Click sends.
        SendMessageA(pages->Handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
        Click(pages->Handle(), Centre(tab));
        EXPECT_EQ(pages->ActivePageIndex(), index);
        EXPECT_EQ(pages->ActivePage(), pages->Pages(index));
        EXPECT_EQ(Shown(pages), std::vector<TTabSheet*>{pages->Pages(index)});
    }
}

TEST_F(Pages, ActivePageSetByCode) {
    pages->SetActivePageIndex(2);
    EXPECT_EQ(pages->ActivePage(), form->TabSheet1);
    EXPECT_EQ(NativeSelection(pages), 2);
    EXPECT_EQ(Shown(pages), std::vector<TTabSheet*>{form->TabSheet1});

    pages->SetActivePage(form->TabSheet3);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    EXPECT_EQ(NativeSelection(pages), 1);

    // One index below and one above the three pages: both must leave no page selected, in the
    // class and in the native control.
    for (int outside : {-1, 9}) {
        pages->SetActivePageIndex(outside);
        EXPECT_EQ(pages->ActivePage(), nullptr);
        EXPECT_EQ(pages->ActivePageIndex(), -1);
        EXPECT_EQ(NativeSelection(pages), -1);
        EXPECT_TRUE(Shown(pages).empty());
    }
}

TEST_F(Pages, TabsShowTheCaptionsInPageOrder) {
    const std::vector<std::string> captions = {"基本", "文字", "ツール"};
    ASSERT_EQ(SendMessageA(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 3);
    for (int i = 0; i < 3; ++i) {
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(pages->Handle(), TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::string(text), captions[i]);
        EXPECT_EQ(pages->Pages(i)->PageIndex(), i);
    }
}

TEST_F(Pages, APageFillsTheDisplayAreaAndItsToolBarFillsThePage) {
    RECT area;
    GetClientRect(pages->Handle(), &area);
    // FALSE turns the control's rectangle into the area left for a page.
    SendMessageA(pages->Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    const TTabSheet* sheet = form->TabSheet2;
    EXPECT_EQ(sheet->Left(), area.left);
    EXPECT_EQ(sheet->Top(), area.top);
    EXPECT_EQ(sheet->Width(), area.right - area.left);
    EXPECT_EQ(sheet->Height(), area.bottom - area.top);
    EXPECT_GT(sheet->Height(), 20);  // room for a row of buttons under the tabs

    const TToolBar* bar = form->ToolBar3;
    EXPECT_EQ(bar->Left(), 0);
    EXPECT_EQ(bar->Top(), 0);
    EXPECT_EQ(bar->Width(), sheet->Width());
    EXPECT_EQ(bar->Height(), sheet->Height());
}

TEST_F(Pages, MultiLineTabsWrapIntoRowsAboveThePage) {
    auto* multi = Create<TPageControl>(form);
    multi->SetParent(form->Panel8);
    // The width is kept small so that the six captions need more than one row.
    multi->SetBounds(0, 0, 180, 120);
    multi->SetMultiLine(true);
    for (const char* caption : {"一般", "貼り付け", "ホットキー1", "ホットキー2", "ホットキー3", "外部ツール"}) {
        auto* sheet = Create<TTabSheet>(form);
        sheet->SetParent(multi);
        sheet->SetCaption(caption);
    }
    const int rows = static_cast<int>(SendMessageA(multi->Handle(), TCM_GETROWCOUNT, 0, 0));
    EXPECT_GT(rows, 1);
    RECT lastRow{};
    SendMessageA(multi->Handle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&lastRow));
    EXPECT_GE(multi->Pages(0)->Top(), lastRow.bottom);
    // The form owns the control and would otherwise keep it in Panel8.
    multi->Free();
}

}  // namespace
