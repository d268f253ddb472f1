#pragma once
// The application's one toast: a small rounded dark box with white centred HTML text that fades in
// over whatever shows, stays for a time that grows with the text, and fades out. A touch on it removes
// it at once. A new message replaces the one that shows; there is no queue.
//
// The application delegate makes it at start and keeps it for the whole run, adding it to the window
// on top before each message.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIWebView;

class Notifier : public UIView {
public:
    static constexpr double kFadeDuration = 0.25;
    static constexpr const char* kShowAnimation = "NotifierShow";
    static constexpr const char* kHideAnimation = "NotifierHide";

    // At x 20, y 210, 280 by 140 points.
    static std::shared_ptr<Notifier> create();
    static std::shared_ptr<Notifier> create(const CGRect& frame);

    std::string className() const override { return "Notifier"; }

    // Centres a box of that size over the application area, above the tab bar, and shows the HTML in it.
    void setMessage(const std::string& html, double withWidth, double andHeight);
    // Plain text sized in the toast's oblique font; it goes into the page as it is.
    void setPlainTextMessage(const std::string& text);
    // Loads the message (when there is one) and, when asked, fades the toast in.
    void setMessage(const std::optional<std::string>& message, bool andShow);

    void displayNotification();
    void hideNotification();
    void hideNotificationAfterTimer();
    void forceHideNotification();
    void startTimer();
    double getReadableDuration() const;
    // Keeps a once-per-run message as the message without showing it; one seen before is ignored.
    void setMessageIfUnseen(const std::optional<std::string>& message);

    // How a fade ends: the animation block's did-stop call.
    void animationDidStop(const std::string& animationId, bool finished, void* context);

    const std::optional<std::string>& message() const { return message_; }
    // Keeps the text; shows nothing.
    void setMessage(const std::optional<std::string>& message) { message_ = message; }
    const std::vector<std::string>& seenMessages() const { return seenMessages_; }
    void setSeenMessages(std::vector<std::string> seen) { seenMessages_ = std::move(seen); }
    const std::shared_ptr<UIWebView>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<UIWebView> contentView) { contentView_ = std::move(contentView); }
    bool isAnimating() const { return isAnimating_; }

    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void drawRect(const CGRect& rect) override;
    void drawBackgroundWithContext(CGContext& context);
    void layoutSubviews() override;

    // Made through `create`, which builds the page view inside once the toast is held.
    explicit Notifier(const CGRect& frame);

private:
    void initWithFrame(const CGRect& frame);
    void fade(const char* animationId, double toAlpha);
    void showEmptyPage();

    std::optional<std::string> message_;
    std::vector<std::string> seenMessages_;
    bool isAnimating_ = false;
    bool hasTappedToCancel_ = false;
    // A message that arrives while the toast fades out is shown once the fade-out is over, so that no
    // outcome of the player's action goes unseen.
    bool showAfterFadeOut_ = false;
    bool fadingOut_ = false;
    // Each fade has its number; the end of one that a touch or a newer fade replaced changes nothing.
    uint64_t currentFade_ = 0;
    std::shared_ptr<UIWebView> contentView_;
};
