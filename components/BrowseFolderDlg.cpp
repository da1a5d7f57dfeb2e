#include "components/BrowseFolderDlg.h"

#include <objbase.h>
#include <shlobj.h>

#include "classlib/Controls.h"

std::string BrowseCaption;
bool BrowseShowSelectDir = false;

namespace {

constexpr UINT kPathBytes = MAX_PATH;  // 260
// The shell's display-name, status and result buffer of the dialog open now.
char* BrowsePath = nullptr;

static_assert(sizeof(void*) != 4 || sizeof(BROWSEINFOA) == 32, "the shell's 32-bit browse record");

// COM for the shell's dialog; undone only when this call started it.
class ComScope {
public:
    ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (ok_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool ok_;
};

// The allocator and BrowsePath, given back on every way out.
class ShellBuffer {
public:
    explicit ShellBuffer(IMalloc* malloc) : malloc_(malloc) {
        BrowsePath = static_cast<char*>(malloc_->Alloc(kPathBytes));
        if (BrowsePath) BrowsePath[0] = '\0';
    }
    ~ShellBuffer() {
        if (BrowsePath) malloc_->Free(BrowsePath);
        BrowsePath = nullptr;
        malloc_->Release();
    }
    ShellBuffer(const ShellBuffer&) = delete;
    ShellBuffer& operator=(const ShellBuffer&) = delete;
    IMalloc* Malloc() const { return malloc_; }

private:
    IMalloc* malloc_;
};

int CALLBACK BrowseFolderCallback(HWND wnd, UINT msg, LPARAM lParam, LPARAM data) {
    switch (msg) {
        case BFFM_INITIALIZED: {
            RECT r{};
            GetWindowRect(wnd, &r);
            const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
            const int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
            SetWindowPos(wnd, HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
            SetWindowTextA(wnd, BrowseCaption.c_str());
            SendMessageA(wnd, BFFM_SETSELECTIONA, TRUE, data);
            if (BrowseShowSelectDir) SendMessageA(wnd, BFFM_SETSTATUSTEXTA, TRUE, data);
            break;
        }
        case BFFM_SELCHANGED:
            if (BrowseShowSelectDir && BrowsePath) {
                SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), BrowsePath);
                SendMessageA(wnd, BFFM_SETSTATUSTEXTA, TRUE, reinterpret_cast<LPARAM>(BrowsePath));
            }
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

TBrowseFolderDlg::TBrowseFolderDlg(TComponent* owner) : TComponent(owner) {}

TBrowseFolderDlg::~TBrowseFolderDlg() = default;

void TBrowseFolderDlg::SetCaption(const std::string& text) {
    caption_ = text;
    BrowseCaption = text;
}

void TBrowseFolderDlg::SetShowSelectDir(bool flag) {
    showSelectDir_ = flag;
    BrowseShowSelectDir = flag;
}

bool TBrowseFolderDlg::Execute() {
    const ComScope com;
    IMalloc* malloc = nullptr;
    if (FAILED(SHGetMalloc(&malloc)) || !malloc) return false;
    const ShellBuffer buffer(malloc);
    if (!BrowsePath) return false;

    const std::string title = TextLine2.empty() ? TextLine1 : TextLine1 + '\n' + TextLine2;
    auto* ownerControl = dynamic_cast<TWinControl*>(Owner());
    BROWSEINFOA bi{};
    bi.hwndOwner = ownerControl ? ownerControl->Handle() : nullptr;
    bi.pidlRoot = nullptr;
    bi.pszDisplayName = BrowsePath;
    bi.lpszTitle = title.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS | (showSelectDir_ ? BIF_STATUSTEXT : 0);
    bi.lpfn = BrowseFolderCallback;
    bi.lParam = reinterpret_cast<LPARAM>(Directory.c_str());
    bi.iImage = -1;

    LPITEMIDLIST list = SHBrowseForFolderA(&bi);
    if (!list) return false;
    const BOOL converted = SHGetPathFromIDListA(list, BrowsePath);
    buffer.Malloc()->Free(list);
    // A chosen item without a file-system path (it cannot be confirmed with
    // BIF_RETURNONLYFSDIRS) would leave the buffer as the callback wrote it.
    if (!converted) return false;
    Directory = BrowsePath;
    return true;
}
