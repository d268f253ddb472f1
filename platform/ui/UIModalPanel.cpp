/*
 * Takes button panels from a queue to the screen and off again. enqueue puts a panel in the shared
 * ModalPanels queue, and presentNext picks the front one when nothing is shown and has it place
 * itself over a backdrop. Touches are matched against the button rectangles made at that moment,
 * and a tap that starts and ends on one button leads to dismiss, which calls the subclass's
 * notifications, takes the panel down and lets the next one in. Subclasses supply the frame, the
 * button layout and the notifications.
 */
#include "platform/ui/UIModalPanel.h"

#include <algorithm>
#include <deque>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

namespace {

const UIColor kBackdropColor = UIColor::colorWithWhite(0, 0.4);
const UIFont kButtonFont = UIFont::boldSystemFontOfSize(18);

struct ButtonColours {
    UIModalPanel::ButtonLook look;
    UIColor top;
    UIColor bottom;
    UIColor border;
};

}  // namespace

// The panels of the running application: the one on screen and those waiting. They belong to the
// application that showed them, so a fresh application (as each test makes) starts with none.
struct ModalPanels {
    // Weak, so that this static record does not keep an application alive after its owner lets go.
    std::weak_ptr<UIApplication> application;
    std::shared_ptr<UIModalPanel> shown;
    std::deque<std::shared_ptr<UIModalPanel>> waiting;

    // Reach the panels through here: a change of application is noticed only in this call, and it
    // drops the old panels without any notification.
    static ModalPanels& current() {
        static ModalPanels panels;
        const auto application = UIApplication::sharedApplication();
        if (panels.application.lock() != application) {
            panels.shown.reset();
            panels.waiting.clear();
            panels.application = application;
        }
        return panels;
    }

    void presentNext() {
        if (shown || waiting.empty()) return;
        auto next = waiting.front();
        waiting.pop_front();
        // Set before present so that the panel counts as visible in its own notifications, and a
        // panel enqueued from one of them waits instead of showing over it.
        shown = next;
        next->present();
    }
};

UIModalPanel::UIModalPanel(std::vector<std::string> buttonTitles, int cancelButtonIndex)
    : buttonTitles_(std::move(buttonTitles)), cancelButtonIndex_(cancelButtonIndex) {
    setOpaque(false);
}

UIModalPanel::~UIModalPanel() = default;

// Add buttons before the panel is presented: the rectangles are laid out there, and a later title
// gets none.
int UIModalPanel::addButtonWithTitle(const std::string& title) {
    buttonTitles_.push_back(title);
    setNeedsDisplay();
    return numberOfButtons() - 1;
}

std::string UIModalPanel::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return "";
    return buttonTitles_[index];
}

int UIModalPanel::buttonIndexWithTitle(const std::string& title) const {
    const auto found = std::find(buttonTitles_.begin(), buttonTitles_.end(), title);
    return found == buttonTitles_.end() ? -1 : static_cast<int>(found - buttonTitles_.begin());
}

CGRect UIModalPanel::buttonRectAtIndex(int index) const {
    // Checked against the rectangles, not the titles, because there are none until present has
    // run.
    if (index < 0 || index >= static_cast<int>(buttonRects_.size())) return CGRectZero;
    return buttonRects_[index];
}

std::optional<CGPoint> UIModalPanel::tapPointOfButtonWithTitle(const std::string& title) const {
    const CGRect rect = buttonRectAtIndex(buttonIndexWithTitle(title));
    // An unknown title gives index -1 and so the zero rectangle, which ends here along with panels
    // not on screen.
    if (rect.width() <= 0 || !isVisible()) return std::nullopt;
    return convertPointToView(CGPointMake(rect.midX(), rect.midY()), nullptr);
}

bool UIModalPanel::isVisible() const {
    return ModalPanels::current().shown.get() == this;
}

std::shared_ptr<UIModalPanel> UIModalPanel::visiblePanel() {
    return ModalPanels::current().shown;
}

std::vector<std::shared_ptr<UIModalPanel>> UIModalPanel::waitingPanels() {
    const auto& waiting = ModalPanels::current().waiting;
    return {waiting.begin(), waiting.end()};
}

void UIModalPanel::enqueue() {
    auto& panels = ModalPanels::current();
    auto self = std::static_pointer_cast<UIModalPanel>(sharedView());
    // Showing a panel that is already shown or waiting changes nothing, so it cannot stand in the
    // queue twice.
    if (panels.shown == self ||
        std::find(panels.waiting.begin(), panels.waiting.end(), self) != panels.waiting.end()) {
        return;
    }
    // Lets a panel that was dismissed before be shown and dismissed again.
    dismissed_ = false;
    panels.waiting.push_back(self);
    panels.presentNext();
}

void UIModalPanel::present() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    // With no key window the panel is laid out for this size and still counts as shown, with its
    // notifications, but joins no view tree.
    const CGRect screen = window ? window->bounds() : CGRectMake(0, 0, 320, 480);
    setFrame(frameInWindow(screen));
    // Comes after setFrame, since layOutButtons is handed no size and can only go by the panel's
    // own.
    buttonRects_ = layOutButtons();
    // Told before it shows, so the delegate can still move the panel (the game lifts an alert with a
    // text field above the keyboard).
    notifyWillPresent();
    if (window) {
        backdrop_ = std::make_shared<UIView>(screen);
        backdrop_->setBackgroundColor(kBackdropColor);
        // Added before the panel, so it lies beneath it and above what the window already holds.
        window->addSubview(backdrop_);
        window->addSubview(sharedView());
    }
    setNeedsDisplay();
    notifyDidPresent();
}

void UIModalPanel::dismissWithClickedButtonIndex(int index, bool) {
    dismiss(index, false);
}

// Runs in a fixed order: clicked (for a tap only), will-dismiss, removal, did-dismiss, next panel.
// A panel neither shown nor waiting gets no calls.
void UIModalPanel::dismiss(int index, bool clicked) {
    if (dismissed_) return;
    auto& panels = ModalPanels::current();
    // Keeps the panel alive to the end of this method, though the queue and the window let go of
    // it on the way.
    auto self = std::static_pointer_cast<UIModalPanel>(sharedView());
    const bool shown = panels.shown == self;
    const auto waiting = std::find(panels.waiting.begin(), panels.waiting.end(), self);
    if (!shown && waiting == panels.waiting.end()) return;
    // Set before the notifications, so a delegate that dismisses the panel again from one of them
    // returns at once.
    dismissed_ = true;
    if (clicked) notifyClicked(index);
    notifyWillDismiss(index);
    if (shown) {
        // The typing went to a field of the panel: it goes nowhere once the panel has gone.
        if (auto typing = std::dynamic_pointer_cast<UIView>(UIResponder::currentFirstResponder());
            typing && typing->isDescendantOfView(this)) {
            typing->resignFirstResponder();
        }
        if (backdrop_) backdrop_->removeFromSuperview();
        backdrop_.reset();
        removeFromSuperview();
        // Cleared before did-dismiss, so the panel is no longer visible there and may be enqueued
        // again.
        panels.shown.reset();
    } else {
        panels.waiting.erase(waiting);
    }
    notifyDidDismiss(index);
    // If the delegate showed a panel in did-dismiss, the next one may be up already, and this call
    // then does nothing.
    ModalPanels::current().presentNext();
}

int UIModalPanel::buttonAt(CGPoint point) const {
    for (size_t index = 0; index < buttonRects_.size(); ++index) {
        if (buttonRects_[index].contains(point)) return static_cast<int>(index);
    }
    return -1;
}

// A shown panel takes every touch on it; its own subviews (a text field) take theirs.
std::shared_ptr<UIView> UIModalPanel::hitTest(CGPoint point, UIEvent* event) {
    auto view = UIView::hitTest(point, event);
    // The button's area belongs to the panel even where a subview lies over it.
    if (view && buttonAt(point) >= 0) return sharedView();
    return view;
}

void UIModalPanel::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    // touchedButton_ keeps the button the finger came down on, while pressedButton_ follows
    // whether the finger is still over it.
    touchedButton_ = buttonAt(touches.front()->locationInView(this));
    pressedButton_ = touchedButton_;
    setNeedsDisplay();
}

void UIModalPanel::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (touches.empty() || touchedButton_ < 0) return;
    const int under = buttonAt(touches.front()->locationInView(this));
    // A finger that came down on button 1 and slides to button 0 presses neither; sliding back
    // presses 1 again.
    const int pressed = under == touchedButton_ ? touchedButton_ : -1;
    if (pressed == pressedButton_) return;
    pressedButton_ = pressed;
    setNeedsDisplay();
}

void UIModalPanel::touchesEnded(const UITouchSet& touches, UIEvent*) {
    const int tapped = touches.empty() ? -1 : buttonAt(touches.front()->locationInView(this));
    const int touched = touchedButton_;
    // Cleared before dismiss, which runs delegate code and may release the panel; nothing of the
    // panel is read after it.
    touchedButton_ = pressedButton_ = -1;
    setNeedsDisplay();
    if (tapped >= 0 && tapped == touched) dismiss(tapped, true);
}

void UIModalPanel::touchesCancelled(const UITouchSet&, UIEvent*) {
    touchedButton_ = pressedButton_ = -1;
    setNeedsDisplay();
}

// Call it while drawing, when a graphics context is current, and with the index of an existing
// button, since the title is read without a range check.
void UIModalPanel::drawButton(int index, ButtonLook look, double radius) const {
    static const ButtonColours kColours[] = {
        {ButtonLook::plain, UIColor::colorWithRGB(140, 155, 190), UIColor::colorWithRGB(70, 88, 135),
         UIColor::colorWithRGB(30, 40, 70)},
        {ButtonLook::cancel, UIColor::colorWithRGB(95, 108, 140), UIColor::colorWithRGB(40, 52, 85),
         UIColor::colorWithRGB(20, 26, 50)},
        {ButtonLook::destructive, UIColor::colorWithRGB(235, 100, 95), UIColor::colorWithRGB(175, 20, 20),
         UIColor::colorWithRGB(90, 10, 10)},
    };
    CGContext* context = UIGraphicsGetCurrentContext();
    const CGRect rect = buttonRectAtIndex(index);
    // Plain is the fallback for a look without a row in the table.
    const ButtonColours* colours = &kColours[0];
    for (const auto& candidate : kColours) {
        if (candidate.look == look) colours = &candidate;
    }
    const bool pressed = index == pressedButton_;
    CGPath outline;
    // Inset by half the line width, so the one-point border falls inside the rectangle: centred on
    // 0.5 it covers 0 to 1.
    outline.addRoundedRect(CGRectInset(rect, 0.5, 0.5), radius);
    // Two tones: a light upper half over a deeper lower half, the phone's glass look.
    context->saveGState();
    context->addPath(outline);
    context->clip();
    // A pressed button swaps its two tones.
    context->setFillColor(pressed ? colours->bottom : colours->top);
    context->fillRect(CGRectMake(rect.minX(), rect.minY(), rect.width(), rect.height() / 2));
    context->setFillColor(pressed ? colours->top : colours->bottom);
    context->fillRect(CGRectMake(rect.minX(), rect.midY(), rect.width(), rect.height() / 2));
    // Lifts the clip, which would cut off the outer half of the border. Clipping used up the path,
    // so it is added again for the stroke.
    context->restoreGState();
    context->setStrokeColor(colours->border);
    context->setLineWidth(1);
    context->addPath(outline);
    context->strokePath();

    const double line = kButtonFont.lineHeight();
    // One line centred in height, with 4 points free at each side: a line of 22 in a button 44
    // high runs from 11 to 33.
    const CGRect textRect = CGRectMake(rect.minX() + 4, rect.midY() - line / 2, rect.width() - 8, line);
    // A half-black copy one point higher goes under the white title as its shadow.
    context->setFillColor(UIColor::colorWithWhite(0, 0.5));
    drawInRect(buttonTitles_[index], CGRectOffset(textRect, 0, -1), kButtonFont,
               UILineBreakModeMiddleTruncation, UITextAlignmentCenter);
    context->setFillColor(UIColor::whiteColor());
    drawInRect(buttonTitles_[index], textRect, kButtonFont, UILineBreakModeMiddleTruncation,
               UITextAlignmentCenter);
}
