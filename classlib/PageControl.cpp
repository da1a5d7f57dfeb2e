#include "classlib/PageControl.h"

#include <algorithm>

// ------------------------------------------------------------------ TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    // Hidden until its page control makes it the active page.
    TWinControl::SetVisible(false);
}

void TTabSheet::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    if (pageControl_) pageControl_->RemovePage(this);
    pageControl_ = nullptr;
    TWinControl::SetParent(parent);
    if (auto* pages = dynamic_cast<TPageControl*>(parent)) {
        pageControl_ = pages;
        pages->InsertPage(this);
    }
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TTabSheet::SetCaption(const std::string& caption) {
    TWinControl::SetCaption(caption);
    if (pageControl_) pageControl_->UpdateTabCaption(this);
}

// --------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 289, 193);
}

void TPageControl::BeforeDestruction() {
    for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
    pages_.clear();
    active_ = nullptr;
    TWinControl::BeforeDestruction();
}

void TPageControl::CreateParams(TCreateParams& p) {
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TAB_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)initialised;
    TWinControl::CreateParams(p);
    p.SystemClass = WC_TABCONTROLA;
    p.Style |= WS_CLIPCHILDREN;
    if (multiLine_) p.Style |= TCS_MULTILINE;
}

void TPageControl::CreateWindowHandle(const TCreateParams& p) {
    TWinControl::CreateWindowHandle(p);
    // Tabs as wide as their captions: nine short ones fit the main window's pages.
    SendMessageA(HandleIfAllocated(), TCM_SETMINTABWIDTH, 0, 0);
    RebuildTabs();
}

void TPageControl::InsertPage(TTabSheet* page) {
    pages_.push_back(page);
    if (!active_) active_ = page;
    RebuildTabs();
}

void TPageControl::RemovePage(TTabSheet* page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    if (active_ == page) active_ = pages_.empty() ? nullptr : pages_.front();
    if (!Destroying()) RebuildTabs();
}

void TPageControl::RebuildTabs() {
    HWND h = HandleIfAllocated();
    if (!h || Destroying()) {
        ShowActive();
        return;
    }
    SendMessageA(h, TCM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        std::string text = pages_[i]->Caption();
        item.pszText = text.data();
        SendMessageA(h, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageA(h, TCM_SETCURSEL, ActivePageIndex(), 0);
    LayoutPages();
    ShowActive();
}

void TPageControl::UpdateTabCaption(TTabSheet* page) {
    HWND h = HandleIfAllocated();
    const int index = page->PageIndex();
    if (!h || index < 0) return;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    std::string text = page->Caption();
    item.pszText = text.data();
    SendMessageA(h, TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
    LayoutPages();  // a caption can change the number of tab rows
}

void TPageControl::LayoutPages() {
    HWND h = HandleIfAllocated();
    if (!h) return;
    RECT r;
    GetClientRect(h, &r);
    SendMessageA(h, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    for (TTabSheet* p : pages_)
        p->SetBounds(r.left, r.top, std::max<int>(r.right - r.left, 0), std::max<int>(r.bottom - r.top, 0));
}

void TPageControl::ShowActive() {
    // Show the new page before hiding the old, so the area never shows empty.
    if (active_) active_->TWinControl::SetVisible(true);
    for (TTabSheet* p : pages_)
        if (p != active_) p->TWinControl::SetVisible(false);
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this) return;
    active_ = page;
    if (HWND h = HandleIfAllocated()) SendMessageA(h, TCM_SETCURSEL, ActivePageIndex(), 0);
    ShowActive();
}

void TPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[index] : nullptr);
}

void TPageControl::SetMultiLine(bool multiLine) {
    if (multiLine == multiLine_) return;
    multiLine_ = multiLine;
    if (HWND h = HandleIfAllocated()) {
        LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
        style = multiLine ? (style | TCS_MULTILINE) : (style & ~static_cast<LONG_PTR>(TCS_MULTILINE));
        SetWindowLongPtrA(h, GWL_STYLE, style);
        LayoutPages();
        InvalidateRect(h, nullptr, TRUE);
    }
}

void TPageControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CN_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
        if (hdr->code == TCN_SELCHANGE) {
            const int index = static_cast<int>(SendMessageA(HandleIfAllocated(), TCM_GETCURSEL, 0, 0));
            active_ = index >= 0 && index < PageCount() ? pages_[index] : nullptr;
            ShowActive();
            m.Result = 0;
            return;
        }
        break;
    }
    case WM_SIZE:
        TWinControl::WndProc(m);
        LayoutPages();
        return;
    default:
        break;
    }
    TWinControl::WndProc(m);
}
