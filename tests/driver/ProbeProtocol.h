// What the driver and its probe library (loaded into the driven program by a
// window-procedure hook) say to each other. Wine does not let one process read
// another's menus, and tool-bar and tab messages carry pointers that mean
// nothing across processes, so the probe reads them inside the program.
//
// Request: one registered message per verb (ProbeMessage), sent to any window
// of the program's thread, wParam = the driver's reply window, lParam = the
// handle to read. (Wine hands a window-procedure hook the sender's pointers, so
// a request carries none.)
// Reply (before the request returns): WM_COPYDATA to the reply window,
// dwData = kProbeReply, data = lines of fields separated by kProbeField.
//   menu <HMENU>       depth, position, type, state, id, submenu, picture, caption,
//                      left, top, right, bottom on the screen (0s while not shown)  (pre-order)
//   menubar <HWND>     the same for GetMenu(HWND)
//   menurects <HMENU>  position, left, top, right, bottom  (screen; a shown pop-up's items)
//   toolbar <HWND>     index, id, style, state, left, top, right, bottom, hint
//   tabs <HWND>        index, selected, left, top, right, bottom, caption
//   keystate <vk>      GetAsyncKeyState(vk) as the program's thread reads it, in decimal
//   settle <0>         the kinds of message (QS_ flags) still queued for the thread once it
//                      has taken in every event the window system had for it, in decimal
#pragma once

#include <windows.h>

#include <string>

namespace pzdriver::probe {

constexpr ULONG_PTR kProbeReply = 0x505A4452;  // "PZDR"
constexpr char kProbeField = '\x1f';
constexpr char kProbeHookName[] = "PzProbeHook";  // exported undecorated (--kill-at)

inline UINT ProbeMessage(const char* verb) {
    return RegisterWindowMessageA((std::string("PzDriverProbe.") + verb).c_str());
}

}  // namespace pzdriver::probe
