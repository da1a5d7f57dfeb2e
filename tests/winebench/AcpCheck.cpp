// Every Wine test runs in code page 932; stop them all with a clear message otherwise.
#include <windows.h>

#include <cstdio>

int main() {
  UINT acp = GetACP();
  if (acp != 932) {
    std::printf("The Wine bench runs with ANSI code page %u, not 932 (Japanese). "
                "Start it with scripts/winebench.sh, which sets LANG/LC_ALL=ja_JP.UTF-8.\n", acp);
    return 1;
  }
  std::printf("ANSI code page 932\n");
  return 0;
}
