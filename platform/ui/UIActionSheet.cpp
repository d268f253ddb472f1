/*
 * Lays out and paints a bottom sheet and passes its events on to a delegate; the queueing and the
 * drawing of single buttons are left to UIModalPanel. One vertical layout serves everything:
 * frameInWindow() sets the width, layOutButtons() stacks the buttons under the measured title, and
 * the last button's lower edge gives the sheet's height. Button indexes run from top to bottom, so
 * the title list, the rectangles and the special indexes must keep the same order.
 */
#include "platform/ui/UIActionSheet.h"

#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIStringDrawing.h"

namespace {

const UIFont kTitleFont = UIFont::systemFontOfSize(14);
const UIColor kSheetTop = UIColor::colorWithRGB(60, 70, 95, 0.9);
const UIColor kSheetBottom = UIColor::colorWithRGB(25, 30, 45, 0.9);
constexpr double kMargin = 20;
constexpr double kTop = 14;
constexpr double kButtonHeight = 44;
constexpr double kButtonGap = 8;
constexpr double kBottom = 18;
constexpr double kButtonRadius = 8;

// The order here fixes the button indexes that the constructor works out separately; change both
// together. Presence is what counts, so a title that is given but empty still makes a button.
std::vector<std::string> buttonsOf(const std::optional<std::string>& cancel,
                                   const std::optional<std::string>& destructive,
                                   const std::vector<std::string>& others) {
    std::vector<std::string> titles;
    if (destructive) titles.push_back(*destructive);
    titles.insert(titles.end(), others.begin(), others.end());
    if (cancel) titles.push_back(*cancel);
    return titles;
}

}  // namespace

// Cancel comes last, so its index equals the number of buttons before it: a destructive button and
// two others give 1 + 2 = 3. An index of -1 means there is no such button and matches none in the
// loops below.
UIActionSheet::UIActionSheet(const std::string& title, const std::shared_ptr<UIActionSheetDelegate>& delegate,
                             const std::optional<std::string>& cancelButtonTitle,
                             const std::optional<std::string>& destructiveButtonTitle,
                             const std::vector<std::string>& otherButtonTitles)
    : UIModalPanel(buttonsOf(cancelButtonTitle, destructiveButtonTitle, otherButtonTitles),
                   cancelButtonTitle
                       ? static_cast<int>(otherButtonTitles.size()) + (destructiveButtonTitle ? 1 : 0)
                       : -1),
      title_(title),
      delegate_(delegate),
      destructiveButtonIndex_(destructiveButtonTitle ? 0 : -1) {}

void UIActionSheet::showInView(const std::shared_ptr<UIView>&) {
    enqueue();
}

// Includes the gap below the text, so an absent title takes no room at all. The text wraps to the
// current bounds, which must already have their final width.
double UIActionSheet::titleHeight() const {
    if (title_.empty()) return 0;
    return sizeWithFont(title_, kTitleFont, CGSizeMake(bounds().size.width - 2 * kMargin, 1000)).height +
           kButtonGap;
}

std::vector<CGRect> UIActionSheet::layOutButtons() const {
    std::vector<CGRect> rects;
    const double width = bounds().size.width - 2 * kMargin;
    double top = kTop + titleHeight();
    // Without a title, three buttons ending in cancel start at 14, 66 and 126: steps of 44 + 8,
    // and 8 more before cancel. A lone cancel button has index 0 and gets no extra gap.
    for (int index = 0; index < numberOfButtons(); ++index) {
        // The cancel button stands apart from the choices above it.
        if (index == cancelButtonIndex() && index > 0) top += kButtonGap;
        rects.push_back(CGRectMake(kMargin, top, width, kButtonHeight));
        top += kButtonHeight + kButtonGap;
    }
    return rects;
}

CGRect UIActionSheet::frameInWindow(const CGRect& windowBounds) {
    // The width must be in place before anything is measured, since titleHeight() and
    // layOutButtons() read it from bounds(). The height isn't known yet and stays 0.
    setFrame(CGRectMake(0, 0, windowBounds.width(), 0));
    const std::vector<CGRect> buttons = layOutButtons();
    // The last rectangle is also the lowest. In the three-button example it ends at 126 + 44 =
    // 170, so the sheet is 170 + 18 = 188 high and its lower edge meets the window's.
    const double bottom = buttons.empty() ? kTop + titleHeight() : buttons.back().maxY();
    const double height = std::ceil(bottom + kBottom);
    return CGRectMake(windowBounds.minX(), windowBounds.maxY() - height, windowBounds.width(), height);
}

void UIActionSheet::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGRect shown = bounds();
    context->setFillColor(kSheetTop);
    context->fillRect(CGRectMake(0, 0, shown.width(), shown.height() / 2));
    context->setFillColor(kSheetBottom);
    context->fillRect(CGRectMake(0, shown.height() / 2, shown.width(), shown.height() / 2));
    context->setFillColor(UIColor::colorWithWhite(1, 0.3));
    context->fillRect(CGRectMake(0, 0, shown.width(), 1));
    if (!title_.empty()) {
        context->setFillColor(UIColor::colorWithWhite(0.85, 1));
        drawInRect(title_, CGRectMake(kMargin, kTop, shown.width() - 2 * kMargin, titleHeight()), kTitleFont,
                   UILineBreakModeWordWrap, UITextAlignmentCenter);
    }
    for (int index = 0; index < numberOfButtons(); ++index) {
        const ButtonLook look = index == destructiveButtonIndex_ ? ButtonLook::destructive
                                : index == cancelButtonIndex()   ? ButtonLook::cancel
                                                                 : ButtonLook::plain;
        drawButton(index, look, kButtonRadius);
    }
}

// The delegate is held weakly. Locking it skips the call once it is gone, and otherwise keeps it
// alive until the call returns; the other notifications work the same way.
void UIActionSheet::notifyWillPresent() {
    if (auto watcher = delegate()) watcher->willPresentActionSheet(*this);
}

void UIActionSheet::notifyDidPresent() {
    if (auto watcher = delegate()) watcher->didPresentActionSheet(*this);
}

void UIActionSheet::notifyClicked(int index) {
    if (auto watcher = delegate()) watcher->clickedButtonAtIndex(*this, index);
}

void UIActionSheet::notifyWillDismiss(int index) {
    if (auto watcher = delegate()) watcher->willDismissWithButtonIndex(*this, index);
}

void UIActionSheet::notifyDidDismiss(int index) {
    if (auto watcher = delegate()) watcher->didDismissWithButtonIndex(*this, index);
}
