/*
 * Puts a framed panel over the key window and works out where its parts go. show() sizes the view
 * to the window, builds the content on the first showing, and then adds the view to the window;
 * dismiss() takes it out again. The rectangles derive from panelRect(), which reads bounds(), so
 * the frame has to be set before the title or the page is laid out.
 */
#include "platform/kits/FBDialogView.h"

#include <algorithm>

#include "platform/kits/FBLook.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace {

const UIColor kBackdrop = UIColor::colorWithWhite(0, 0.45);
// The phone's status bar stays uncovered by the panel, and the panel keeps off the screen's edges.
constexpr double kStatusBarHeight = 20;
constexpr double kMargin = 10;

}  // namespace

FBDialogView::FBDialogView(std::string title, double pageHeight)
    : title_(std::move(title)), pageHeight_(pageHeight), titleLabel_(std::make_shared<UILabel>()) {
    setOpaque(false);
    setBackgroundColor(kBackdrop);
    titleLabel_->setText(title_);
    titleLabel_->setFont(fblook::kTitleFont);
    titleLabel_->setTextColor(UIColor::whiteColor());
    titleLabel_->setBackgroundColor(UIColor::clearColor());
}

void FBDialogView::show() {
    if (isShowing()) return;
    const auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return;
    setFrame(window->bounds());
    // A later show() sets the frame again but keeps the subviews where the first showing put them.
    if (!laidOut_) {
        const CGRect page = pageRect();
        titleLabel_->setFrame(
            CGRectMake(page.minX() + 8, page.minY() - kTitleBarHeight, page.width() - 16, kTitleBarHeight));
        addSubview(titleLabel_);
        layOutPage();
        laidOut_ = true;
    }
    window->addSubview(sharedView());
}

void FBDialogView::dismiss() {
    if (!isShowing()) return;
    // Typing into the page goes nowhere once the dialog has gone.
    if (auto typing = std::dynamic_pointer_cast<UIView>(UIResponder::currentFirstResponder());
        typing && typing->isDescendantOfView(this)) {
        typing->resignFirstResponder();
    }
    // The window's reference may be the last one, so a caller that needs the dialog afterwards
    // holds its own.
    removeFromSuperview();
}

void FBDialogView::drawRect(const CGRect&) {
    drawFacebookDialogFrame(panelRect(), kTitleBarHeight);
}

// The panel is centred in the room below the status bar, and its height is capped. In a 320 by 480
// window a page of 1000 asks for 1050 but gets 480 - 20 - 20 = 440, with its top at 20 + (460 -
// 440) / 2 = 30.
CGRect FBDialogView::panelRect() const {
    const CGRect shown = bounds();
    const double height =
        std::min(pageHeight_ + kTitleBarHeight + 2 * kRing, shown.height() - kStatusBarHeight - 2 * kMargin);
    const double top = kStatusBarHeight + (shown.height() - kStatusBarHeight - height) / 2;
    return CGRectMake((shown.width() - kPanelWidth) / 2, top, kPanelWidth, height);
}

CGRect FBDialogView::pageRect() const {
    const CGRect panel = CGRectInset(panelRect(), kRing, kRing);
    return CGRectMake(panel.minX(), panel.minY() + kTitleBarHeight, panel.width(),
                      panel.height() - kTitleBarHeight);
}

// With that same panel the page spans x 20 to 300 and starts at y 70, so a button 60 wide sits at
// x 235, y 44.
CGRect FBDialogView::titleBarButtonRect(double width) const {
    const CGRect page = pageRect();
    constexpr double kHeight = 22;
    return CGRectMake(page.maxX() - 5 - width,
                      page.minY() - kTitleBarHeight + (kTitleBarHeight - kHeight) / 2, width, kHeight);
}
