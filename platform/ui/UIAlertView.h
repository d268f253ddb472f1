#pragma once
// An alert: a title, a message and buttons on a rounded translucent blue panel in the middle of the
// screen. The cancel button, when there is one, has index 0; `addButtonWithTitle` adds the others in
// order. Owners may add views of their own (a text field) and move the panel in `willPresentAlertView`.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIModalPanel.h"

class UIAlertView;

// Every call is optional. In the order the platform makes them: will-present and did-present when the
// alert shows; on a tap clicked, then will-dismiss, then did-dismiss, all with the button's index.
class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void willPresentAlertView(UIAlertView& alertView) { (void)alertView; }
    virtual void didPresentAlertView(UIAlertView& alertView) { (void)alertView; }
    virtual void clickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
    virtual void willDismissWithButtonIndex(UIAlertView& alertView, int buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
    virtual void didDismissWithButtonIndex(UIAlertView& alertView, int buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
};

class UIAlertView : public UIModalPanel {
public:
    static constexpr double kWidth = 284;

    // The delegate is not held. No cancel title gives an alert with only the other buttons.
    static std::shared_ptr<UIAlertView> create(const std::string& title, const std::string& message,
                                               const std::shared_ptr<UIAlertViewDelegate>& delegate,
                                               const std::optional<std::string>& cancelButtonTitle,
                                               const std::vector<std::string>& otherButtonTitles = {});
    UIAlertView(const std::string& title, const std::string& message,
                const std::shared_ptr<UIAlertViewDelegate>& delegate,
                const std::optional<std::string>& cancelButtonTitle,
                const std::vector<std::string>& otherButtonTitles = {});

    std::string className() const override { return "UIAlertView"; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::string& message() const { return message_; }
    void setMessage(const std::string& message);
    std::shared_ptr<UIAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIAlertViewDelegate>& delegate) { delegate_ = delegate; }

    // From here the application keeps the alert alive until it is dismissed.
    void show() { enqueue(); }

    void drawRect(const CGRect& rect) override;

protected:
    CGRect frameInWindow(const CGRect& windowBounds) override;
    std::vector<CGRect> layOutButtons() const override;
    void notifyWillPresent() override;
    void notifyDidPresent() override;
    void notifyClicked(int index) override;
    void notifyWillDismiss(int index) override;
    void notifyDidDismiss(int index) override;

private:
    // Two buttons sit side by side; any other number is stacked, the cancel button at the bottom.
    bool buttonsSideBySide() const { return numberOfButtons() == 2; }
    double textHeight() const;
    CGRect titleRect() const;
    CGRect messageRect() const;

    std::string title_;
    std::string message_;
    std::weak_ptr<UIAlertViewDelegate> delegate_;
};
