// A tiny application for the desktop window's test: it logs every touch (in points), every key typed
// and its own termination to the file named by FW_PROBE_LOG, and on Return closes its window the way a
// person does.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ShellTestViews.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace {

void log(const std::string& line) {
    std::ofstream(std::getenv("FW_PROBE_LOG"), std::ios::app) << line << "\n" << std::flush;
}

std::string where(const UITouchSet& touches, const UIView* view) {
    const CGPoint point = touches.front()->locationInView(view);
    return std::to_string(int(point.x)) + " " + std::to_string(int(point.y));
}

class ProbeView : public TypingView {
public:
    using TypingView::TypingView;
    void touchesBegan(const UITouchSet& touches, UIEvent*) override { log("began " + where(touches, this)); }
    void touchesEnded(const UITouchSet& touches, UIEvent*) override { log("ended " + where(touches, this)); }
    void insertText(const std::string& key) override {
        if (key != "\n") {
            log("text " + key);
            return;
        }
        log("return");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    void deleteBackward() override { log("delete"); }
    // The first picture of the window: from here on the window is on the screen and takes input.
    void drawRect(const CGRect&) override {
        if (!drawn_) log("drawn");
        drawn_ = true;
    }

private:
    bool drawn_ = false;
};

class ProbeDelegate : public UIApplicationDelegate {
public:
    void applicationDidFinishLaunching(UIApplication&) override {
        window_ = std::make_shared<UIWindow>();
        auto view = std::make_shared<ProbeView>(CGRectMake(0, 20, 320, 460));
        view->setBackgroundColor(UIColor::colorWithRGB(0, 128, 0));
        window_->addSubview(view);
        window_->makeKeyAndVisible();
        view->becomeFirstResponder();
        log("launched");
    }
    void applicationWillTerminate(UIApplication&) override { log("terminated"); }

private:
    std::shared_ptr<UIWindow> window_;
};

}  // namespace

int main(int argc, char** argv) {
    return runApplication(argc, argv, [](const ShellOptions&) { return std::make_shared<ProbeDelegate>(); });
}
