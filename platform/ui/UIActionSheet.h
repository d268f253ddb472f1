#pragma once
// An action sheet: a title and a column of buttons rising from the bottom of the screen. The
// destructive button, when there is one, comes first and is red; the cancel button comes last.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIModalPanel.h"

class UIActionSheet;

// Every call is optional; they come in the same order as an alert's.
class UIActionSheetDelegate {
public:
    virtual ~UIActionSheetDelegate() = default;
    virtual void willPresentActionSheet(UIActionSheet& actionSheet) { (void)actionSheet; }
    virtual void didPresentActionSheet(UIActionSheet& actionSheet) { (void)actionSheet; }
    virtual void clickedButtonAtIndex(UIActionSheet& actionSheet, int buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
    virtual void willDismissWithButtonIndex(UIActionSheet& actionSheet, int buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
    virtual void didDismissWithButtonIndex(UIActionSheet& actionSheet, int buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
};

class UIActionSheet : public UIModalPanel {
public:
    // The delegate is not held.
    UIActionSheet(const std::string& title, const std::shared_ptr<UIActionSheetDelegate>& delegate,
                  const std::optional<std::string>& cancelButtonTitle,
                  const std::optional<std::string>& destructiveButtonTitle,
                  const std::vector<std::string>& otherButtonTitles = {});

    std::string className() const override { return "UIActionSheet"; }

    const std::string& title() const { return title_; }
    std::shared_ptr<UIActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIActionSheetDelegate>& delegate) { delegate_ = delegate; }
    int destructiveButtonIndex() const { return destructiveButtonIndex_; }

    // The sheet rises over the whole window, whichever view it is shown from.
    void showInView(const std::shared_ptr<UIView>& view);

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
    double titleHeight() const;

    std::string title_;
    std::weak_ptr<UIActionSheetDelegate> delegate_;
    int destructiveButtonIndex_ = -1;
};
