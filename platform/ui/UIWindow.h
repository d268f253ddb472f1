#pragma once
// The window: the root of a view tree that the screen shows. It delivers touches to the views they
// began in, and draws the whole screen, status bar included, into a picture.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

class CGContext;
class UIApplication;
class UIImage;

class UIWindow : public UIView {
public:
    explicit UIWindow(const CGRect& frame = CGRectMake(0, 0, 320, 480));
    ~UIWindow() override;

    std::string className() const override { return "UIWindow"; }
    std::shared_ptr<UIResponder> nextResponder() const override;
    // A screen's view put straight into the window appears: its controller hears it.
    void didAddSubview(const std::shared_ptr<UIView>& subview) override;

    // Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // Drawing the screen: everything the window shows now, on black, with the status bar's black strip
    // over the top 20 points. The context's scale gives the pixels per point.
    void renderScreen(CGContext& context);
    // The screen as a picture of `scale` pixels per point (1 or 2).
    std::shared_ptr<UIImage> renderImage(double scale = 1);
    // Something may look different since the last rendering: a view changed, or an animation runs.
    bool needsDisplay() const;

    // Touches: a touch that begins goes to the view under it (hit testing in window coordinates) and
    // stays with that view until it ends or is cancelled.
    void sendEvent(UIEvent& event);
    // One finger, as the desktop shell's mouse and the tests' taps are: each call delivers one event.
    std::shared_ptr<UITouch> beginTouch(CGPoint location, int tapCount = 1);
    void moveTouch(CGPoint location);
    void endTouch(CGPoint location);
    void cancelTouch();
    // Typed text and the delete key, for the application's first responder.
    void sendText(const std::string& text);
    void sendDeleteBackward();

private:
    void deliver(const std::shared_ptr<UITouch>& touch, UITouchPhase phase, CGPoint location);

    std::weak_ptr<UIApplication> application_;
    std::shared_ptr<UITouch> finger_;
    uint64_t renderedChanges_ = 0;
    bool rendered_ = false;
};
