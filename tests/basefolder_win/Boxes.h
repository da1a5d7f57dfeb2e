// Closes every dialog of this process that appears while an action runs (on a
// thread of the test, as the action's modal loop keeps the main thread), and
// records what each one showed.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/browsefolder_win/DialogDriver.h"

struct SeenBox {
    std::string title;
    std::vector<std::string> texts;
    bool has(const std::string& text) const {
        for (const auto& t : texts)
            if (t == text) return true;
        return false;
    }
};

class BoxCloser {
public:
    // `look` runs on each dialog before it is closed with command.
    explicit BoxCloser(WPARAM command, std::function<void(HWND)> look = {})
        : thread_([this, command, look = std::move(look)] {
              while (!stop_) {
                  HWND d = dialogs::FindProcessDialog();
                  if (!d || d == last_) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                      continue;
                  }
                  last_ = d;
                  if (look) look(d);
                  boxes.push_back({dialogs::TextOf(d), dialogs::StaticTexts(d)});
                  PostMessageA(d, WM_COMMAND, command, 0);
                  dialogs::WaitFor([&] { return !IsWindow(d) || !IsWindowVisible(d); });
              }
          }) {}
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;
    ~BoxCloser() { Stop(); }
    // Call once the action has returned.
    std::vector<SeenBox>& Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return boxes;
    }
    std::vector<SeenBox> boxes;

private:
    std::atomic<bool> stop_{false};
    HWND last_ = nullptr;
    std::thread thread_;
};
