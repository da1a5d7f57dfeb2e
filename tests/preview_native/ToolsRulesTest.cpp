#include <gtest/gtest.h>

#include "engine/ToolsRules.h"

namespace {

TEST(ToolParams, WhatTheParametersAskFor) {
    struct Case {
        const char* Param;
        bool File;
        bool Folder;
    } cases[] = {
        {"-v %f", true, false}, {"%F", true, false},  {"%d", false, true},     {"%D -x", false, true},
        {"%F %D", true, true},  {"plain", false, false}, {"100%", false, false}, {"%x %", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WantsFilePath(c.Param), c.File) << c.Param;
        EXPECT_EQ(WantsFolder(c.Param), c.Folder) << c.Param;
    }
}

TEST(ToolParams, OnePassFilling) {
    const std::string file = "C:\\web\\a b.htm";
    const std::string folder = "C:\\web";
    struct Case {
        const char* Param;
        std::string File;
        std::string Folder;
        const char* Expected;
    } cases[] = {
        {"-v %f", file, "", "-v \"C:\\web\\a b.htm\""},
        {"%F %D", file, folder, "\"C:\\web\\a b.htm\" \"C:\\web\""},
        {"%f=%F", file, "", "\"C:\\web\\a b.htm\"=\"C:\\web\\a b.htm\""},
        {"plain -x", "", "", "plain -x"},
        {"%d", "C:\\", "C:\\", "\"C:\\\\\""},
        // What a path or folder brings in is never filled in again.
        {"%f %d", "C:\\w\\a%db.htm", "C:\\w%f", "\"C:\\w\\a%db.htm\" \"C:\\w%f\""},
        {"%f", "C:\\a%Fb%d.htm", "", "\"C:\\a%Fb%d.htm\""},
        {"%%f %", file, "", "%\"C:\\web\\a b.htm\" %"},
        {"ソ%f", "x", "", "ソ\"x\""},  // 0x83 0x5C then a placeholder
        {"%ソ", "x", "", "%ソ"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandToolParams(c.Param, c.File, c.Folder), c.Expected) << c.Param;
}

TEST(ToolParams, WorkFolder) {
    EXPECT_EQ(ToolWorkFolder({"t", "C:\\Tools\\check.exe", "", ""}), "C:\\Tools\\");
    EXPECT_EQ(ToolWorkFolder({"t", "check.exe", "", ""}), "");
    EXPECT_EQ(ToolWorkFolder({"t", "C:\\Tools\\check.exe", "", "D:\\作業"}), "D:\\作業");
    EXPECT_EQ(ToolWorkFolder({"t", "C:\\表\\ソ.exe", "", ""}), "C:\\表\\");
}

TEST(ToolParams, FailureMessage) {
    EXPECT_EQ(ToolFailureMessage({"検証", "C:\\nope\\check.exe", "", ""}, 2),
              "C:\\nope\\check.exe の起動に失敗しました(2)。\r\n「検証」の設定を確認して下さい。");
}

}  // namespace
