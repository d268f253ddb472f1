/*
 * Shows one HTML page held by a session. Loads, history moves and taps go to the session, which
 * calls back through the private owner methods to ask about a load, report on it or have the view
 * redrawn. The page is laid out at the view's width, and pageScale joins two sets of coordinates:
 * touches and the scroll offset are in view points, while the page is drawn and tapped in its own
 * points. Distance tells a drag from a tap, and only a tap reaches the session.
 */
#include "UIWebView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/URLConnectionWebLoader.h"

namespace {

// A touch that moves further than this is a drag that scrolls, not a tap.
constexpr double kTapSlop = 6;

struct Loaders {
    std::shared_ptr<WebPageLoader> pages;
    std::shared_ptr<HTMLResourceLoader> pictures;
};

// Web views fetch over the platform's URL loading unless told otherwise.
Loaders urlLoading() {
    auto network = std::make_shared<URLConnectionWebLoader>();
    return {network, network};
}

// Built on first use and returned by reference, so that setLoaders can replace the pair in place.
// A view reads it only in its constructor.
Loaders& sharedLoaders() {
    static Loaders loaders = urlLoading();
    return loaders;
}

}  // namespace

void UIWebView::setLoaders(std::shared_ptr<WebPageLoader> pages,
                           std::shared_ptr<HTMLResourceLoader> pictures) {
    sharedLoaders() = {std::move(pages), std::move(pictures)};
}

void UIWebView::resetLoadersForTests() {
    sharedLoaders() = urlLoading();
}

UIWebView::UIWebView(const CGRect& frame)
    : UIView(frame), session_(*this, sharedLoaders().pages, sharedLoaders().pictures) {}

UIWebView::~UIWebView() = default;

void UIWebView::setDelegate(const std::shared_ptr<UIWebViewDelegate>& delegate) {
    delegate_ = delegate;
}

void UIWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    session_.loadHTMLString(html, baseURL);
}

void UIWebView::loadRequest(const URLRequest& request) {
    session_.loadRequest(request);
}

void UIWebView::setScalesPageToFit(bool scales) {
    scalesPageToFit_ = scales;
    setNeedsDisplay();
}

// Null before the first page. The page's width and height depend on this layout, so pageScale and
// contentSize come through here and not straight to document().
HTMLDocument* UIWebView::laidOutPage() {
    HTMLDocument* page = document();
    if (page) page->layout(bounds().size.width);
    return page;
}

// With fitting on, a 640-point page in a 320-point view gives 320 / 640 = 0.5, while a 200-point
// page stays at 1. A view without width gets 1 as well, since drawRect and touchesEnded divide by
// the result.
double UIWebView::pageScale() {
    HTMLDocument* page = laidOutPage();
    const double width = bounds().size.width;
    if (!page || !scalesPageToFit_ || width <= 0) return 1;
    return page->contentWidth() > width ? width / page->contentWidth() : 1;
}

CGSize UIWebView::contentSize() {
    HTMLDocument* page = laidOutPage();
    if (!page) return CGSizeZero;
    const double scale = pageScale();
    return CGSizeMake(page->contentWidth() * scale, page->contentHeight() * scale);
}

// A page 1000 points high in a 480-point view can scroll by 520. A shorter page gives 0, which
// also keeps the upper limit of setContentOffset's clamp from falling below the lower one.
double UIWebView::largestOffset() {
    return std::max(0.0, contentSize().height - bounds().size.height);
}

void UIWebView::setContentOffset(CGPoint offset) {
    contentOffset_ = CGPointMake(0, std::clamp(offset.y, 0.0, largestOffset()));
    setNeedsDisplay();
}

void UIWebView::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    cairo_t* cr = context->cairo();
    const CGSize size = bounds().size;
    cairo_save(cr);
    // An opaque web view shows a white page where the page itself is clear; a clear one lets the views
    // behind it show through (the toast's box).
    if (isOpaque()) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 0, 0, size.width, size.height);
        cairo_fill(cr);
    }
    if (HTMLDocument* page = document()) {
        // This also lays the page out, so it has to come before the draw.
        const double scale = pageScale();
        cairo_scale(cr, scale, scale);
        // Scaling shrinks what is drawn, so offset and visible size grow by the inverse: at scale
        // 0.5, an offset of 100 in a 320 by 480 view draws from page y 200, over 640 by 960 page
        // points.
        page->draw(cr, CGPointMake(0, contentOffset_.y / scale),
                   CGSizeMake(size.width / scale, size.height / scale));
    }
    cairo_restore(cr);
}

void UIWebView::touchesBegan(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    touchStart_ = touches.front()->locationInView(this);
    dragging_ = false;
}

void UIWebView::touchesMoved(const UITouchSet& touches, UIEvent*) {
    if (touches.empty()) return;
    const CGPoint now = touches.front()->locationInView(this);
    const CGPoint before = touches.front()->previousLocationInView(this);
    // Measured from where the touch began, so many small steps add up. Once set, the flag holds
    // for the rest of the touch, even if the finger comes back.
    if (std::hypot(now.x - touchStart_.x, now.y - touchStart_.y) > kTapSlop) dragging_ = true;
    // The page follows the finger: moving up from y 200 to 190 adds 10 to the offset.
    if (dragging_) setContentOffset(CGPointMake(0, contentOffset_.y + before.y - now.y));
}

void UIWebView::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (touches.empty() || dragging_) return;
    const CGPoint point = touches.front()->locationInView(this);
    const double scale = pageScale();
    // A tap at (100, 50) with an offset of 100 and a scale of 0.5 lands on page point (200, 300).
    session_.tap(CGPointMake(point.x / scale, (point.y + contentOffset_.y) / scale));
    // Asked after the tap, which may have changed the focused control. canBecomeFirstResponder
    // reads the same value.
    if (session_.focusedControl() >= 0) {
        becomeFirstResponder();
    } else if (isFirstResponder()) {
        resignFirstResponder();
    }
}

void UIWebView::touchesCancelled(const UITouchSet&, UIEvent*) {
    dragging_ = false;
}

// A missing delegate, or one that gives no answer, counts as consent.
bool UIWebView::shouldStartLoad(const URLRequest& request, UIWebViewNavigationType navigationType) {
    const auto listener = delegate();
    if (!listener) return true;
    return listener->shouldStartLoadWithRequest(*this, request, navigationType).value_or(true);
}

void UIWebView::didStartLoad() {
    if (const auto listener = delegate()) listener->webViewDidStartLoad(*this);
}

void UIWebView::didFinishLoad() {
    // A new page shows from its top.
    contentOffset_ = CGPointZero;
    setNeedsDisplay();
    // Told last, so that an offset the delegate sets during this call is not reset by the lines
    // above.
    if (const auto listener = delegate()) listener->webViewDidFinishLoad(*this);
}

void UIWebView::didFailLoad(const WebLoadError& error) {
    if (const auto listener = delegate()) listener->didFailLoadWithError(*this, error);
}
