/*
 * Starts an editor in a process of its own, finds its windows by process id and class, and then
 * reads and changes its controls through window messages. A Start call has to succeed before the
 * text and selection methods are of use, because they send to the handles it stored. Stop ends the
 * process and clears those handles.
 */
#include "Editors.h"

#include <algorithm>
#include <cstdio>

using namespace pzdriver;

bool EditorProcess::Launch(const std::string& commandLine) {
    try {
        process_ = Process::Start(commandLine);
    } catch (const std::exception&) {
        return false;
    }
    // The result is not used: the callers poll for the window they need, with a limit of their
    // own.
    WaitForInputIdle(process_.Handle(), 10000);
    return true;
}

bool EditorProcess::StartTestEditor(const std::string& title) {
    if (!Launch("\"" + OwnFolder() + "delivery_test_editor.exe\" " + title)) return false;
    main_ = WaitForWindowOf(process_.Id(), "PzTestEditor", 10000);
    if (!main_) return false;
    // The test editor's child controls are found by id: 1 receives the text, 2 holds the log.
    edit_ = GetDlgItem(main_, 1);
    log_ = GetDlgItem(main_, 2);
    return edit_ && log_;
}

bool EditorProcess::StartNotepad() {
    if (!Launch("notepad.exe")) return false;
    main_ = WaitForWindowOf(process_.Id(), "Notepad", 10000);
    if (!main_) return false;
    edit_ = FindWindowExA(main_, nullptr, "Edit", nullptr);
    return edit_ != nullptr;
}

bool EditorProcess::StartWindow(const std::string& className, DWORD style, DWORD exStyle) {
    char args[64];
    std::snprintf(args, sizeof args, " --window %lx %lx ", static_cast<unsigned long>(style),
                  static_cast<unsigned long>(exStyle));
    if (!Launch("\"" + OwnFolder() + "delivery_test_editor.exe\"" + args + className)) return false;
    // A hidden window counts too.
    WaitUntil([&] { return (main_ = FindWindowOf(process_.Id(), className.c_str(), false)) != nullptr; }, 10000);
    return main_ != nullptr;
}

void EditorProcess::Stop() {
    // Neither editor keeps anything worth saving, and a closing window costs
    // Wine two seconds without a window manager.
    process_.Stop();
    process_ = Process();
    main_ = edit_ = log_ = nullptr;
}

std::string EditorProcess::Text() const { return TextOf(edit_); }

std::pair<int, int> EditorProcess::Selection() const {
    // The message returns start and end packed into the low and high 16 bits, so positions have to
    // fit in 16 bits.
    const DWORD sel = static_cast<DWORD>(SendMessageA(edit_, EM_GETSEL, 0, 0));
    return {LOWORD(sel), HIWORD(sel)};
}

std::string EditorProcess::BeforeCaret() const {
    const std::string text = Text();
    // The selection counts characters and the text is bytes, so the cut is made in wide
    // characters: "前表示後" with the caret at 3 gives "前表示", six bytes. The extra element keeps the
    // buffer from being empty, since a size of 0 would only ask for the length.
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    wide.resize(std::min<std::size_t>(wide.size(), Selection().first));
    // A wide character takes at most two bytes in code page 932.
    std::string out(wide.size() * 2 + 1, '\0');
    out.resize(WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                   static_cast<int>(out.size()), nullptr, nullptr));
    return out;
}

void EditorProcess::SetText(const std::string& text) const {
    SendMessageA(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void EditorProcess::Select(int start, int end) const { SendMessageA(edit_, EM_SETSEL, start, end); }

std::string EditorProcess::Log() const { return TextOf(log_); }

void EditorProcess::ClearLog() const { SendMessageA(log_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("")); }
