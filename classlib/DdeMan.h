// TDdeClientConv: a client conversation over the Windows DDE management
// library, text format only. Each object has a DDEML instance of its own for
// its whole life; every handle it makes (string handles, the conversation, the
// reply data, a started server's process) is freed on every path, and the
// destructor disconnects and uninitialises.
//
//   TDdeClientConv conv(nullptr);
//   conv.ServiceApplication = "\"c:\\program files\\browser\\browser\" -nohome";
//   if (conv.SetLink("Iexplore", "WWW_OpenURL")) conv.RequestData(item);
//   conv.CloseLink();
#pragma once

#include <windows.h>
#include <ddeml.h>

#include <optional>
#include <string>

#include "classlib/Classes.h"

class TDdeClientConv : public TComponent {
public:
    explicit TDdeClientConv(TComponent* owner);
    ~TDdeClientConv() override;

    // Command line run when a server does not answer the first connection.
    // It is run at most once in the life of the object, so a server that
    // never answers is not started again by the next link.
    std::string ServiceApplication;
    // Milliseconds a request waits for its reply.
    DWORD RequestTimeout = 10000;
    // How long a started server is given to become idle before the second try;
    // this thread's messages are handled meanwhile.
    DWORD StartIdleTimeout = 30000;

    // Closes the open conversation and opens one on service and topic at once.
    // When no server answers: runs ServiceApplication (minimised, not
    // activated) when it is set and not run yet, waits (handling messages)
    // until the started program is idle and tries once more. True when a
    // conversation is open.
    bool SetLink(const std::string& service, const std::string& topic);
    void CloseLink();
    bool Connected() const { return conv_ != nullptr; }
    // Whether this object has tried to run ServiceApplication.
    bool ServiceStarted() const { return serviceStarted_; }

    // The server's reply to a CF_TEXT request of item, up to its first NUL;
    // nullopt when no conversation is open, the server refuses or the
    // request times out.
    std::optional<std::string> RequestData(const std::string& item);

private:
    HCONV Connect(const std::string& service, const std::string& topic) const;
    void StartServiceApplication();

    DWORD inst_ = 0;
    HCONV conv_ = nullptr;
    bool serviceStarted_ = false;
};
