#pragma once
// The phone's screen as a desktop window (SDL2): 320 x 480 points at the chosen scale. The mouse is the
// finger, the keyboard types into the first responder, and the application's key window is drawn into
// the window whenever it may look different.
#include <functional>
#include <memory>
#include <string>

class RunLoop;
class UIWindow;

class DesktopWindow {
public:
    // nullptr, with SDL's reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<DesktopWindow> open(double scale, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Runs `loop` on the real clock together with the window's events until `quitRequested` answers yes
    // or the window is closed. `screen` gives the window to show (the application's key window).
    void run(RunLoop& loop, const std::function<std::shared_ptr<UIWindow>()>& screen,
             const std::function<bool()>& quitRequested);

    // The phone vibrates; the desktop shakes its picture for a moment instead.
    void shake();

    struct Parts;

private:
    explicit DesktopWindow(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};
