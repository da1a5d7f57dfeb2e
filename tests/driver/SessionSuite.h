// A suite of end-to-end cases that share one program start: the suite's
// SetUpTestSuite makes the session `s_` and starts it (an EditorSession, one
// derived from it, or a session of the suite's own with the same `main` and
// `probe`); it ends after the suite's last case. A case runs only when the
// program came up.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/driver/Driver.h"

namespace pzdriver {

template <class Session = EditorSession>
class SessionSuite : public ::testing::Test {
protected:
    static void TearDownTestSuite() { s_.reset(); }
    void SetUp() override {
        ASSERT_NE(s_, nullptr);
        ASSERT_NE(s_->main, nullptr);
        ASSERT_NE(s_->probe, nullptr);
    }

    static Notepad& Pad() { return *s_->pad; }
    static HWND Tabs() { return TabsOf(s_->main); }
    // The tool bar of the page shown now.
    static HWND ShownToolBar() { return ShownToolBarOf(s_->main); }

    static inline std::unique_ptr<Session> s_;
};

}  // namespace pzdriver
