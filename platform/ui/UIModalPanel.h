#pragma once
// What alerts and action sheets share: a list of titled buttons, a place on top of everything in the
// key window over a dimmed backdrop, and the way they come and go. The application keeps a shown panel
// alive until it is dismissed; one panel shows at a time and the others wait in the order they were
// shown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIModalPanel : public UIView {
public:
    enum class ButtonLook { plain, cancel, destructive };

    ~UIModalPanel() override;

    // Adds a button after the others and gives its index.
    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    // Empty for an index with no button.
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(int index) { cancelButtonIndex_ = index; }
    // The index of the first button with the title; -1 when none has it.
    int buttonIndexWithTitle(const std::string& title) const;
    // Where a button lies, in the panel's coordinates, once the panel is on screen.
    CGRect buttonRectAtIndex(int index) const;
    // Where a finger goes to press the button with the title, in window coordinates; none when no
    // button of the panel on screen has it.
    std::optional<CGPoint> tapPointOfButtonWithTitle(const std::string& title) const;

    // On screen now (a panel waiting its turn is not).
    bool isVisible() const;
    // Dismissing with a button's index as if it had been tapped, but without the click call: the
    // delegate hears will-dismiss and did-dismiss with that index. A waiting panel leaves the queue.
    void dismissWithClickedButtonIndex(int index, bool animated);

    // The panel showing now, and those waiting, for the headless driver and the tests.
    static std::shared_ptr<UIModalPanel> visiblePanel();
    static std::vector<std::shared_ptr<UIModalPanel>> waitingPanels();

    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

protected:
    explicit UIModalPanel(std::vector<std::string> buttonTitles, int cancelButtonIndex);

    // Shows at once when nothing else shows, else waits its turn.
    void enqueue();
    // Where the panel goes in a window of these bounds and where its buttons go inside it.
    virtual CGRect frameInWindow(const CGRect& windowBounds) = 0;
    virtual std::vector<CGRect> layOutButtons() const = 0;
    // The delegate's calls, each class to its own delegate.
    virtual void notifyWillPresent() = 0;
    virtual void notifyDidPresent() = 0;
    virtual void notifyClicked(int index) = 0;
    virtual void notifyWillDismiss(int index) = 0;
    virtual void notifyDidDismiss(int index) = 0;

    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    // The button a finger is on now, else -1; buttons draw themselves pressed while it is.
    int pressedButtonIndex() const { return pressedButton_; }
    // Draws a button in the platform's glossy two-tone look.
    void drawButton(int index, ButtonLook look, double radius) const;

private:
    friend struct ModalPanels;
    void present();
    void dismiss(int index, bool clicked);
    int buttonAt(CGPoint point) const;

    std::vector<std::string> buttonTitles_;
    int cancelButtonIndex_ = -1;
    std::vector<CGRect> buttonRects_;
    std::shared_ptr<UIView> backdrop_;
    int pressedButton_ = -1;
    int touchedButton_ = -1;
    bool dismissed_ = false;
};
