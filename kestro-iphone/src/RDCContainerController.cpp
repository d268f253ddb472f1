/*
 * Switches one screen between a spinner with its label, the contained view and a message by hiding
 * subviews, not by removing them. The three show methods all end in
 * setContainedAndLoadingVisibility, which sets every subview's hidden flag from one state. The
 * indicator and the loading label exist only once loadView has run, so code that touches them asks
 * for view() first. The message label is made later, with the first message, and is then reused.
 */
#include "RDCContainerController.h"

#include "platform/graphics/UIStringDrawing.h"

namespace {

// The container's own view always reaches the bottom of the screen, whatever its contained view takes.
constexpr double kContainerHeight = 480;
constexpr double kMessageLeft = 20;
constexpr double kMessageWidth = 280;
constexpr double kMessageHeightLimit = 20000;

}  // namespace

std::shared_ptr<RDCContainerController> RDCContainerController::create(
    const std::shared_ptr<AbstractRemoteDataController>& controller) {
    auto container = std::make_shared<RDCContainerController>(controller);
    // The back link needs the finished shared pointer, so it is set here; the constructor alone
    // does not set it.
    controller->setContainerController(container);
    return container;
}

RDCContainerController::RDCContainerController(std::shared_ptr<AbstractRemoteDataController> controller)
    : containedRDC_(std::move(controller)) {
    // The parameter has been moved from by now, so the title is read through the member.
    setTitle(containedRDC_->title());
}

void RDCContainerController::loadView() {
    KestroViewController::loadView();
    auto content = view();

    initialLoadingIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    initialLoadingIndicator_->setFrame(CGRectMake(getLeftMargin(), getTopMargin(), 30, 30));
    initialLoadingIndicator_->setContentMode(UIViewContentMode::center);
    initialLoadingIndicator_->setHidesWhenStopped(true);
    initialLoadingIndicator_->startAnimating();

    // The label starts 5 points right of the spinner: with a left margin of 100 the spinner spans
    // 100 to 130 and the label begins at 135.
    initialLoadingLabel_ =
        std::make_shared<UILabel>(CGRectMake(getLeftMargin() + 35, getTopMargin(), 200, 30));
    initialLoadingLabel_->setContentMode(UIViewContentMode::center);
    initialLoadingLabel_->setFont(UIFont::systemFontOfSize(getInitalLoadFontSize()));
    initialLoadingLabel_->setAdjustsFontSizeToFitWidth(true);
    initialLoadingLabel_->setTextColor(UIColor::darkGrayColor());
    initialLoadingLabel_->setText(loadingText());

    content->addSubview(initialLoadingIndicator_);
    content->addSubview(initialLoadingLabel_);
    // Added last, so it lies in front of the spinner and label. No state is chosen here; a show
    // method does that.
    content->addSubview(containedRDC_->view());
    content->setBackgroundColor(UIColor::whiteColor());
}

void RDCContainerController::setViewFrame(const CGRect& frame) {
    view()->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kContainerHeight));
    // The contained frame is relative to the container's view, hence origin 0, 0. A frame of (0,
    // 64, 320, 367) puts the container at (0, 64, 320, 480) and the contained view at (0, 0, 320,
    // 367).
    containedRDC_->view()->setFrame(CGRectMake(0, 0, frame.size.width, frame.size.height));
}

void RDCContainerController::showLoadingScreen() {
    // Without this the indicator could still be null on the next line.
    view();
    initialLoadingIndicator_->startAnimating();
    setContainedAndLoadingVisibility(kLoadingState);
}

void RDCContainerController::showContainedViewController() {
    view();
    initialLoadingIndicator_->stopAnimating();
    setContainedAndLoadingVisibility(kContentState);
}

void RDCContainerController::displayMessageOverlay(const std::string& message) {
    const UIFont font = UIFont::systemFontOfSize(getInitalLoadFontSize());
    // The width is fixed, so the text wraps and only the height varies; the large limit leaves
    // room for long messages.
    const CGSize size = sizeWithFont(message, font, CGSizeMake(kMessageWidth, kMessageHeightLimit));
    const CGRect frame = CGRectMake(kMessageLeft, getTopMargin(), kMessageWidth, size.height);
    if (specialMessageLabel_) {
        specialMessageLabel_->setFrame(frame);
    } else {
        specialMessageLabel_ = std::make_shared<UILabel>(frame);
        specialMessageLabel_->setContentMode(UIViewContentMode::top);
        specialMessageLabel_->setFont(font);
        specialMessageLabel_->setTextAlignment(UITextAlignmentCenter);
        // Zero lifts the line limit, so the label can fill the measured height. The font is set
        // only here, so getInitalLoadFontSize must keep its value for later messages to fit.
        specialMessageLabel_->setNumberOfLines(0);
        specialMessageLabel_->setTextColor(UIColor::darkGrayColor());
        view()->addSubview(specialMessageLabel_);
    }
    specialMessageLabel_->setText(message);
    setContainedAndLoadingVisibility(kMessageState);
}

// A state outside DisplayState hides everything.
void RDCContainerController::setContainedAndLoadingVisibility(int32_t state) {
    view();
    initialLoadingIndicator_->setHidden(state != kLoadingState);
    initialLoadingLabel_->setHidden(state != kLoadingState);
    containedRDC_->view()->setHidden(state != kContentState);
    if (specialMessageLabel_) specialMessageLabel_->setHidden(state != kMessageState);
}

void RDCContainerController::willDisplayFromNavigation() {
    containedRDC_->willDisplayFromNavigation();
}
