// A second program for the hook test: shows a window and keeps moving the
// mouse pointer over it, so that the system-wide hook runs in this process.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.lpszClassName = "HookTestMover";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(WS_EX_TOPMOST, "HookTestMover", "mover", WS_POPUP | WS_VISIBLE, 200, 200, 300, 300,
                           nullptr, nullptr, instance, nullptr);
  for (int i = 0; i < 600; ++i) {
    // Absolute moves over the window: alternate between two points inside it.
    int x = 250 + (i % 2) * 100, y = 250 + (i % 3) * 50;
    DWORD ax = static_cast<DWORD>(x * 65535 / GetSystemMetrics(SM_CXSCREEN));
    DWORD ay = static_cast<DWORD>(y * 65535 / GetSystemMetrics(SM_CYSCREEN));
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ax, ay, 0, 0);
    MSG msg;
    DWORD until = GetTickCount() + 50;
    while (GetTickCount() < until) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
  }
  DestroyWindow(w);
  return 0;
}
