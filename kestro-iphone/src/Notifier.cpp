/*
 * Shows a short message as a toast: a rounded dark box with a transparent web view on top for the
 * text. Setting a message loads its page and may start a fade-in; the end of the fade-in starts a
 * timer, the timer starts the fade-out, and the end of that hides the view and empties the page.
 * One fade runs at a time, and flags record its direction and whether another message waits for it
 * to end. A tap cuts through all of this and hides the toast at once.
 */
#include "Notifier.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Conversions.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWebView.h"

namespace {

const CGRect kDefaultFrame = CGRectMake(20, 210, 280, 140);
const char kHideTimerName[] = "hideNotificationAfterTimer";

// A reader takes about 1.2 s per 18 characters; short texts still stay long enough to be noticed.
constexpr int kCharactersPerStep = 18;
constexpr double kSecondsPerStep = 1.2;
constexpr double kShortestDisplay = 1.5;

// Plain text is measured in the toast's own font and wrapped into a narrower column than the box, so
// the page's margins leave it room.
const char kPlainTextFont[] = "Helvetica-Oblique";
constexpr double kPlainTextFontSize = 14;
constexpr double kPlainTextMeasureWidth = 160;
constexpr double kPlainTextHeightLimit = 4000;
constexpr double kPlainTextBoxWidth = 200;
constexpr double kPlainTextExtraHeight = 30;

// The tab bar at the bottom of the application area: the toast centres in what lies above it.
constexpr double kTabBarHeight = 40;

constexpr int kPageFontSize = 14;

constexpr double kBoxInset = 5;
constexpr double kBoxCornerRadius = 5;
constexpr double kBoxLineWidth = 5;

std::string pageFor(const std::string& message) {
    return "<html><body style=\"background-color:transparent;padding:0px;margin:15px;text-align:center;"
           "color:white;font-size:" +
           std::to_string(kPageFontSize) + "px;font-family:helvetica\">" + message + "</body></html>";
}

}  // namespace

std::shared_ptr<Notifier> Notifier::create() {
    return create(kDefaultFrame);
}

std::shared_ptr<Notifier> Notifier::create(const CGRect& frame) {
    auto notifier = std::make_shared<Notifier>(frame);
    notifier->initWithFrame(frame);
    return notifier;
}

Notifier::Notifier(const CGRect& frame) : UIView(frame) {}

void Notifier::initWithFrame(const CGRect& frame) {
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
    auto webView = std::make_shared<UIWebView>(frame);
    webView->setBackgroundColor(UIColor::clearColor());
    webView->setOpaque(false);
    addSubview(webView);
    contentView_ = std::move(webView);
    setHidden(true);
}

void Notifier::setMessage(const std::string& html, double withWidth, double andHeight) {
    const CGRect area = UIScreen::mainScreen().applicationFrame();
    // With an area of 320 by 460, a toast of 200 by 100 lands at x = (320 - 200) / 2 = 60 and y =
    // (460 - 40 - 100) / 2 = 160.
    setFrame(CGRectMake((area.size.width - withWidth) / 2,
                        ((area.size.height - kTabBarHeight) - andHeight) / 2, withWidth, andHeight));
    setMessage(std::optional<std::string>(html), true);
}

void Notifier::setPlainTextMessage(const std::string& text) {
    const CGSize measured =
        sizeWithFont(text, UIFont::fontWithName(kPlainTextFont, kPlainTextFontSize),
                     CGSizeMake(kPlainTextMeasureWidth, kPlainTextHeightLimit), UILineBreakModeWordWrap);
    // Text that measures 36 high gets a box of 200 by 66.
    setMessage(text, kPlainTextBoxWidth, kPlainTextExtraHeight + measured.height);
}

void Notifier::setMessage(const std::optional<std::string>& message, bool andShow) {
    message_ = message;
    // With no message the old page stays loaded, but the box is not drawn and displayNotification
    // does not show it.
    if (message_) contentView_->loadHTMLString(pageFor(*message_), "");
    setNeedsDisplay();
    if (andShow) displayNotification();
}

void Notifier::displayNotification() {
    // Lifts the block a tap left behind; until then hideNotification does nothing.
    hasTappedToCancel_ = false;
    if (!message_) return;
    if (isAnimating_) {
        // A fade-in under way shows the new text already; a fade-out shows it once it is over.
        if (fadingOut_) showAfterFadeOut_ = true;
        return;
    }
    isAnimating_ = true;
    // Starts again from fully transparent, even if an earlier message is still on screen.
    setHidden(true);
    setAlpha(0);
    setHidden(false);
    fade(kShowAnimation, 1);
}

void Notifier::hideNotification() {
    // A timer left from an earlier message may fire during a new fade-in. It is dropped here, and
    // the end of that fade-in starts a fresh one.
    if (isAnimating_ || hasTappedToCancel_) return;
    isAnimating_ = true;
    fade(kHideAnimation, 0);
}

void Notifier::hideNotificationAfterTimer() {
    hideNotification();
}

void Notifier::fade(const char* animationId, double toAlpha) {
    fadingOut_ = toAlpha == 0;
    // Each fade takes its own number. When it ends, the callback acts only if no later fade or
    // forced hide has raised the counter, so a late callback cannot disturb a newer state.
    const uint64_t fade = ++currentFade_;
    auto self = std::static_pointer_cast<Notifier>(sharedView());
    UIView::beginAnimations(animationId, nullptr);
    UIView::setAnimationDuration(kFadeDuration);
    UIView::setAnimationCurve(UIViewAnimationCurve::easeOut);
    UIView::setAnimationDidStopSelector(TargetAction<const std::string&, bool, void*>::forTarget(
        self,
        [weak = std::weak_ptr<Notifier>(self), fade](const std::string& id, bool finished, void* context) {
            auto notifier = weak.lock();
            if (notifier && notifier->currentFade_ == fade) notifier->animationDidStop(id, finished, context);
        }));
    setAlpha(toAlpha);
    UIView::commitAnimations();
}

void Notifier::animationDidStop(const std::string& animationId, bool, void*) {
    // Cleared before anything else, because the displayNotification below would otherwise take the
    // finished fade for a running one and return.
    isAnimating_ = false;
    fadingOut_ = false;
    if (hasTappedToCancel_) return;
    if (animationId == kHideAnimation) {
        setHidden(true);
        setAlpha(0);
        if (std::exchange(showAfterFadeOut_, false)) {
            displayNotification();
        } else {
            // Only when no message waits: setMessage has already loaded the waiting text's page,
            // and emptying it here would show a blank toast.
            showEmptyPage();
        }
    } else if (animationId == kShowAnimation && !isHidden() && alpha() > 0) {
        startTimer();
    }
}

void Notifier::forceHideNotification() {
    RunLoop::main().cancelPerforms(this, kHideTimerName);
    // Keeps hideNotification from starting a fade on a toast that is already gone, until the next
    // displayNotification.
    hasTappedToCancel_ = true;
    isAnimating_ = false;
    fadingOut_ = false;
    showAfterFadeOut_ = false;
    // The fade that runs no longer counts: its end must not hide or time a message shown after this.
    ++currentFade_;
    setHidden(true);
    setAlpha(0);
    showEmptyPage();
}

void Notifier::showEmptyPage() {
    contentView_->loadHTMLString("", "");
}

void Notifier::startTimer() {
    // At most one timer is pending, so the newest message gets its full time. The captured pointer
    // keeps the view alive until the call runs.
    RunLoop::main().cancelPerforms(this, kHideTimerName);
    auto self = std::static_pointer_cast<Notifier>(sharedView());
    RunLoop::main().performAfterDelay(self, kHideTimerName, getReadableDuration(),
                                      [self] { self->hideNotificationAfterTimer(); });
}

double Notifier::getReadableDuration() const {
    const size_t length = message_ ? utf16Length(*message_) : 0;
    // The division is between whole numbers, so only full steps of 18 count: 100 characters give 5
    // steps and 6 seconds, while 18 give 1.2 seconds, raised to 1.5. Tags in the message count as
    // characters too.
    const double seconds = static_cast<double>(length / kCharactersPerStep) * kSecondsPerStep;
    return static_cast<float>(std::max(kShortestDisplay, seconds));
}

void Notifier::setMessageIfUnseen(const std::optional<std::string>& message) {
    if (!message) return;
    // Texts are compared exactly, and a repeat leaves message_ as it was.
    if (std::find(seenMessages_.begin(), seenMessages_.end(), *message) != seenMessages_.end()) return;
    seenMessages_.push_back(*message);
    message_ = message;
}

void Notifier::touchesEnded(const UITouchSet&, UIEvent*) {
    forceHideNotification();
}

// The toast takes every touch on its box, so a tap never follows a link in the text; it lets every
// touch through while hidden, and those beside the box always.
std::shared_ptr<UIView> Notifier::hitTest(CGPoint point, UIEvent* event) {
    if (isHidden() || !pointInside(point, event)) return nullptr;
    return sharedView();
}

void Notifier::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    if (!message_) return;
    if (CGContext* context = UIGraphicsGetCurrentContext()) drawBackgroundWithContext(*context);
}

void Notifier::drawBackgroundWithContext(CGContext& context) {
    // The border is 5 wide and centred on the path, so 2.5 of it falls outside the box. The inset
    // of 5 keeps that within the view: bounds of 280 by 140 give a box of 270 by 130.
    const CGRect box = CGRectInset(bounds(), kBoxInset, kBoxInset);
    const double left = box.minX(), right = box.maxX(), top = box.minY(), bottom = box.maxY();
    context.beginPath();
    // Starting halfway up the left edge leaves each corner to one arc; every arc call also draws
    // the straight line that leads to it.
    context.moveToPoint(left, box.midY());
    context.addArcToPoint(left, top, box.midX(), top, kBoxCornerRadius);
    context.addArcToPoint(right, top, right, box.midY(), kBoxCornerRadius);
    context.addArcToPoint(right, bottom, box.midX(), bottom, kBoxCornerRadius);
    context.addArcToPoint(left, bottom, left, box.midY(), kBoxCornerRadius);
    context.closePath();
    context.setFillColor(UIColor::colorWithWhite(0, 0.95));
    context.setStrokeColor(UIColor::colorWithWhite(0, 0.5));
    context.setLineWidth(kBoxLineWidth);
    context.drawPath(kCGPathFillStroke);
}

void Notifier::layoutSubviews() {
    UIView::layoutSubviews();
    // The web view was made with the toast's own frame, whose origin is in the parent's
    // coordinates. Here it moves to 0, 0 and follows each change of size.
    contentView_->setFrame(CGRectMake(0, 0, bounds().size.width, bounds().size.height));
}
