/*
 * Shows a placeholder, a spinner or a loaded picture in one image view, with the spinner and
 * border as subviews over it. A request starts when requestedImageUrl_ is set; the two-argument
 * setImage compares the answer with it, stores the picture, clears the placeholder mark and then
 * draws the border, which reads both. Placeholders empty the URL and hide the border.
 */
#include "RemoteImageView.h"

#include "BorderView.h"
#include "platform/ui/UIInterfaceLoader.h"

namespace {

constexpr double kSpinnerSize = 30;
constexpr double kFadeInDuration = 0.5;

// Interface files name the view by its class.
const bool kRegistered = [] {
    // Runs during static initialisation; the constant exists only to trigger the registration.
    UIInterfaceLoader::ViewClass viewClass;
    viewClass.base = "UIImageView";
    viewClass.make = [] { return std::make_shared<RemoteImageView>(); };
    UIInterfaceLoader::shared().registerViewClass("RemoteImageView", std::move(viewClass));
    return true;
}();

}  // namespace

RemoteImageView::RemoteImageView(const CGRect& frame)
    : UIImageView(frame),
      initialLoadingIndicator_(
          std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray)) {
    setContentMode(UIViewContentMode::top);
    initialLoadingIndicator_->setContentMode(UIViewContentMode::center);
    initialLoadingIndicator_->setHidesWhenStopped(true);
}

RemoteImageView::~RemoteImageView() = default;

void RemoteImageView::showLoadingIndicator() {
    setImage(nullptr);
    const CGSize size = bounds().size;
    // Centres the square: a view of 100 by 60 puts the spinner at x 35, y 15.
    showLoadingIndicatorWithFrame(CGRectMake(size.width / 2 - kSpinnerSize / 2,
                                             size.height / 2 - kSpinnerSize / 2, kSpinnerSize, kSpinnerSize));
}

void RemoteImageView::showLoadingIndicatorWithFrame(const CGRect& frame) {
    initialLoadingIndicator_->setFrame(frame);
    initialLoadingIndicator_->startAnimating();
    addSubview(initialLoadingIndicator_);
}

void RemoteImageView::hideLoadingIndicator() {
    initialLoadingIndicator_->stopAnimating();
    initialLoadingIndicator_->removeFromSuperview();
}

void RemoteImageView::setImage(const std::shared_ptr<UIImage>& image, const std::string& url) {
    // The first test matters after a placeholder: an answer with an empty URL would otherwise
    // equal the emptied request.
    if (requestedImageUrl_.empty() || url != requestedImageUrl_) return;
    // A null picture counts as loaded too: the spinner goes, and drawBorder returns early.
    hasLoaded_ = true;
    setImage(image);
    // Must come before drawBorder, which does nothing while the mark is set.
    isDefaultImage_ = false;
    drawBorder();
    hideLoadingIndicator();
}

void RemoteImageView::drawBorder() {
    if (isDefaultImage_ || !image() || !hasBorder_) return;
    const CGSize picture = image()->size();
    // A picture 60 wide in a view 100 wide gives x 20; one 120 wide gives x -10, so the border
    // still follows the picture's edges.
    const CGRect frame =
        CGRectMake((bounds().size.width - picture.width) / 2, 0, picture.width, picture.height);
    // removeBorder only hides the border, so it is moved and shown again here instead of stacking
    // a second one.
    if (border_) {
        border_->setFrame(frame);
        border_->setHidden(false);
        return;
    }
    border_ = std::make_shared<BorderView>(frame);
    addSubview(border_);
    hasDrawnBorder_ = true;
}

void RemoteImageView::removeBorder() {
    if (border_) border_->setHidden(true);
}

void RemoteImageView::setImageToPending35x35() {
    showPlaceholder("pending_35x35.png");
}

void RemoteImageView::setImageToDeleted35x35() {
    showPlaceholder("x_35.png");
}

void RemoteImageView::setImageToDefaultBlank() {
    showPlaceholder("default_square.png");
}

void RemoteImageView::showPlaceholder(const std::string& pictureName) {
    setImage(UIImage::imageNamed(pictureName));
    requestedImageUrl_.clear();
    isDefaultImage_ = true;
    removeBorder();
}

void RemoteImageView::fadeIn() {
    // Set outside the animation block, so the view turns transparent at once and only the way back
    // to 1 is animated.
    setAlpha(0);
    UIView::beginAnimations("FadeIn", nullptr);
    UIView::setAnimationDuration(kFadeInDuration);
    setAlpha(1);
    UIView::commitAnimations();
}
