// The system's common dialogs as components: the file-open dialog and the
// colour dialog. Execute runs the dialog modally (a nested message loop, so the
// program's timers and hot keys keep arriving) and returns whether the user
// confirmed it.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "classlib/Classes.h"

enum TOpenOption : unsigned {
    ofHideReadOnly = 1,
    ofFileMustExist = 2,
    ofNoDereferenceLinks = 4,
    ofEnableSizing = 8,
};

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);

    std::string Title;
    std::string FileName;    // preset before Execute, the chosen file after it
    std::string InitialDir;
    std::string DefaultExt;
    // "description|patterns|description|patterns..."
    std::string Filter;
    // 1-based; the entry chosen last is kept for the next use.
    int FilterIndex = 1;
    unsigned Options = ofHideReadOnly | ofEnableSizing;
    // When the dialog has appeared, before it is active.
    TNotifyEvent OnShow;

    bool Execute();
    // The dialog's own window while it is open, else nullptr.
    HWND Handle() const { return window_; }

private:
    static UINT_PTR CALLBACK Hook(HWND child, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
};

class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* owner);

    // In: the colour the dialog opens on; out: the one chosen. Black at first.
    COLORREF Color = RGB(0, 0, 0);
    // Only the look of the dialog's frame; kept for the layout's sake.
    bool Ctl3D = true;
    // The custom colours, kept by this dialog for the run.
    std::array<COLORREF, 16> CustomColors{};

    bool Execute();
};

// "a|b|c|d" as the system wants it: NUL between the parts, two NULs at the end.
std::string SystemFilter(const std::string& filter);
// The owner of a dialog the program opens now: its active window when it has
// one, else the application window.
HWND DialogOwner();
