// The program's entry. Until the game's application delegate is built, a small stand-in screen shows
// that the window, touches and sounds work: a square follows the finger and a tap makes the popup sound.
#include <memory>

#include "platform/foundation/Resources.h"
#include "platform/graphics/UIFont.h"
#include "platform/media/AudioServices.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

namespace {

class TouchPad : public UIView {
public:
    TouchPad(const CGRect& frame, std::shared_ptr<UIView> marker)
        : UIView(frame), marker_(std::move(marker)) {
        popup_ = AudioServices::createSystemSoundID(pathForResource("popup", "wav", "sounds"));
    }
    void touchesBegan(const UITouchSet& touches, UIEvent*) override {
        follow(touches);
        if (popup_) AudioServices::playSystemSound(*popup_);
    }
    void touchesMoved(const UITouchSet& touches, UIEvent*) override { follow(touches); }

private:
    void follow(const UITouchSet& touches) { marker_->setCenter(touches.front()->locationInView(this)); }

    std::shared_ptr<UIView> marker_;
    std::optional<SystemSoundID> popup_;
};

class DemoDelegate : public UIApplicationDelegate {
public:
    void applicationDidFinishLaunching(UIApplication&) override {
        window_ = std::make_shared<UIWindow>();
        auto marker = std::make_shared<UIView>(CGRectMake(140, 200, 40, 40));
        marker->setBackgroundColor(UIColor::colorWithRGB(255, 200, 0));
        auto pad = std::make_shared<TouchPad>(CGRectMake(0, 20, 320, 460), marker);
        pad->addSubview(marker);
        pad->setBackgroundColor(UIColor::colorWithRGB(7, 103, 186));
        auto title = std::make_shared<UILabel>(CGRectMake(0, 40, 320, 40));
        title->setText("Fernwhistle");
        title->setFont(UIFont::boldSystemFontOfSize(28));
        title->setTextAlignment(UITextAlignmentCenter);
        title->setTextColor(UIColor::whiteColor());
        title->setBackgroundColor(UIColor::clearColor());
        pad->addSubview(title);
        window_->addSubview(pad);
        window_->makeKeyAndVisible();
    }

private:
    std::shared_ptr<UIWindow> window_;
};

}  // namespace

int main(int argc, char** argv) {
    return runApplication(argc, argv, [](const ShellOptions&) { return std::make_shared<DemoDelegate>(); });
}
