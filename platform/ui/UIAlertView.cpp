/*
 * Lays out and paints a centred alert panel and passes its events on to a delegate, on top of what
 * UIModalPanel provides. Positions are derived anew from the text at each call, in a chain: title,
 * message, buttons, then the panel's height. Cancel has index 0 when present, yet is placed lowest
 * in a stack, so index order and screen order differ. Code that walks the buttons must not take
 * the last one for the lowest.
 */
#include "platform/ui/UIAlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIStringDrawing.h"

namespace {

const UIFont kTitleFont = UIFont::boldSystemFontOfSize(18);
const UIFont kMessageFont = UIFont::systemFontOfSize(16);
const UIColor kPanelColor = UIColor::colorWithRGB(20, 38, 92, 0.85);
const UIColor kPanelBorder = UIColor::colorWithWhite(1, 0.85);
const UIColor kTextShadow = UIColor::colorWithWhite(0, 0.6);
constexpr double kMargin = 12;
constexpr double kTop = 16;
constexpr double kGap = 8;
constexpr double kButtonHeight = 43;
constexpr double kButtonGap = 8;
constexpr double kBottom = 16;
constexpr double kPanelRadius = 10;
constexpr double kButtonRadius = 7;
// Text is measured and drawn at this fixed width, so the layout doesn't depend on the current
// frame.
constexpr double kTextWidth = UIAlertView::kWidth - 2 * kMargin;
constexpr double kUnlimited = 10000;

// Empty text counts as no height, which messageRect() relies on to close the gap of a missing
// title.
double measuredHeight(const std::string& text, const UIFont& font) {
    if (text.empty()) return 0;
    return sizeWithFont(text, font, CGSizeMake(kTextWidth, kUnlimited)).height;
}

// Needs a current context, which drawRect() checks before calling. The shadow goes first, one
// point higher, so that the white text covers all but its upper edge.
void drawShadowedText(const std::string& text, const CGRect& rect, const UIFont& font) {
    CGContext* context = UIGraphicsGetCurrentContext();
    context->setFillColor(kTextShadow);
    drawInRect(text, CGRectOffset(rect, 0, -1), font, UILineBreakModeWordWrap, UITextAlignmentCenter);
    context->setFillColor(UIColor::whiteColor());
    drawInRect(text, rect, font, UILineBreakModeWordWrap, UITextAlignmentCenter);
}

// Cancel goes first here, which is why the constructor passes 0 as its index, or -1 when there is
// none.
std::vector<std::string> buttonsOf(const std::optional<std::string>& cancel,
                                   const std::vector<std::string>& others) {
    std::vector<std::string> titles;
    if (cancel) titles.push_back(*cancel);
    titles.insert(titles.end(), others.begin(), others.end());
    return titles;
}

}  // namespace

std::shared_ptr<UIAlertView> UIAlertView::create(const std::string& title, const std::string& message,
                                                 const std::shared_ptr<UIAlertViewDelegate>& delegate,
                                                 const std::optional<std::string>& cancelButtonTitle,
                                                 const std::vector<std::string>& otherButtonTitles) {
    return std::make_shared<UIAlertView>(title, message, delegate, cancelButtonTitle, otherButtonTitles);
}

UIAlertView::UIAlertView(const std::string& title, const std::string& message,
                         const std::shared_ptr<UIAlertViewDelegate>& delegate,
                         const std::optional<std::string>& cancelButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : UIModalPanel(buttonsOf(cancelButtonTitle, otherButtonTitles), cancelButtonTitle ? 0 : -1),
      title_(title),
      message_(message),
      delegate_(delegate) {
    // Only the width is settled now; the height depends on the text and buttons and comes from
    // frameInWindow().
    setFrame(CGRectMake(0, 0, kWidth, 0));
}

void UIAlertView::setTitle(const std::string& title) {
    title_ = title;
    setNeedsDisplay();
}

void UIAlertView::setMessage(const std::string& message) {
    message_ = message;
    setNeedsDisplay();
}

CGRect UIAlertView::titleRect() const {
    return CGRectMake(kMargin, kTop, kTextWidth, measuredHeight(title_, kTitleFont));
}

// Starts a gap below the title, or at the top margin when the title takes no height.
CGRect UIAlertView::messageRect() const {
    const CGRect title = titleRect();
    const double top = title.size.height > 0 ? title.maxY() + kGap : kTop;
    return CGRectMake(kMargin, top, kTextWidth, measuredHeight(message_, kMessageFont));
}

// The lower edge of the text measured from the panel's top, not the height of the text alone. With
// neither title nor message it is still kTop, 16.
double UIAlertView::textHeight() const {
    return messageRect().maxY();
}

// The result is indexed by button, whatever the order on screen. The vector is sized beforehand so
// that places can be filled out of order.
std::vector<CGRect> UIAlertView::layOutButtons() const {
    std::vector<CGRect> rects(numberOfButtons());
    const double top = std::ceil(textHeight() + kGap * 2);
    // This branch fills exactly places 0 and 1, so it may be taken only when there are two
    // buttons.
    if (buttonsSideBySide()) {
        const double width = (kTextWidth - kButtonGap) / 2;
        // The cancel button takes the left place, as on the phone.
        rects[0] = CGRectMake(kMargin, top, width, kButtonHeight);
        rects[1] = CGRectMake(kMargin + width + kButtonGap, top, width, kButtonHeight);
        return rects;
    }
    // Rows are counted apart from indexes because cancel is skipped: with cancel at 0, button 1
    // belongs in row 0.
    int row = 0;
    for (int index = 0; index < numberOfButtons(); ++index) {
        if (index == cancelButtonIndex()) continue;
        rects[index] =
            CGRectMake(kMargin, top + row++ * (kButtonHeight + kButtonGap), kTextWidth, kButtonHeight);
    }
    if (cancelButtonIndex() >= 0 && cancelButtonIndex() < numberOfButtons()) {
        // The cancel button stands a little apart, below the others.
        const double apart = row > 0 ? kButtonGap : 0;
        // With cancel and two others, the others start at top and top + 51, and cancel at top + 2
        // x 51 + 8 = top + 110. Alone, cancel stands at top with no extra gap.
        rects[cancelButtonIndex()] =
            CGRectMake(kMargin, top + row * (kButtonHeight + kButtonGap) + apart, kTextWidth, kButtonHeight);
    }
    return rects;
}

CGRect UIAlertView::frameInWindow(const CGRect& windowBounds) {
    const std::vector<CGRect> buttons = layOutButtons();
    double bottom = textHeight();
    // The maximum is needed because the lowest button of a stack may be cancel, the first in the
    // list. Starting from the text's edge covers an alert without buttons.
    for (const auto& rect : buttons) bottom = std::max(bottom, rect.maxY());
    const double height = std::ceil(bottom + kBottom);
    // Rounding down keeps the origin on whole points when halving an odd height leaves a fraction:
    // a height of 91 about a middle of 240 gives 194.5, so the panel starts at 194.
    return CGRectMake(std::floor(windowBounds.midX() - kWidth / 2),
                      std::floor(windowBounds.midY() - height / 2), kWidth, height);
}

void UIAlertView::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGRect shown = bounds();
    CGPath panel;
    // The 2-point border is centred on this path and reaches 1 point outwards, so an inset of 1.5
    // keeps it within the bounds.
    panel.addRoundedRect(CGRectInset(shown, 1.5, 1.5), kPanelRadius);
    context->setFillColor(kPanelColor);
    context->setStrokeColor(kPanelBorder);
    context->setLineWidth(2);
    context->addPath(panel);
    context->drawPath(kCGPathFillStroke);
    // The glass: a soft light band over the top of the panel.
    CGPath gloss;
    // The band is at most 34 points high; on a panel lower than 68 it stops at the middle.
    gloss.addRoundedRect(CGRectMake(3, 3, shown.width() - 6, std::min(shown.height() / 2, 34.0)),
                         kPanelRadius - 2);
    context->setFillColor(UIColor::colorWithWhite(1, 0.12));
    context->addPath(gloss);
    context->fillPath();

    if (!title_.empty()) drawShadowedText(title_, titleRect(), kTitleFont);
    if (!message_.empty()) drawShadowedText(message_, messageRect(), kMessageFont);
    for (int index = 0; index < numberOfButtons(); ++index) {
        drawButton(index, index == cancelButtonIndex() ? ButtonLook::cancel : ButtonLook::plain,
                   kButtonRadius);
    }
}

// The weakly held delegate is locked for the length of the call: it can't vanish midway, and one
// already gone is passed over. The notifications below do likewise.
void UIAlertView::notifyWillPresent() {
    if (auto watcher = delegate()) watcher->willPresentAlertView(*this);
}

void UIAlertView::notifyDidPresent() {
    if (auto watcher = delegate()) watcher->didPresentAlertView(*this);
}

void UIAlertView::notifyClicked(int index) {
    if (auto watcher = delegate()) watcher->clickedButtonAtIndex(*this, index);
}

void UIAlertView::notifyWillDismiss(int index) {
    if (auto watcher = delegate()) watcher->willDismissWithButtonIndex(*this, index);
}

void UIAlertView::notifyDidDismiss(int index) {
    if (auto watcher = delegate()) watcher->didDismissWithButtonIndex(*this, index);
}
