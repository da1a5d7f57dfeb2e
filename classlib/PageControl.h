// Page controls over the common tab control: one tab per sheet, in the order
// the sheets were put on it; the active sheet is shown, the others hidden.
//
//   TPageControl* pages = Create<TPageControl>(form);
//   pages->SetParent(panel); pages->SetAlign(alTop); pages->SetHeight(50);
//   TTabSheet* sheet = Create<TTabSheet>(form);
//   sheet->SetParent(pages); sheet->SetCaption("基本");
//   pages->SetActivePageIndex(0);
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "classlib/Controls.h"

class TPageControl;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);

    // A page control as parent makes this one of its pages.
    void SetParent(TWinControl* parent) override;
    TPageControl* PageControl() const { return pageControl_; }
    int PageIndex() const;
    void SetCaption(const std::string& caption) override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    void BeforeDestruction() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(index); }
    // nullptr when there is no page.
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    // An index out of range leaves no page active.
    void SetActivePageIndex(int index);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void RebuildTabs();
    void UpdateTabCaption(TTabSheet* page);
    void LayoutPages();
    void ShowActive();

    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    bool multiLine_ = false;
};
