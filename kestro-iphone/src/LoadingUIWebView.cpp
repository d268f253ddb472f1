/*
 * Shows a spinner over the page from the start of a load until it finishes or fails. The view
 * stands between the web view and the owner's delegate: events arrive here, go on to that
 * delegate, and its answer together with the override flag decides whether the spinner is touched.
 * Both loading web view classes are also registered here, so that interface files can make them by
 * name.
 */
#include "LoadingUIWebView.h"

#include "LoadingUIWebViewWithLocalRequest.h"
#include "platform/foundation/Json.h"
#include "platform/ui/UIInterfaceLoader.h"

namespace {

// Interface files name these web views by their class. A view made from a file is set up at the file's
// frame, as one made in code is at its own: the spinner sits in the middle of that frame.
template <class View>
UIInterfaceLoader::ViewClass interfaceClass(std::string base) {
    UIInterfaceLoader::ViewClass viewClass;
    viewClass.base = std::move(base);
    viewClass.make = [] { return View::create(); };
    // The file gives the frame as four numbers: x, y, width and height.
    viewClass.properties["frame"] =
        UIInterfaceLoader::property<LoadingUIWebView>([](LoadingUIWebView& view, const Json& frame) {
            view.setFrame(CGRectMake(frame.at(0).get<double>(), frame.at(1).get<double>(),
                                     frame.at(2).get<double>(), frame.at(3).get<double>()));
            // The view was created with a zero frame, so setup put the spinner at 0, 0. With a
            // frame 320 wide and 200 high this moves it to 160, 100.
            view.centreLoadingIndicator();
        });
    return viewClass;
}

// The constant exists so that registration runs during static initialisation, with no call from
// elsewhere.
const bool kRegistered = [] {
    auto& loader = UIInterfaceLoader::shared();
    loader.registerViewClass("LoadingUIWebView", interfaceClass<LoadingUIWebView>("UIWebView"));
    loader.registerViewClass("LoadingUIWebViewWithLocalRequest",
                             interfaceClass<LoadingUIWebViewWithLocalRequest>("LoadingUIWebView"));
    return true;
}();

}  // namespace

std::shared_ptr<LoadingUIWebView> LoadingUIWebView::create(const CGRect& frame) {
    return makeAndSetUp<LoadingUIWebView>(frame);
}

LoadingUIWebView::LoadingUIWebView(const CGRect& frame) : UIWebView(frame) {}

void LoadingUIWebView::setup() {
    // The base setter is named outright because the override below only stores the owner's
    // delegate. It needs a shared pointer to this view, so setup can run only after construction.
    UIWebView::setDelegate(std::static_pointer_cast<LoadingUIWebView>(sharedView()));
    loadingIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::whiteLarge);
    centreLoadingIndicator();
}

void LoadingUIWebView::centreLoadingIndicator() {
    loadingIndicator_->setCenter(CGPointMake(bounds().size.width / 2, bounds().size.height / 2));
}

void LoadingUIWebView::setDelegate(const std::shared_ptr<UIWebViewDelegate>& delegate) {
    forwardedDelegate_ = delegate;
}

std::optional<bool> LoadingUIWebView::shouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                                                 UIWebViewNavigationType navigationType) {
    if (auto delegate = forwardedDelegate()) {
        // A delegate that gives no answer counts as consent, as does having no delegate.
        if (auto answer = delegate->shouldStartLoadWithRequest(*this, request, navigationType)) return answer;
    }
    return true;
}

bool LoadingUIWebView::webViewDidStartLoad(UIWebView&) {
    const auto delegate = forwardedDelegate();
    // The owner hears of the start whatever the flag says. If it answers true while shouldOverride
    // is off, the spinner still appears.
    if (ownerKeepsSpinner(delegate && delegate->webViewDidStartLoad(*this))) return true;
    addSubview(loadingIndicator_);
    loadingIndicator_->startAnimating();
    return true;
}

bool LoadingUIWebView::webViewDidFinishLoad(UIWebView&) {
    const auto delegate = forwardedDelegate();
    if (!ownerKeepsSpinner(delegate && delegate->webViewDidFinishLoad(*this))) hideLoadingIndicator();
    return true;
}

bool LoadingUIWebView::didFailLoadWithError(UIWebView&, const WebLoadError& error) {
    const auto delegate = forwardedDelegate();
    if (!ownerKeepsSpinner(delegate && delegate->didFailLoadWithError(*this, error))) hideLoadingIndicator();
    return true;
}

// Out of the view, the spinner also stops turning, so it costs the loop nothing until the next load.
void LoadingUIWebView::hideLoadingIndicator() {
    loadingIndicator_->removeFromSuperview();
    loadingIndicator_->stopAnimating();
}
