// The settings at their defaults, a counted beep, the insertion host with
// real timers, and a test editor in front, for every delivery test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Editors.h"
#include "Host.h"
#include "classlib/Clipbrd.h"
#include "classlib/Timer.h"
#include "engine/HtmlFunc.h"
#include "engine/TagInsertion.h"
#include "engine/TargetWindow.h"
#include "engine/Winplace.h"

// The main window's part: two TTimers calling the engine's steps, and a log of
// what the engine asked of it ("t1on", "t1off", "pton", "ptoff", "ui").
class TestHost : public InsertionHost, public HostLog {
public:
    TestHost() {
        for (TTimer* t : {&timer1_, &pasteTimer_}) t->SetEnabled(false);
        timer1_.SetInterval(1);
        timer1_.SetOnTimer([this](TObject*) { Guarded(WrapWaitStep); });
        pasteTimer_.SetInterval(HasamiTime);
        pasteTimer_.SetOnTimer([this](TObject*) { Guarded(WrapPasteStep); });
    }
    void UpdateHasamiModeUI() override { Events.push_back("ui"); }
    bool PopupMode() const override { return Popup; }
    void SetTimer1Enabled(bool enabled) override {
        Events.push_back(enabled ? "t1on" : "t1off");
        timer1_.SetEnabled(enabled);
        if (enabled && OnTimer1Enabled) OnTimer1Enabled();
    }
    void SetPasteTimerEnabled(bool enabled) override {
        Events.push_back(enabled ? "pton" : "ptoff");
        pasteTimer_.SetEnabled(enabled);
        if (enabled && OnPasteTimerEnabled) OnPasteTimerEnabled();
    }
    bool Idle() const { return !timer1_.Enabled() && !pasteTimer_.Enabled(); }

    bool Popup = false;
    // Run right after the engine enabled Timer1 / PasteTimer.
    std::function<void()> OnTimer1Enabled;
    std::function<void()> OnPasteTimerEnabled;

private:
    TTimer timer1_{nullptr};
    TTimer pasteTimer_{nullptr};
};

// The editor's log without the clipboard messages its EDIT control sends
// itself for key chords.
inline std::string KeysOnly(const std::string& log) {
    std::string out;
    for (std::size_t i = 0, j; i < log.size(); i = j + 1) {
        j = log.find(' ', i);
        if (j == std::string::npos) j = log.size();
        const std::string word = log.substr(i, j - i);
        if (!word.empty() && word != "CUT" && word != "COPY" && word != "PASTE") out += word + " ";
    }
    return out;
}

// The keys that reach the editor (in front) from send(): F11 with scan code 0
// typed afterwards marks their end in the log.
inline std::string KeysSentBy(const EditorProcess& editor, const std::function<void()>& send) {
    const std::string marker = "d7a.00 u7a.00 ";
    std::string keys;
    auto marked = [&] {
        SendKeyEvent(VK_F11, 0, false);
        SendKeyEvent(VK_F11, 0, true);
        PumpUntil([&] {
            keys = KeysOnly(editor.Log());
            return keys.size() >= marker.size() &&
                   keys.compare(keys.size() - marker.size(), marker.size(), marker) == 0;
        });
        return keys.size() >= marker.size() && keys.compare(keys.size() - marker.size(), marker.size(), marker) == 0;
    };
    // Keys sent earlier (a held key's release) may still be on their way to a
    // busy editor: they reach its log before a first marker does.
    editor.ClearLog();
    if (!marked()) return "no marker before: " + keys;
    editor.ClearLog();
    send();
    if (!marked()) return "no marker: " + keys;
    return keys.substr(0, keys.size() - marker.size());
}

class Delivery : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 932u) << "the tests need the Japanese code page";
        StartFromTestSettings();
        HasamiMode = PasteHasamiOff = NoSelStr_TagPaste = false;
        InsTextLower = UserTagNoLower = false;
        CursorBak = true;
        host = std::make_unique<TestHost>();
        SetInsertionHost(host.get());
        RemoveFiles();
        ASSERT_NO_FATAL_FAILURE(StartTargetEditor(editor, "delivery-editor-A"));
    }
    void TearDown() override {
        EXPECT_EQ(host->Errors, std::vector<std::string>{});
        SetInsertionHost(nullptr);
        host.reset();
        InsertionBeep = DefaultBeep;
        RemoveFiles();
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    }
    static void WriteHtmlDat(const std::string& lines) { WriteFile(HtmlDatFileName(), "[Html]\r\n" + lines); }
    static void WriteSettings(const std::string& text) { WriteFile(SettingsFileName(), text); }
    static void RemoveFiles() {
        for (const std::string& path : {HtmlDatFileName(), SettingsFileName()}) {
            DeleteFileA(path.c_str());
            WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
        }
    }

    // Until the wrap paste's timers are both off again and done() holds.
    bool WaitForWrap(const std::function<bool()>& done) {
        return PumpUntil([&] { return host->Idle() && done(); }, 5000);
    }
    std::unique_ptr<TestHost> host;
    EditorProcess editor;
};
