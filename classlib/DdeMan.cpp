#include "classlib/DdeMan.h"

#include <vector>

#include "classlib/Application.h"

namespace {

// A client needs no callback of its own: every transaction is synchronous.
HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

class StringHandle {
public:
    StringHandle(DWORD inst, const std::string& text)
        : inst_(inst), hsz_(DdeCreateStringHandleA(inst, text.c_str(), CP_WINANSI)) {}
    ~StringHandle() {
        if (hsz_) DdeFreeStringHandle(inst_, hsz_);
    }
    StringHandle(const StringHandle&) = delete;
    StringHandle& operator=(const StringHandle&) = delete;
    HSZ get() const { return hsz_; }

private:
    DWORD inst_;
    HSZ hsz_;
};

class DataHandle {
public:
    explicit DataHandle(HDDEDATA data) : data_(data) {}
    ~DataHandle() {
        if (data_) DdeFreeDataHandle(data_);
    }
    DataHandle(const DataHandle&) = delete;
    DataHandle& operator=(const DataHandle&) = delete;
    HDDEDATA get() const { return data_; }

private:
    HDDEDATA data_;
};

class KernelHandle {
public:
    explicit KernelHandle(HANDLE h) : h_(h) {}
    ~KernelHandle() {
        if (h_) CloseHandle(h_);
    }
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

}  // namespace

TDdeClientConv::TDdeClientConv(TComponent* owner) : TComponent(owner) {
    if (DdeInitializeA(&inst_, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) inst_ = 0;
}

TDdeClientConv::~TDdeClientConv() {
    CloseLink();
    if (inst_) DdeUninitialize(inst_);
}

HCONV TDdeClientConv::Connect(const std::string& service, const std::string& topic) const {
    if (!inst_) return nullptr;
    StringHandle hszService(inst_, service);
    StringHandle hszTopic(inst_, topic);
    if (!hszService.get() || !hszTopic.get()) return nullptr;
    return DdeConnect(inst_, hszService.get(), hszTopic.get(), nullptr);
}

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic) {
    CloseLink();
    conv_ = Connect(service, topic);
    if (!conv_ && !ServiceApplication.empty() && !serviceStarted_) {
        StartServiceApplication();
        conv_ = Connect(service, topic);
    }
    return conv_ != nullptr;
}

void TDdeClientConv::CloseLink() {
    if (!conv_) return;
    DdeDisconnect(conv_);
    conv_ = nullptr;
}

void TDdeClientConv::StartServiceApplication() {
    serviceStarted_ = true;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION pi{};
    std::vector<char> commandLine(ServiceApplication.begin(), ServiceApplication.end());
    commandLine.push_back('\0');
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return;
    KernelHandle process(pi.hProcess);
    KernelHandle thread(pi.hThread);
    // A server registers its name before it first waits for input. Our windows
    // go on answering meanwhile: a browser can take many seconds to start.
    WaitForProcessIdle(process.get(), StartIdleTimeout);
}

std::optional<std::string> TDdeClientConv::RequestData(const std::string& item) {
    if (!conv_) return std::nullopt;
    StringHandle hszItem(inst_, item);
    if (!hszItem.get()) return std::nullopt;
    DataHandle reply(DdeClientTransaction(nullptr, 0, conv_, hszItem.get(), CF_TEXT, XTYP_REQUEST,
                                          RequestTimeout, nullptr));
    if (!reply.get()) return std::nullopt;
    const DWORD size = DdeGetData(reply.get(), nullptr, 0, 0);
    std::string text(size, '\0');
    if (size) DdeGetData(reply.get(), reinterpret_cast<LPBYTE>(text.data()), size, 0);
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}
