// A hook library whose SetHook is always refused, as a system that does not
// allow a system-wide hook answers. The program loads it under the real name.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL __cdecl SetHook(HWND) { return FALSE; }
extern "C" __declspec(dllexport) BOOL __cdecl UnHook() { return FALSE; }
