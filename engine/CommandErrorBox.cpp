#include "engine/CommandErrorBox.h"

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "engine/TargetWindow.h"

void ShowCommandError(const std::string& text) {
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (Application) SetForegroundWindow(Application->Handle());
    MessageBoxA(main ? main->HandleIfAllocated() : nullptr, text.c_str(), "Pellam Zorve", MB_OK | MB_ICONERROR);
    if (Application && (!main || !main->Visible() || IsIconic(Application->Handle())))
        SetForegroundWindow(FindTargetWindow());
}
