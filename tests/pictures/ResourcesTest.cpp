// The pictures as Windows loads them from the linked resources: a wrong
// resource name or a file windres accepted but Windows cannot read shows
// here, not first as an empty tool bar in the running program.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

HINSTANCE Self() { return GetModuleHandleA(nullptr); }

struct BitmapCase {
  const char* name;
  int w, h;
};
const BitmapCase kBitmaps[] = {
    {"IL_TOOLBT", 88 * 16, 16}, {"MYAPPICONS", 2 * 16, 16}, {"SPLASH_LOGO", 46, 47},
    {"SPLASH_TITLE", 249, 49},  {"IMAGE2", 10, 11},
};

TEST(Resources, BitmapsLoadWithTheirSizes) {
  for (const BitmapCase& c : kBitmaps) {
    SCOPED_TRACE(c.name);
    HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(Self(), c.name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bmp, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bmp, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, c.w);
    EXPECT_EQ(info.bmHeight, c.h);
    EXPECT_EQ(info.bmBitsPixel, 24);
    DeleteObject(bmp);
  }
}

// The tool bars take magenta as transparent; the top left pixel of every
// picture must be that colour once loaded.
TEST(Resources, ToolPicturesKeepTheirTransparentColour) {
  HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(Self(), "IL_TOOLBT", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(bmp, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  for (int i = 0; i < 88; ++i) EXPECT_EQ(GetPixel(dc, 16 * i, 0), RGB(255, 0, 255)) << "picture " << i;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}

struct IconCase {
  const char* name;
  int size;
};
const IconCase kIcons[] = {{"MAINICON", 32}, {"MAINICON", 16}, {"TASKTRAY", 16}};

TEST(Resources, IconsLoadInTheirSizes) {
  for (const IconCase& c : kIcons) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
    HICON icon = static_cast<HICON>(LoadImageA(Self(), c.name, IMAGE_ICON, c.size, c.size, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    ASSERT_NE(info.hbmColor, nullptr) << "a colour icon";
    ASSERT_NE(info.hbmMask, nullptr);
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, c.size);
    EXPECT_EQ(colour.bmHeight, c.size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

BOOL CALLBACK FirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR out) {
  *reinterpret_cast<std::string*>(out) = IS_INTRESOURCE(name) ? "#" : name;
  return FALSE;  // the first one is all we want
}

TEST(Resources, ProgramIconIsTheFirstIconGroup) {
  std::string first;
  EnumResourceNamesA(Self(), RT_GROUP_ICON, FirstName, reinterpret_cast<LONG_PTR>(&first));
  EXPECT_EQ(first, "MAINICON");
}

TEST(Resources, VersionInformationNamesTheProduct) {
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, data.data()));
  char* value = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\041103A4\\ProductName",
                             reinterpret_cast<void**>(&value), &len));
  EXPECT_STREQ(value, "Pellam Zorve");
}

}  // namespace
