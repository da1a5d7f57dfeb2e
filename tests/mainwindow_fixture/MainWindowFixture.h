// The main window as the program builds it, made in the test's own process
// from a settings file the test writes beside its executable (the program
// keeps its settings beside itself). The hook library must lie beside the
// test: without it the start ends the application.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classlib/Application.h"
#include "ui/MainForm.h"

class MainWindowFixture : public ::testing::Test {
protected:
    // Ends the application, then removes the settings file.
    void TearDown() override;

    // Writes the settings, then makes the application and its main window as
    // the program's start does; an application made before ends first.
    void Start(const std::string& settings);
    // Ends the application: the main window saves the settings.
    void Stop() { app.reset(); }
    static TPlZorveMain& Main() { return *PlZorveMain; }
    // A value of the settings file, "<none>" when the key is missing.
    static std::string ReadIni(const char* section, const char* key);

    std::unique_ptr<TApplication> app;
};
