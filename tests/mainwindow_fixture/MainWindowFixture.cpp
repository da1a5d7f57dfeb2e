/*
 * Runs the real application in the test's process on a settings file written just before it
 * starts, and lets a test read back what was saved.
 */
#include "tests/mainwindow_fixture/MainWindowFixture.h"

#include <windows.h>

#include "engine/Winplace.h"

namespace {

// The profile functions keep what they read: a file written anew is read afresh.
void ForgetCachedProfile(const std::string& file) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}

}  // namespace

void MainWindowFixture::Start(const std::string& settings) {
    // The old application saves its settings as it ends, so it must go before the new file is
    // written, or it would overwrite it.
    Stop();
    const std::string file = SettingsFileName();
    HANDLE f = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << file;
    DWORD written = 0;
    WriteFile(f, settings.data(), static_cast<DWORD>(settings.size()), &written, nullptr);
    CloseHandle(f);
    ForgetCachedProfile(file);
    app = std::make_unique<TApplication>();
    app->SetTitle("Pellam Zorve");
    app->CreateForm(PlZorveMain);
    ASSERT_NE(PlZorveMain, nullptr);
    ASSERT_FALSE(app->Terminated()) << "the hook library beside the test was not bound";
}

void MainWindowFixture::TearDown() {
    // Stopping saves the settings, so deleting first would let the file come back.
    Stop();
    DeleteFileA(SettingsFileName().c_str());
    ForgetCachedProfile(SettingsFileName());
}

std::string MainWindowFixture::ReadIni(const char* section, const char* key) {
    char value[512] = {};
    // Values longer than 511 bytes come back cut short.
    GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, SettingsFileName().c_str());
    return value;
}
